// The OpenGL twins of meshes, textures and shader passes. Each is made on first use and refreshed after a change.
#pragma once

#include "platform/graphics/device/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <map>

namespace Platform {

/// A linked program and where its values go. Name 0 for one that does not compile.
struct GlProgram {
    struct Uniform {
        ShaderId Name;
        GLint Location = -1;
        GLenum Type = GL_NONE;
        GLint Count = 1;
        GLint Unit = 0; ///< Of a sampler.
    };

    GLuint Name = 0;
    GLint Model = -1;
    std::vector<Uniform> Uniforms;
};

/// Lives exactly as long as its context. Resources may outlive that, and their names then mean nothing.
struct GlContext : std::enable_shared_from_this<GlContext> {
    GraphicsDeviceInfo Info;
    float Anisotropy = 1.0f;
    Asset<Texture> MissingTexture = Texture::White();
    Asset<Shader> FaultyShader = Shader::Placeholder();
    /// Every program linked, by the texts of its two stages, for the life of the context: a circuit's shaders are
    /// loaded anew for each of its races, and the same texts are not compiled again. They go with the context.
    std::map<std::pair<std::string, std::string>, GlProgram> Programs;
    int ProgramsLinked = 0;
};

class GlObject : public DeviceCopy {
public:
    explicit GlObject(GlContext& context) : m_context(context.weak_from_this()) {}
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    /// The twin in a resource's slot, made anew if it is missing or was made for an earlier context.
    template<class Twin>
    static Twin& In(DeviceSlot& slot, GlContext& context) {
        if (!slot || !static_cast<GlObject&>(*slot).IsLive())
            slot = std::make_unique<Twin>(context);
        return static_cast<Twin&>(*slot);
    }

protected:
    bool IsLive() const { return !m_context.expired(); }

private:
    std::weak_ptr<GlContext> m_context;
};

/// The locations of the attributes, as shaders/include/common.glsl declares them.
enum GlAttribute : GLuint {
    PositionAt,
    NormalAt,
    UvAt,
    ColorAt,
    InstancePlacementAt,
    InstanceColorAt = InstancePlacementAt + 4
};

class GlMesh final : public GlObject {
public:
    explicit GlMesh(GlContext& context);
    ~GlMesh() override;

    /// Throws when an index names no vertex.
    void Bind(const Mesh& mesh);

private:
    GLuint m_array = 0;
    std::array<GLuint, 2> m_buffers{};
    uint32_t m_version = 0;
};

class GlTexture final : public GlObject {
public:
    explicit GlTexture(GlContext& context);
    ~GlTexture() override;

    /// To the active unit.
    void Bind(const Texture& texture, const GlContext& context);
    GLuint Name() const { return m_name; }
    GLenum Target() const { return m_target; }
    bool HasMipmaps() const { return m_mipmaps; }
    bool HasStencil() const { return m_internalFormat == GL_DEPTH24_STENCIL8; }

private:
    using Sampling = std::tuple<FilterMode, WrapMode, bool>;

    void Allocate(const Texture& texture, const GlContext& context);
    /// The texels, and the levels of mipmaps: the device makes them only of floating-point texels.
    void Upload(const Texture& texture) const;
    void SendLevel(int level, Vec2i size, int layers, TextureFormat format, std::span<const uint8_t> bytes,
                   std::vector<uint16_t>& packed) const;
    void SetSampling(const Texture& texture, const GlContext& context) const;

    GLuint m_name = 0;
    GLenum m_target = GL_TEXTURE_2D;
    GLenum m_internalFormat = GL_NONE;
    bool m_mipmaps = false;
    uint32_t m_version = 0;
    std::optional<Sampling> m_sampling;
};

/// The compiled variants of one pass, which the context keeps.
class GlPass final : public GlObject {
public:
    using GlObject::GlObject;

    /// Makes the call's variant current and gives it its values. False, after one error, when it does not compile.
    bool Use(const ShaderPass& pass, const DrawCall& call, GlContext& context);

private:
    static const GlProgram& ProgramOf(const ShaderPass& pass, ShaderVariant variant, GlContext& context);
    static GlProgram Build(const ShaderPass& pass, const std::string& vertex, const std::string& fragment);
    static void Feed(const GlProgram::Uniform& uniform, const ShaderValues::Value* value, GlContext& context);

    std::map<ShaderVariant, const GlProgram*> m_programs;
};

} // namespace Platform

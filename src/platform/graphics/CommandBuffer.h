// Drawing commands, recorded now and run when the buffer is given to RenderContext::Execute.
#pragma once

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"

namespace Platform {

/// Names something to draw into or to read.
struct RenderTargetId {
    enum class Kind {
        Display,
        CameraTarget, ///< The camera's target texture, or else the display. As a depth: that of the camera's colour.
        Current,      ///< Whatever is bound when the command runs.
        Temporary,
        Texture,
    };

    RenderTargetId() = default;
    RenderTargetId(ShaderId name) : Of(Kind::Temporary), Name(name) {}
    /// No texture stands for the display.
    template<std::derived_from<Platform::Texture> T>
    RenderTargetId(const Asset<T>& texture) : Of(texture ? Kind::Texture : Kind::Display), Texture(texture) {}

    static RenderTargetId Display() { return {}; }
    static RenderTargetId CameraTarget() { return RenderTargetId(Kind::CameraTarget); }
    static RenderTargetId Current() { return RenderTargetId(Kind::Current); }

    bool operator==(const RenderTargetId&) const = default;

    Kind Of = Kind::Display;
    ShaderId Name;
    Asset<Platform::Texture> Texture;

private:
    explicit RenderTargetId(Kind kind) : Of(kind) {}
};

/// Whether a target's contents still matter when it is bound.
enum class LoadAction { Load, DontCare };

inline constexpr int AllPasses = -1;

namespace Commands {

struct GetTemporary {
    ShaderId Name;
    RenderTextureDescriptor Descriptor;
    FilterMode Filter;
};
struct ReleaseTemporary {
    ShaderId Name;
};
struct SetTarget {
    RenderTargetId Color;
    std::optional<RenderTargetId> Depth;
    LoadAction Load;
};
struct Clear {
    std::optional<Platform::Color> Color;
    bool Depth;
};
struct SetViewport {
    Rect Pixels;
};
struct SetScissor {
    std::optional<Rect> Pixels;
};
struct SetViewProjection {
    Mat4 View;
    Mat4 Projection;
};
struct SetGlobal {
    ShaderId Name;
    ShaderValues::Value Value;
};
struct SetGlobalTarget {
    ShaderId Name;
    RenderTargetId Target;
};
struct SetKeyword {
    ShaderId Keyword;
    bool Enabled;
};
struct Blit {
    RenderTargetId Source;
    RenderTargetId Destination;
    Asset<Platform::Material> Material;
    int Pass;
    Vec4 ScaleOffset;
};
struct DrawMesh {
    Asset<Platform::Mesh> Mesh;
    SubMesh Range;
    Mat4 Placement;
    Asset<Platform::Material> Material;
    int Pass;
    ShaderValues Values;
};
struct Mark {
    std::string_view Scope;
    bool Begins;
};

using Any = std::variant<GetTemporary, ReleaseTemporary, SetTarget, Clear, SetViewport, SetScissor, SetViewProjection,
                         SetGlobal, SetGlobalTarget, SetKeyword, Blit, DrawMesh, Mark>;

} // namespace Commands

/// Its memory comes from a pool and goes back there, so make one wherever it is needed.
class CommandBuffer {
public:
    /// Names of buffers and of samples are not copied: pass literals.
    explicit CommandBuffer(std::string_view name);
    ~CommandBuffer();
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    std::string_view Name() const { return m_name; }
    std::span<const Commands::Any> Recorded() const { return m_commands; }
    void Clear() { m_commands.clear(); }

    /// Takes a pooled target, which is also the global texture of that name until it is released.
    void GetTemporary(ShaderId name, const RenderTextureDescriptor& descriptor,
                      FilterMode filter = FilterMode::Bilinear);
    void ReleaseTemporary(ShaderId name);

    /// With the colour target's own depth buffer, if it has one. Binding resets the viewport and the scissor.
    void SetTarget(RenderTargetId color, LoadAction load = LoadAction::Load);
    void SetTarget(RenderTargetId color, RenderTargetId depth, LoadAction load = LoadAction::Load);
    void ClearTarget(std::optional<Color> color, bool depth);
    void SetViewport(const Rect& pixels);
    void SetScissor(std::optional<Rect> pixels);
    void SetViewProjection(const Mat4& view, const Mat4& projection);

    void SetGlobalFloat(ShaderId name, float value) { SetGlobalVector(name, {value, 0.0f, 0.0f, 0.0f}); }
    void SetGlobalVector(ShaderId name, Vec4 value);
    void SetGlobalMatrix(ShaderId name, const Mat4& value);
    void SetGlobalTexture(ShaderId name, RenderTargetId target);
    void SetKeyword(ShaderId keyword, bool enabled);

    /// Covers the destination with the source, read at uv * scale + offset. The destination stays bound.
    void Blit(RenderTargetId source, RenderTargetId destination, Vec2 scale = Vec2(1.0f), Vec2 offset = Vec2(0.0f));
    /// The material finds the source in "_BlitTex". No material gives a plain copy.
    void Blit(RenderTargetId source, RenderTargetId destination, Asset<Material> material, int pass = AllPasses);

    /// `values` hide the material's for this draw.
    void DrawMesh(const Asset<Mesh>& mesh, const Mat4& placement, Asset<Material> material, int subMesh = 0,
                  int pass = AllPasses, ShaderValues values = {});
    /// Draws a run of the mesh's indices, in world space.
    void DrawRange(Asset<Mesh> mesh, SubMesh range, Asset<Material> material, ShaderValues values = {});

    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

private:
    std::string_view m_name;
    std::vector<Commands::Any> m_commands;
};

/// Names the commands that are recorded while it lives, for a recording or a frame debugger.
class ProfilingScope {
public:
    ProfilingScope(CommandBuffer& buffer, std::string_view name) : m_buffer(buffer), m_name(name) {
        buffer.BeginSample(name);
    }
    ~ProfilingScope() { m_buffer.EndSample(m_name); }
    ProfilingScope(const ProfilingScope&) = delete;
    ProfilingScope& operator=(const ProfilingScope&) = delete;

private:
    CommandBuffer& m_buffer;
    std::string_view m_name;
};

} // namespace Platform

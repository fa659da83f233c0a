// The narrow interface between the pipeline and whatever draws: OpenGL ES in a window, a recorder, or nothing.
#pragma once

#include "platform/graphics/Mesh.h"
#include "platform/graphics/Shader.h"

namespace Platform {

class Material;

/// What a device can copy between textures, as bits.
enum CopyTextureSupport : int {
    CopyTextureNone = 0,
    CopyTextureBasic = 1,
    CopyTexture3D = 2,
    CopyTextureDifferentTypes = 4,
    CopyTextureToRenderTarget = 8,
    CopyRenderTargetToTexture = 16,
};

struct GraphicsDeviceInfo {
    std::string Name = "None";
    std::string Vendor;
    std::string Version;
    bool IsSoftware = false;
    int MaxTextureSize = 4096;
    bool FloatTargets = true; ///< The floating-point formats can be drawn into and blended.
    int CopyTextures = CopyTextureBasic | CopyTextureToRenderTarget | CopyRenderTargetToTexture;

    // Traits that a renderer must allow for, although no present back end has them.
    bool IsVulkan = false;
    bool RequiresBlitToDisplay = false;
    bool RequiresSrgbBlit = false;
    bool ResolvesMsaa = false;
    bool SamplesMultisampledTextures = false;

    bool SupportsTarget(TextureFormat format) const { return FloatTargets || !HoldsLinearLight(format); }
};

struct MeshInstance {
    Mat4 Placement;
    Vec4 Color{1.0f};
};

/// Sets of values in which the first that has a name gives its value.
struct ValueLayers {
    const ShaderValues::Value* Find(ShaderId name) const;

    std::array<const ShaderValues*, 5> Layers{}; ///< Any may be null.
};

struct DrawCall {
    const Platform::Mesh* Mesh = nullptr;
    SubMesh Range;
    Mat4 Placement; ///< The shader's "_Model".
    std::span<const MeshInstance> Instances;
    const Platform::Material* Material = nullptr; ///< Only to tell a recording what was drawn.
    const ShaderPass* Pass = nullptr;
    ShaderVariant Variant = 0;
    RenderState State;
    ValueLayers Values;
};

/// With neither texture, the display.
struct TargetBinding {
    const RenderTexture* Color = nullptr;
    const RenderTexture* Depth = nullptr;

    bool IsDisplay() const { return !Color && !Depth; }
    bool operator==(const TargetBinding&) const = default;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual const GraphicsDeviceInfo& Info() const = 0;
    /// False lets the pipeline skip all its work.
    virtual bool Draws() const = 0;
    /// In pixels, at least 1 x 1.
    virtual Vec2i DisplaySize() const = 0;
    virtual float PixelsPerPoint() const { return 1.0f; }

    virtual void SetTarget(TargetBinding target, bool keepContents) = 0;
    virtual void SetViewport(const Rect& pixels) = 0;
    virtual void SetScissor(const std::optional<Rect>& pixels) = 0;
    /// Writes the values as they are, within the scissor.
    virtual void Clear(const std::optional<Color>& color, bool depth) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    /// The beginning or the end of a named run of commands.
    virtual void Mark(std::string_view /*scope*/, bool /*begins*/) {}

    /// Copies the first level of a flat texture into a face of a cube of the same size and format (or of one cube
    /// into another, face by face, for faceIndex -1). The target bound before is bound again.
    virtual void CopyToCube(const RenderTexture& /*source*/, const RenderTexture& /*cube*/, int /*faceIndex*/) {}
    /// Fills the levels of a texture that has them from its first.
    virtual void GenerateMipmaps(const RenderTexture& /*texture*/) {}

    /// Waits for the drawing, and reads a texture or, for null, the display.
    virtual Image Read(const RenderTexture* source) = 0;
    /// Shows the frame. Gives the milliseconds that were spent waiting for the drawing to end.
    virtual double Present() = 0;
    virtual void SetVerticalSync(bool /*enabled*/) {}

    /// A window fills its screen, or goes back to its size. False where there is no window.
    virtual bool SetFullscreen(bool /*fullscreen*/) { return false; }
    virtual bool IsFullscreen() const { return false; }
    /// The window's size in points when it is not full screen, to be opened at again.
    virtual Vec2i WindowedSize() const { return DisplaySize(); }

    /// How many programs the device has compiled over its life, those that failed too.
    virtual int ProgramsLinked() const { return 0; }
};

} // namespace Platform

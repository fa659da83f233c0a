// The devices that need no display: one that does nothing, and one that notes what it is asked to draw.
#pragma once

#include "platform/graphics/device/GraphicsDevice.h"

namespace Platform {

/// The default, with which the whole game runs headless.
class NullDevice : public GraphicsDevice {
public:
    const GraphicsDeviceInfo& Info() const override { return Description; }
    bool Draws() const override { return false; }
    Vec2i DisplaySize() const override { return Size; }

    void SetTarget(TargetBinding, bool) override {}
    void SetViewport(const Rect&) override {}
    void SetScissor(const std::optional<Rect>&) override {}
    void Clear(const std::optional<Color>&, bool) override {}
    void Draw(const DrawCall&) override {}
    Image Read(const RenderTexture* source) override;
    double Present() override { return 0.0; }

    GraphicsDeviceInfo Description;
    Vec2i Size{1280, 720};
};

/// Targets and textures are noted by name: "display", a temporary's name, or an asset's.
class RecordingDevice final : public NullDevice {
public:
    struct RecordedDraw {
        bool HasKeyword(std::string_view keyword) const { return std::ranges::count(Keywords, keyword) > 0; }

        std::string Scope; ///< The innermost buffer, sample or pass.
        std::string Target;
        std::string DepthTarget;
        std::string Source; ///< "_BlitTex", if the shader reads it.
        TextureFormat TargetFormat = TextureFormat::Default;
        Rect Viewport;
        std::optional<Rect> Scissor;
        std::string Mesh;
        std::string Material;
        std::string ShaderFile;
        std::string Pass;
        std::vector<std::string> Keywords;
        RenderState State;
        Mat4 Placement;
        SubMesh Range;
        std::vector<MeshInstance> Instances;
        ShaderValues Values; ///< All that the shader could read.
    };

    struct Frame {
        std::vector<std::string> Scopes; ///< In the order in which they began.
        std::vector<std::string> Clears; ///< The targets.
        std::vector<RecordedDraw> Draws;
        std::vector<std::string> Copies; ///< "source > cube:face", the face -1 for a whole cube.
    };

    bool Draws() const override { return true; }
    void SetTarget(TargetBinding target, bool keepContents) override;
    void SetViewport(const Rect& pixels) override { m_next.Viewport = pixels; }
    void SetScissor(const std::optional<Rect>& pixels) override { m_next.Scissor = pixels; }
    void Clear(const std::optional<Color>& color, bool depth) override;
    void Draw(const DrawCall& call) override;
    void Mark(std::string_view scope, bool begins) override;
    void CopyToCube(const RenderTexture& source, const RenderTexture& cube, int faceIndex) override;
    double Present() override;

    Frame LastFrame;
    double GpuMilliseconds = 0.0; ///< What Present reports.

private:
    Frame m_frame;
    RecordedDraw m_next;
    std::vector<std::string> m_openScopes;
};

} // namespace Platform

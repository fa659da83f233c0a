// The graphics device on OpenGL ES 3.0. A subclass provides the display; its context must be current throughout.
#pragma once

#include "platform/graphics/device/GlObjects.h"

#include <deque>

namespace Platform {

class GlDevice : public GraphicsDevice {
public:
    GlDevice();
    ~GlDevice() override;

    const GraphicsDeviceInfo& Info() const override { return m_context->Info; }
    bool Draws() const override { return true; }

    void SetTarget(TargetBinding target, bool keepContents) override;
    void SetViewport(const Rect& pixels) override;
    void SetScissor(const std::optional<Rect>& pixels) override;
    void Clear(const std::optional<Color>& color, bool depth) override;
    void Draw(const DrawCall& call) override;
    void CopyToCube(const RenderTexture& source, const RenderTexture& cube, int faceIndex) override;
    void GenerateMipmaps(const RenderTexture& texture) override;
    Image Read(const RenderTexture* source) override;
    int ProgramsLinked() const override { return m_context->ProgramsLinked; }

protected:
    /// Hands the draws so far to the driver; a software rasteriser is then left to draw what it had before, until no
    /// more runs wait than it may keep.
    void SendRun();

private:
    /// To the framebuffer that is bound at `binding`.
    void Attach(GLenum binding, TargetBinding target);
    void DrawInstances(const DrawCall& call, GLenum mode, const void* firstIndex) const;

    std::shared_ptr<GlContext> m_context = std::make_shared<GlContext>();
    GLuint m_drawFramebuffer = 0;
    GLuint m_readFramebuffer = 0;
    GLuint m_instanceBuffer = 0;
    TargetBinding m_target;
    int m_unflushedDraws = 0;          ///< Into the bound target, since it was bound or last flushed.
    std::deque<GLsync> m_runsInFlight; ///< Those sent to a software rasteriser, the oldest first.
};

} // namespace Platform

// All enabled canvases, and then what code draws in the GUI pass. It lays the canvases out in the frame's layout phase,
// and draws over whatever the cameras drew, at the window's resolution. Without a display it draws nothing.
#pragma once

#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImmediateGui.h"

namespace Platform {
class CommandBuffer;
}

namespace Platform::UI {

class Painter;

/// The window's size in pixels; never 0.
Vec2 ScreenSize();

class Overlay final : public Service {
public:
    Overlay();
    ~Overlay() override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// The outermost ones, in drawing order, as of the last layout.
    std::span<const Ref<Canvas>> Canvases() const { return m_ordered; }

    void LayOut();
    /// Of the last frame that was drawn.
    int DrawCallCount() const;

    void OnPhase(FramePhase phase) override;

    /// Run in each frame's GUI pass, over the canvases, in the order of their adding. A frame that overfills the glyph
    /// atlas runs them again, so they should only draw.
    Signal<ImmediateGui&> OnGui;

private:
    void Draw(CommandBuffer& commands);
    void PaintCanvases();

    std::vector<Ref<Canvas>> m_enabled;
    std::vector<Ref<Canvas>> m_ordered;
    std::unique_ptr<Painter> m_painter; ///< Made on first use.
    ImmediateGui m_gui;
};

} // namespace Platform::UI

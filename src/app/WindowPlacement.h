// The game's window between runs: it opens at the size it was left at, full screen if it was, and fitted to the
// screen it opens on. F11 or Alt+Enter switches full screen at any time; every change is kept in the preferences.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/device/Window.h"
#include "platform/scene/Runtime.h"

namespace Orvo::VKZ {

class WindowPlacement final : public Service {
public:
    /// The settings to open the window with, from what was kept.
    static WindowSettings Stored(std::string title);

    void OnPhase(FramePhase phase) override;
    /// Writes the window's size and mode to the preferences when they changed.
    void Remember();

    static constexpr std::string_view WidthKey = "WindowWidth";
    static constexpr std::string_view HeightKey = "WindowHeight";
    static constexpr std::string_view FullscreenKey = "WindowFullscreen";

private:
    Vec2i m_rememberedSize{0, 0};
    bool m_rememberedFullscreen = false;
    /// The size is read a few times a second, not every frame.
    std::chrono::steady_clock::time_point m_nextCheck;
};

} // namespace Orvo::VKZ

/*
 * Turns three preferences into window settings, then watches the live window in the interface
 * phase. The shortcut and the timed check both end in Remember, which compares the window with
 * what it last wrote and stores only a difference.
 */
#include "app/WindowPlacement.h"

#include "platform/device/Preferences.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"

namespace Orvo::VKZ {

WindowSettings WindowPlacement::Stored(std::string title) {
    return {
        .Title = std::move(title),
        .Size = {Preferences::GetInt(WidthKey), Preferences::GetInt(HeightKey)},
        .FitToScreen = true,
        .Fullscreen = Preferences::GetInt(FullscreenKey) > 0,
    };
}

void WindowPlacement::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Interface || !Runtime::Find<Graphics>())
        return;
    GraphicsDevice& device = Graphics::Get().Device();
    if (Input::Pressed(Key::F11) || (Input::AltHeld() && Input::Pressed(Key::Enter))) {
        device.SetFullscreen(!device.IsFullscreen());
        Remember();
    }
    // The first check comes at once, since m_nextCheck starts at the clock's epoch.
    if (const auto now = std::chrono::steady_clock::now(); now >= m_nextCheck) {
        m_nextCheck = now + std::chrono::milliseconds(500);
        Remember();
    }
}

void WindowPlacement::Remember() {
    if (!Runtime::Find<Graphics>())
        return;
    const GraphicsDevice& device = Graphics::Get().Device();
    const Vec2i size = device.WindowedSize();
    const bool fullscreen = device.IsFullscreen();
    // The remembered size starts at 0 by 0, so the first look at a real window stores all three
    // values.
    if (size == m_rememberedSize && fullscreen == m_rememberedFullscreen)
        return;
    m_rememberedSize = size;
    m_rememberedFullscreen = fullscreen;
    Preferences::SetInt(WidthKey, size.x);
    Preferences::SetInt(HeightKey, size.y);
    Preferences::SetInt(FullscreenKey, fullscreen ? 1 : 0);
}

} // namespace Orvo::VKZ

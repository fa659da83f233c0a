#include "platform/graphics/device/Window.h"

#include "platform/graphics/device/GlDevice.h"

#include <SDL.h>
// Last: X's headers define names such as None and Bool.
#include <SDL_syswm.h>

namespace Platform {
namespace {

constexpr Vec2i SmallestWindow{320, 200};
constexpr Vec2i UsualWindow{1280, 720};
/// The window's data under which its measured size is kept, where it is measured.
constexpr const char* MeasuredSizeKey = "MeasuredSize";

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

class VideoSystem {
public:
    explicit VideoSystem(bool offscreen) {
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const bool driverWasChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            Fail("There is no display to open a window on");
        // Without a display SDL falls back on a driver that shows nothing.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (!driverWasChosen && (driver == "offscreen" || driver == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("There is no display to open a window on");
        }
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
};

/// A base of the device, listed first, so that the context is there before the device and goes after it.
class WindowSurface {
protected:
    explicit WindowSurface(const WindowSettings& settings) : m_video(settings.Offscreen) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        const Vec2i size = settings.FitToScreen ? FittedWindowSize(settings.Size, UsableArea()) : settings.Size;
        m_openedSize = size;
        const Uint32 fullscreen = settings.Fullscreen && !settings.Offscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        m_window.reset(
            SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen));
        if (m_window)
            m_glContext.reset(SDL_GL_CreateContext(m_window.get()));
        if (!m_glContext)
            Fail("There is no graphics driver for OpenGL ES 3.0");
        if (!settings.Offscreen)
            SDL_SetWindowMinimumSize(m_window.get(), SmallestWindow.x, SmallestWindow.y);
        FollowWindowSystem();
    }

    ~WindowSurface() {
        if (m_measuring)
            SDL_DelEventWatch(&WindowSurface::Watch, this);
    }

    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    /// Of the first screen, without the desktop's panels; none known gives the usual size.
    static Vec2i UsableArea() {
        SDL_Rect area{};
        if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0)
            return UsualWindow;
        return {area.w, area.h};
    }

    VideoSystem m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> m_glContext{nullptr, SDL_GL_DeleteContext};
    Vec2i m_openedSize{UsualWindow}; ///< The size asked for, also where the window opens full screen.

private:
    /// On X, SDL takes a change of size for done when it asks for full screen or back, and a display without a
    /// window manager then leaves the window as it was. The window's size is taken from what the X server says of
    /// it instead, kept as the window's data for WindowPoints and WindowPixels. Elsewhere SDL's size is the window's.
    void FollowWindowSystem() {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(m_window.get(), &info) || info.subsystem != SDL_SYSWM_X11)
            return;
        m_xWindow = info.info.x11.window;
        // Opened full screen, the window is made at the size asked for, though SDL gives the screen's.
        if ((SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0)
            m_measured = m_openedSize;
        else
            SDL_GetWindowSize(m_window.get(), &m_measured.x, &m_measured.y);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_AddEventWatch(&WindowSurface::Watch, this);
        SDL_SetWindowData(m_window.get(), MeasuredSizeKey, &m_measured);
        m_measuring = true;
#endif
    }

    /// Sees every event as it is queued, before the input device reads it.
    static int Watch(void* surface, SDL_Event* event) {
#if defined(SDL_VIDEO_DRIVER_X11)
        if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11)
            return 0;
        auto& self = *static_cast<WindowSurface*>(surface);
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == ConfigureNotify && x.xconfigure.window == self.m_xWindow)
            self.m_measured = {x.xconfigure.width, x.xconfigure.height};
#endif
        return 0;
    }

    bool m_measuring = false;
    Vec2i m_measured{0, 0};
    unsigned long m_xWindow = 0;
};

class WindowDevice final : private WindowSurface, public GlDevice {
public:
    explicit WindowDevice(const WindowSettings& settings) : WindowSurface(settings) {
        SetVerticalSync(settings.VerticalSync);
        // Opened full screen, the window comes back to the size asked for, as it was left at.
        m_windowed = IsFullscreen() ? m_openedSize : WindowPoints(m_window.get());
    }

    Vec2i DisplaySize() const override { return glm::max(WindowPixels(m_window.get()), 1); }

    float PixelsPerPoint() const override {
        return static_cast<float>(DisplaySize().x) / static_cast<float>(std::max(WindowPoints(m_window.get()).x, 1));
    }

    void SetTarget(TargetBinding target, bool keepContents) override {
        if (target.IsDisplay())
            ShowFinishedFrame();
        GlDevice::SetTarget(target, keepContents);
    }

    /// The frame goes on screen only as the next one starts to draw there, so that the rasteriser finishes it while
    /// the next frame is stepped and its scene is sent.
    double Present() override {
        const double waited = ShowFinishedFrame();
        SendRun();
        m_unshown = true;
        return waited;
    }

    void SetVerticalSync(bool enabled) override { SDL_GL_SetSwapInterval(enabled ? 1 : 0); }

    bool SetFullscreen(bool fullscreen) override {
        if (fullscreen == IsFullscreen())
            return true;
        if (fullscreen)
            m_windowed = WindowPoints(m_window.get());
        if (SDL_SetWindowFullscreen(m_window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return false;
        // A window manager gives the window its size back; without one SDL keeps the screen's as the window's,
        // though the window never changed. Asking for the size sets both right.
        if (!fullscreen)
            SDL_SetWindowSize(m_window.get(), m_windowed.x, m_windowed.y);
        return true;
    }

    bool IsFullscreen() const override {
        return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    Vec2i WindowedSize() const override { return IsFullscreen() ? m_windowed : WindowPoints(m_window.get()); }

private:
    /// Gives the milliseconds that were spent waiting for the drawing of the frame to end.
    double ShowFinishedFrame() {
        if (!std::exchange(m_unshown, false))
            return 0.0;
        // Finishing first tells the time spent drawing from the time spent waiting for the display.
        const auto start = std::chrono::steady_clock::now();
        glFinish();
        const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
        SDL_GL_SwapWindow(m_window.get());
        return waited.count();
    }

    bool m_unshown = false; ///< A frame has been drawn and not yet shown.
    Vec2i m_windowed;       ///< The size to come back to from full screen.
};

} // namespace

Vec2i WindowPoints(SDL_Window* window) {
    if (const auto* measured = static_cast<const Vec2i*>(SDL_GetWindowData(window, MeasuredSizeKey)))
        return *measured;
    Vec2i points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    return points;
}

Vec2i WindowPixels(SDL_Window* window) {
    // SDL on X draws a pixel to a point.
    if (const auto* measured = static_cast<const Vec2i*>(SDL_GetWindowData(window, MeasuredSizeKey)))
        return *measured;
    Vec2i pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    return pixels;
}

Vec2i FittedWindowSize(Vec2i wished, Vec2i usable) {
    usable = glm::max(usable, SmallestWindow);
    if (wished.x > 0 && wished.y > 0)
        return glm::clamp(wished, SmallestWindow, usable);
    if (usable.x < UsualWindow.x || usable.y < UsualWindow.y)
        return usable;
    // 16:9 within four fifths of the area, whichever side binds.
    const int width = std::min(usable.x * 4 / 5, usable.y * 4 / 5 * 16 / 9);
    return glm::max(Vec2i(width, width * 9 / 16), UsualWindow);
}

std::unique_ptr<GraphicsDevice> OpenWindow(const WindowSettings& settings) {
    return std::make_unique<WindowDevice>(settings);
}

} // namespace Platform

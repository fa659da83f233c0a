// A pad for playing the real game by hand on a machine that has none. Preloaded into the game
//     VKZ_REMOTE_PAD=build/release/pad LD_PRELOAD=build/release/tests/libvkz-remote-pad.so build/release/vkz
// it plugs a virtual game controller of SDL's into the game's own process once the game has started its joysticks, so
// the game meets it as it meets one plugged into the machine, and takes what the controller does from lines written to
// the FIFO named by VKZ_REMOTE_PAD (tests/remote-pad/pad writes them):
//     down BUTTON | up BUTTON | tap BUTTON      buttons by SDL's names: a b x y back start leftshoulder dpup dpleft ...
//     axis AXIS VALUE                           leftx lefty rightx righty from -1 to 1 (y down), the triggers 0 to 1
//     release                                   everything up and centred
// A change waits for the next frame when the same button or axis has already changed in this one: the game reads
// the controller once a frame, so a tap whose down and up came in one frame would be lost.
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

namespace {

struct Change {
    bool IsAxis = false;
    int Control = 0;
    Sint16 Value = 0;
};

class RemotePad {
public:
    /// Called at the start of the game's drain of its events, on its own thread.
    void BeginFrame() {
        if (!Plugged())
            return;
        Read();
        std::set<std::pair<bool, int>> changed;
        while (!m_pending.empty()) {
            const Change change = m_pending.front();
            if (!changed.emplace(change.IsAxis, change.Control).second)
                break;
            m_pending.pop_front();
            if (change.IsAxis)
                SDL_JoystickSetVirtualAxis(m_joystick, change.Control, change.Value);
            else
                SDL_JoystickSetVirtualButton(m_joystick, change.Control, Uint8(change.Value));
        }
    }

private:
    bool Plugged() {
        if (m_joystick)
            return true;
        if (m_failed || !SDL_WasInit(SDL_INIT_JOYSTICK))
            return false;
        const char* path = std::getenv("VKZ_REMOTE_PAD");
        if (!path || !*path)
            return Fail("VKZ_REMOTE_PAD names no FIFO");
        if (mkfifo(path, 0600) != 0 && errno != EEXIST)
            return Fail(std::string("cannot make the FIFO ") + path);
        struct stat status{};
        if (stat(path, &status) != 0 || !S_ISFIFO(status.st_mode))
            return Fail(std::string(path) + " is not a FIFO");
        m_fifo = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Held open for writing too, so that the FIFO does not read as ended between two writers.
        m_keepOpen = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fifo < 0 || m_keepOpen < 0)
            return Fail(std::string("cannot open the FIFO ") + path);

        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Remote pad";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        if (index < 0)
            return Fail(std::string("no virtual pad: ") + SDL_GetError());
        m_joystick = SDL_JoystickOpen(index);
        if (!m_joystick)
            return Fail(std::string("cannot open the virtual pad: ") + SDL_GetError());
        std::fprintf(stderr, "remote pad: plugged in, reading %s\n", path);
        return true;
    }

    bool Fail(const std::string& why) {
        std::fprintf(stderr, "remote pad: %s\n", why.c_str());
        m_failed = true;
        return false;
    }

    /// Takes the whole lines written since the last frame.
    void Read() {
        char buffer[4096];
        for (;;) {
            const ssize_t count = read(m_fifo, buffer, sizeof buffer);
            if (count > 0) {
                m_line.append(buffer, size_t(count));
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            break;
        }
        for (size_t end; (end = m_line.find('\n')) != std::string::npos;) {
            Parse(m_line.substr(0, end));
            m_line.erase(0, end + 1);
        }
    }

    void Parse(const std::string& line) {
        char verb[32] = {}, name[32] = {};
        float value = 0.0f;
        const int fields = std::sscanf(line.c_str(), "%31s %31s %f", verb, name, &value);
        if (fields <= 0)
            return;
        const std::string command = verb;
        if (command == "release" && fields == 1) {
            for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
                m_pending.push_back({false, button, 0});
            for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
                m_pending.push_back({true, axis, IsTrigger(axis) ? Sint16(SDL_JOYSTICK_AXIS_MIN) : Sint16(0)});
            return;
        }
        if (command == "axis" && fields == 3) {
            const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
            if (axis != SDL_CONTROLLER_AXIS_INVALID && value >= (IsTrigger(axis) ? 0.0f : -1.0f) && value <= 1.0f) {
                m_pending.push_back({true, axis, AxisValue(axis, value)});
                return;
            }
        }
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
        if (fields == 2 && button != SDL_CONTROLLER_BUTTON_INVALID) {
            if (command == "down" || command == "tap")
                m_pending.push_back({false, button, 1});
            if (command == "up" || command == "tap")
                m_pending.push_back({false, button, 0});
            if (command == "down" || command == "up" || command == "tap")
                return;
        }
        std::fprintf(stderr, "remote pad: not understood: %s\n", line.c_str());
    }

    static bool IsTrigger(int axis) {
        return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }

    /// A controller reads a trigger's whole range as 0 to 1, so that its rest is the axis's lowest value: a trigger
    /// set to the middle would read as half held.
    static Sint16 AxisValue(int axis, float value) {
        if (!IsTrigger(axis))
            return Sint16(value * SDL_JOYSTICK_AXIS_MAX);
        return Sint16(SDL_JOYSTICK_AXIS_MIN + std::lround(value * (SDL_JOYSTICK_AXIS_MAX - SDL_JOYSTICK_AXIS_MIN)));
    }

    SDL_Joystick* m_joystick = nullptr;
    bool m_failed = false;
    int m_fifo = -1;
    int m_keepOpen = -1;
    std::string m_line;
    std::deque<Change> m_pending;
};

RemotePad g_pad;
bool g_drained = true;

} // namespace

/// The game drains its events once a frame until there are none: the first call of each drain starts a frame.
extern "C" int SDL_PollEvent(SDL_Event* event) {
    using PollEvent = int (*)(SDL_Event*);
    static const auto real = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    if (g_drained)
        g_pad.BeginFrame();
    const int result = real(event);
    g_drained = result == 0;
    return result;
}

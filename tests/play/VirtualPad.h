// A pad that the game meets as it meets one plugged into the machine: a virtual game controller of SDL's, read by the
// game's own SDL input device through the same events and state as a real one. Install that device before the boot:
//     Runtime::Install<Input>(MakeSdlInputDevice());
//     VirtualPad pad;        // plugged in
//     pad.Tap(SDL_CONTROLLER_BUTTON_A, [&] { RunFrames(); });
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace Orvo::VKZ {

class VirtualPad {
public:
    VirtualPad() { Plug(); }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Plug() {
        if (m_index >= 0)
            return;
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Virtual pad";
        m_index = SDL_JoystickAttachVirtualEx(&description);
        if (m_index < 0)
            throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        // The game opens the controller when it hears of it; the joystick is this driver's own handle.
        m_joystick = SDL_JoystickOpen(m_index);
    }

    void Unplug() {
        if (m_index < 0)
            return;
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        m_joystick = nullptr;
        m_index = -1;
    }

    void Hold(SDL_GameControllerButton button, bool down) {
        if (!m_joystick || SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED) != 0)
            throw std::runtime_error("the virtual pad is not plugged in");
    }

    /// Down for a frame and up for the next, as a thumb does.
    void Tap(SDL_GameControllerButton button, const std::function<void()>& runFrame) {
        Hold(button, true);
        runFrame();
        Hold(button, false);
        runFrame();
    }

private:
    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};

} // namespace Orvo::VKZ

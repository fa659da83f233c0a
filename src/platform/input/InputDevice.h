// Where input comes from: the machine (SdlInputDevice) or a script (ScriptedInputDevice).
#pragma once

#include "platform/input/InputState.h"

namespace Platform {

class InputDevice {
public:
    virtual ~InputDevice() = default;

    /// Applies everything that happened since the last call. Called once a frame.
    virtual void Poll(InputState& state) = 0;

    virtual bool CanRumble() const = 0;
    /// Drives the heavy and the light motor, each from 0 to 1, in place of whatever they were doing.
    virtual void Rumble(float heavy, float light, float seconds) = 0;

    virtual SystemLanguage Language() const = 0;
};

} // namespace Platform

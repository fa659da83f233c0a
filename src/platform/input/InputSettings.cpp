/*
 * Describes the input enums and the binding structures to the reflection system by name, which
 * lets the settings asset hold its axes and buttons as data. InputSettings ties them together,
 * with one map of bindings for each kind.
 */
#include "platform/input/InputSettings.h"

#include "platform/reflect/Reflect.h"

namespace Platform {

// clang-format off
REFLECT_ENUM(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
             Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
             F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
             Enter, Escape, Backspace, Tab, Space, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete,
             LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt);
// clang-format on
REFLECT_ENUM(MouseButton, Left, Right, Middle);
REFLECT_ENUM(PadButton, South, East, West, North, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, Up,
             Down, Left, Right);
// None is also the default of a binding, for one that uses no pad axis.
REFLECT_ENUM(PadAxis, None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger);
REFLECT_ENUM(MouseAxis, None, X, Y, Wheel);
REFLECT_ENUM(InputKind, Keyboard, Pad, Pointer);
REFLECT_ENUM(DeviceOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown);
REFLECT_ENUM(SystemLanguage, Unknown, Chinese, Dutch, English, French, German, Indonesian, Italian, Japanese, Korean,
             Polish, Portuguese, Russian, Spanish, Turkish);

REFLECT(AxisBinding) {
    FIELD(Negative);
    FIELD(Positive);
    FIELD(PadNegative);
    FIELD(PadPositive);
    FIELD(Rise);
    FIELD(Fall);
    FIELD(Snap);
    FIELD(Pad);
    FIELD(DeadZone);
    FIELD(Exponent);
    FIELD(Mouse);
    FIELD(Scale);
}

// Pad is a list of pad buttons here and Axis is the pad axis, while in AxisBinding Pad is the axis
// itself.
REFLECT(ButtonBinding) {
    FIELD(Keys);
    FIELD(Pad);
    FIELD(Axis);
    FIELD(Threshold);
}

REFLECT(InputSettings, DataAsset) {
    FIELD(Axes);
    FIELD(Buttons);
}

} // namespace Platform

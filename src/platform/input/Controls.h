// The names of the things a player can press, push or turn. Data files spell them as they are spelt here.
#pragma once

namespace Platform {

/// A key by its place on a US keyboard, so that WASD is the same four keys on every layout.
enum class Key {
    // clang-format off
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, Tab, Space, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
    // clang-format on
};

enum class MouseButton { Left, Right, Middle, Count };

/// The face buttons are named by their place, since makers disagree about their letters.
enum class PadButton {
    // clang-format off
    South, East, West, North, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, Up, Down, Left, Right,
    Count
    // clang-format on
};

/// Sticks run from -1 to 1 with right and up positive; triggers from 0 to 1.
enum class PadAxis { None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class MouseAxis { None, X, Y, Wheel };

/// What the player used last, which decides the hints that a screen shows.
enum class InputKind { Keyboard, Pad, Pointer };

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

enum class SystemLanguage {
    // clang-format off
    Unknown, Chinese, Dutch, English, French, German, Indonesian, Italian, Japanese, Korean, Polish, Portuguese,
    Russian, Spanish, Turkish
    // clang-format on
};

} // namespace Platform

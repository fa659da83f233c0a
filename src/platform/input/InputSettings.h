// The named axes and buttons, and the controls behind each. The game's are in data/settings/input.yaml.
#pragma once

#include "platform/input/Controls.h"
#include "platform/reflect/Asset.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

/// A value from -1 to 1: that of its keys and buttons or that of its pad axis, whichever is further from rest.
struct AxisBinding {
    std::vector<Key> Negative;
    std::vector<Key> Positive;
    std::vector<PadButton> PadNegative;
    std::vector<PadButton> PadPositive;
    float Rise = 3.0f; ///< Per second, while a key is held.
    float Fall = 3.0f; ///< Per second, back to rest.
    bool Snap = true;  ///< The opposite key starts from rest instead of from where the value is.

    PadAxis Pad = PadAxis::None;
    float DeadZone = 0.15f; ///< The travel beyond it is stretched over the whole range.
    float Exponent = 1.0f;  ///< Above 1, gives finer control near the centre.

    MouseAxis Mouse = MouseAxis::None; ///< Adds this frame's pixels or notches, without a limit.
    float Scale = 1.0f;                ///< Of the pad axis and the mouse; negative to turn them round.
};

struct ButtonBinding {
    std::vector<Key> Keys;
    std::vector<PadButton> Pad;
    PadAxis Axis = PadAxis::None; ///< Counts as held beyond the threshold, on the side of its sign.
    float Threshold = 0.6f;
};

class InputSettings final : public DataAsset {
public:
    std::map<std::string, AxisBinding> Axes;
    std::map<std::string, ButtonBinding> Buttons;
};

} // namespace Platform

// Hints on how a tool should present a field (see ReflectionUtils::AddAttribute). The game itself reads none of them.
#pragma once

#include <limits>
#include <string>

namespace Orvo::Velmora {

struct DirectLinkAttribute {};
/// A rotation edited as an axis and an angle.
struct AxisAngleAttribute {};
/// An id that names a localized text.
struct TextObjectIdAttribute {};
/// An integer edited as one layer.
struct LayerAttribute {};
/// An integer edited as flags.
struct MaskAttribute {};
/// Stored in radians, shown in degrees.
struct RadiansToDegreesAttribute {};

struct FloatAnimatablePropertyAttribute {
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
};

/// A range edited with a slider of two handles.
struct MinMaxSliderAttribute {
    float min = 0.0f;
    float max = 1.0f;
};

struct NameAttribute {
    std::string NewName;
};

struct WrappedTimeSpanAttribute {
    enum class Mode { Milliseconds, Seconds, MinutesSeconds, HoursMinutesSeconds };

    Mode GetMode() const { return mode; }

    Mode mode = Mode::Seconds;
};

} // namespace Orvo::Velmora

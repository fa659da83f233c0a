// The texts that screens put together: localized patterns with one value, percentages and durations. A pattern is a
// format with {0} for the value ("Round {0}", "{0:02}"); one that cannot be used, such as a server's, is shown as it
// stands rather than stopping the screen.
#pragma once

#include "core/foundation/ObjectId.h"

#include <chrono>
#include <fmt/format.h>

namespace Orvo::VKZ {

/// The text of the id in the current language; false and empty when there is none.
bool Localized(ObjectId id, std::string& text);
/// The text, or "@" and the id's name as the labels show a missing one.
std::string LocalizedOrPlaceholder(ObjectId id);

template<class... Args>
std::string FormatPattern(std::string_view pattern, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error&) {
        return std::string(pattern);
    }
}

/// The localized pattern of the id with the value; the placeholder when the pattern is missing.
template<class... Args>
std::string FormatLocalized(ObjectId patternId, const Args&... args) {
    std::string pattern;
    return Localized(patternId, pattern) ? FormatPattern(pattern, args...) : LocalizedOrPlaceholder(patternId);
}

/// A share as a whole percentage: 0.4 is "40%". Halves round away from zero.
std::string Percent(double share);
/// A whole number, halves away from zero, with no separators.
std::string WholeNumber(double value);
/// A float in general form with up to 7 significant digits, as "2.5", "4.239" or "1e+30".
std::string FloatText(float value);
/// A length in kilometres or miles to three places, as "3.330" or "2.463": the circuits are measured to the metre,
/// and every length keeps that one precision, whatever the unit.
std::string LengthText(double length);

/// A duration by a pattern of fields: "m" or "mm" minutes, "s" or "ss" seconds, "f" to "fff" the fraction of a second,
/// "h" hours, and any other character as it stands; a character after "\" is always as it stands. So "m\:ss\.fff"
/// shows 83.456 s as "1:23.456".
std::string FormatDuration(std::chrono::milliseconds duration, std::string_view pattern);

} // namespace Orvo::VKZ

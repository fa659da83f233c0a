/*
 * Turns ids, numbers and durations into text for labels. Percent builds on WholeNumber, so both
 * share its rounding and its dash for values that are not finite, and FormatDuration walks its
 * pattern one run of equal characters at a time.
 */
#include "screens/common/ScreenText.h"

#include "ui/localization/LocalizationSystem.h"

#include <cmath>

namespace Orvo::VKZ {

bool Localized(ObjectId id, std::string& text) {
    const Ref<LocalizationSystem> localization = LocalizationSystem::Instance();
    if (localization && localization->GetTextById(id, text))
        return true;
    // A failed lookup must not leave the caller with text from before.
    text.clear();
    return false;
}

std::string LocalizedOrPlaceholder(ObjectId id) {
    return LocalizationSystem::TextOrPlaceholder(id);
}

std::string Percent(double share) {
    // 3 of 8 is a share of 0.375, which gives 37.5 and so "38%".
    return WholeNumber(share * 100.0) + "%";
}

std::string WholeNumber(double value) {
    // Infinity and NaN have no integer value, and converting them below would be undefined.
    if (!std::isfinite(value))
        return "-";
    return fmt::format("{}", static_cast<long long>(std::round(value)));
}

std::string FloatText(float value) {
    return fmt::format("{:.7g}", value);
}

std::string LengthText(double length) {
    return fmt::format("{:.3f}", length);
}

namespace {

/// How many times the character repeats from `at`.
size_t RunOf(std::string_view pattern, size_t at) {
    // The character at the start matches itself, so the run is at least 1 and the loop in
    // FormatDuration moves on each time. The start must lie inside the pattern.
    size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

} // namespace

std::string FormatDuration(std::chrono::milliseconds duration, std::string_view pattern) {
    using namespace std::chrono;
    const bool negative = duration.count() < 0;
    // The sign is written once in front and the fields are taken from the positive duration: -1500
    // ms by "s\.f" gives "-1.5".
    const milliseconds whole = negative ? -duration : duration;
    const auto totalHours = duration_cast<hours>(whole).count();
    const auto totalMinutes = duration_cast<minutes>(whole).count();
    const auto seconds = duration_cast<std::chrono::seconds>(whole).count() % 60;
    const auto millis = whole.count() % 1000;
    const bool hasHours = pattern.find('h') != std::string_view::npos;

    std::string text = negative ? "-" : "";
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A backslash at the very end has nothing to escape and is printed by the default case.
        if (c == '\\' && i + 1 < pattern.size()) {
            text += pattern[i + 1];
            i += 2;
            continue;
        }
        const size_t run = RunOf(pattern, i);
        switch (c) {
        case 'h': text += fmt::format("{:0{}}", totalHours, run); break;
        // Without an hours field the minutes run past 59: 75 minutes are "75" by "mm", but "1:15"
        // by "h\:mm".
        case 'm': text += fmt::format("{:0{}}", hasHours ? totalMinutes % 60 : totalMinutes, run); break;
        case 's': text += fmt::format("{:0{}}", seconds, run); break;
        case 'f': {
            const size_t digits = std::min<size_t>(run, 3);
            // The fraction is padded to three digits and then cut, not rounded: 456 ms by "f"
            // gives "4", and 5 ms by "ff" gives "00".
            text += fmt::format("{:03}", millis).substr(0, digits);
            break;
        }
        default: text.append(run, c);
        }
        i += run;
    }
    return text;
}

} // namespace Orvo::VKZ

/*
 * Fills digit buffers that the caller owns, and blanks leading zeros in place.
 */
#include "ui/racehud/HudDigits.h"

#include <cmath>

namespace Orvo::Velmora::HudDigits {

void BlankLeadingZeros(std::span<char16_t> digits) {
    // Stopping before the last digit keeps one figure for zero: 007 becomes two blanks and 7, and
    // 000 ends in 0.
    for (size_t i = 0; i + 1 < digits.size() && (digits[i] == u'0' || digits[i] == Blank); ++i)
        digits[i] = Blank;
}

void WriteClock(TimeSpan span, std::span<char16_t> minutes, std::span<char16_t> seconds,
                std::span<char16_t> milliseconds) {
    constexpr int MinuteDigits = 100;
    // 125 minutes are written as 25.
    const auto wholeMinutes = static_cast<int64_t>(std::trunc(span.TotalMinutes()));
    StringUtils::NumberToCharArray(static_cast<int>(wholeMinutes % MinuteDigits), minutes);
    StringUtils::NumberToCharArray(span.Seconds(), seconds);
    StringUtils::NumberToCharArray(span.Milliseconds(), milliseconds);
}

} // namespace Orvo::Velmora::HudDigits

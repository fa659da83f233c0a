// The race display writes its figures into fixed UTF-16 buffers that its labels take as they stand, so that a running
// figure allocates nothing. A leading zero is replaced by a blank digit, which has no width and no picture.
#pragma once

#include "core/Namespaces.h"
#include "core/util/StringUtils.h"
#include "platform/math/TimeSpan.h"

#include <array>
#include <span>

namespace Orvo::Velmora::HudDigits {

inline constexpr char16_t Blank = u'\u200B';

/// The buffer of a figure, filled with that text; the rest of it stays zero.
template<size_t Size>
constexpr std::array<char16_t, Size> Buffer(std::u16string_view text) {
    std::array<char16_t, Size> buffer{};
    std::ranges::copy(text.substr(0, Size), buffer.begin());
    return buffer;
}

/// Every leading zero but the last digit.
void BlankLeadingZeros(std::span<char16_t> digits);

/// The whole minutes (toward zero, modulo 100), the seconds and the milliseconds components, without a sign.
void WriteClock(TimeSpan span, std::span<char16_t> minutes, std::span<char16_t> seconds,
                std::span<char16_t> milliseconds);

} // namespace Orvo::Velmora::HudDigits

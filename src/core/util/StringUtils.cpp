/*
 * Writes numbers as digits into buffers that the caller owns, and makes size, Base64 and joined
 * texts. The caller's span fixes a number's width, and its digits fill that from the right.
 * NumberTextConcat keeps only views of its tokens, so their buffers must outlive the join, which
 * reads whatever they hold at that moment.
 */
#include "core/util/StringUtils.h"

#include "core/math/MathUtils.h"
#include "platform/device/Bytes.h"
#include "platform/math/Format.h"

#include <algorithm>
#include <stdexcept>

namespace Orvo::Utils::StringUtils {
namespace {

// Zero counts as one digit and a minus sign as none: -120 gives 3.
size_t CountDigits(int number) {
    size_t count = 1;
    while ((number /= 10) != 0)
        ++count;
    return count;
}

std::string_view OrdinalSuffixOf(int number) {
    // The teens go first, since their last digit would mislead: 112 leaves 12 and gets "th", while
    // 122 goes by its 2 and gets "nd".
    if (number % 100 >= 11 && number % 100 <= 13)
        return SuffixTh;
    switch (number % 10) {
    case 1: return Suffix1st;
    case 2: return Suffix2nd;
    case 3: return Suffix3rd;
    default: return SuffixTh;
    }
}

std::string SizeText(double size, int decimalPlaces) {
    constexpr double UnitRatio = 1024.0;
    constexpr double MaxShown = 1000.0;
    size_t unit = 0;
    for (; size >= UnitRatio; ++unit)
        size /= UnitRatio;
    // Tests the number as it will be rounded, to keep four digits from showing before the point:
    // 1010 bytes becomes 0.99 and prints as "1.0 KB". An int64_t reaches no further than EB, so
    // the index stays inside SizeSuffixes.
    if (const double scale = std::pow(10.0, decimalPlaces); std::nearbyint(size * scale) / scale >= MaxShown) {
        size /= UnitRatio;
        ++unit;
    }
    return Format("{0:n" + std::to_string(decimalPlaces) + "} {1}", size, SizeSuffixes[unit]);
}

template<class Char>
void WriteDigits(int number, std::span<Char> buffer) {
    if (CountDigits(number) > buffer.size())
        return;
    // Once the number runs out, zeros follow: 7 in three places is "007". The remainder is taken
    // before std::abs, because the lowest int has no positive counterpart.
    for (auto digit = buffer.rbegin(); digit != buffer.rend(); ++digit, number /= 10)
        *digit = static_cast<Char>(NumberToChar[std::abs(number % 10)]);
}

} // namespace

void NumberToCharArray(int number, std::span<char> buffer) {
    WriteDigits(number, buffer);
}

void NumberToCharArray(int number, std::span<char16_t> buffer) {
    WriteDigits(number, buffer);
}

int FloatToCharArray(float number, int decimalsCount, std::span<char> buffer) {
    const int whole = Math::ToInt(number);
    const int fraction = Math::ToInt((number - static_cast<float>(whole)) * MathUtils::GetMultiplier(decimalsCount));
    const size_t wholeDigits = CountDigits(whole);
    const size_t decimals = std::max(decimalsCount, 1);
    const size_t length = wholeDigits + 1 + decimals;
    if (buffer.size() < length)
        return 0;

    std::ranges::fill(buffer, '\0');
    NumberToCharArray(whole, buffer.first(wholeDigits));
    buffer[wholeDigits] = '.';
    // The padding matters here: 2.0625 with four decimals leaves 625, which must land as "0625".
    NumberToCharArray(fraction, buffer.subspan(wholeDigits + 1, decimals));
    return static_cast<int>(length);
}

void GetOrdinalSuffix(int number, std::span<char> buffer) {
    if (number > 0 && buffer.size() >= SuffixTh.size())
        std::ranges::copy(OrdinalSuffixOf(number), buffer.begin());
}

std::string ByteSizeString(int64_t value, int decimalPlaces) {
    if (decimalPlaces < 0)
        throw std::out_of_range("decimalPlaces");
    // As a double, even the lowest int64_t can be negated without overflow.
    const auto size = static_cast<double>(value);
    return value < 0 ? "-" + SizeText(-size, 1) : SizeText(size, decimalPlaces);
}

std::string Base64Encode(std::string_view text) {
    return Base64::Encode(AsBytes(text));
}

std::string Base64EncodeSafePath(std::string_view text) {
    std::string encoded = Base64Encode(text);
    std::ranges::replace(encoded, '/', '-');
    std::ranges::replace(encoded, '+', '_');
    return encoded;
}

std::string Base64Decode(std::string_view text) {
    const std::optional<Bytes> bytes = Base64::Decode(text);
    if (!bytes)
        throw std::invalid_argument("The text is not valid Base64");
    return std::string(AsText(*bytes));
}

template<class Char>
NumberTextConcat<Char>::NumberTextConcat(int expectedTokens, std::optional<Char> separator,
                                         std::optional<Char> skipHeadingChar)
    : Separator(separator), SkipHeadingChar(skipHeadingChar) {
    // A negative count would become a huge size_t and make reserve throw.
    m_Tokens.reserve(std::max(expectedTokens, 0));
}

template<class Char>
std::basic_string_view<Char> NumberTextConcat<Char>::ConcatenateNumbersNullDelimited(std::span<Char> dstBuffer) const {
    size_t length = Separator && !m_Tokens.empty() ? m_Tokens.size() - 1 : 0;
    for (const Token token : m_Tokens)
        length += Trimmed(token).size();
    // Equality fails too, as the null needs a place: "1:23" takes five.
    if (length >= dstBuffer.size())
        return {};

    Char* next = dstBuffer.data();
    for (size_t i = 0; i < m_Tokens.size(); ++i) {
        if (i > 0 && Separator)
            *next++ = *Separator;
        next = std::ranges::copy(Trimmed(m_Tokens[i]), next).out;
    }
    *next = Char{};
    return {dstBuffer.data(), length};
}

template<class Char>
typename NumberTextConcat<Char>::Token NumberTextConcat<Char>::Trimmed(Token token) const {
    // An empty SkipHeadingChar equals no character, so nothing is dropped then. With '0', "00"
    // keeps one zero.
    while (token.size() > 1 && token.front() == SkipHeadingChar)
        token = token.subspan(1);
    return token;
}

template class NumberTextConcat<char>;
template class NumberTextConcat<char16_t>;

} // namespace Orvo::Utils::StringUtils

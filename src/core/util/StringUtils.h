// Numbers into buffers that the caller keeps, for texts that change every frame, and a few helpers that make strings.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Utils::StringUtils {

inline constexpr std::string_view NumberToChar = "0123456789";
inline constexpr std::string_view SuffixTh = "th";
inline constexpr std::string_view Suffix1st = "st";
inline constexpr std::string_view Suffix2nd = "nd";
inline constexpr std::string_view Suffix3rd = "rd";
inline constexpr std::array<std::string_view, 9> SizeSuffixes{"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// These three allocate nothing, and leave a buffer that is too short as it is.

/// Fills the whole buffer with the number's digits, padded with zeros and without a sign. The wide form is for labels
/// that take UTF-16, whose buffers may hold characters beyond ASCII, such as a blank digit.
void NumberToCharArray(int number, std::span<char> buffer);
void NumberToCharArray(int number, std::span<char16_t> buffer);
/// For a number that is not negative. The decimals are cut, not rounded, and there is at least one. Fills the rest of
/// the buffer with nulls, and returns the length before them.
int FloatToCharArray(float number, int decimalsCount, std::span<char> buffer);
/// The two letters of an English ordinal, for a number above 0.
void GetOrdinalSuffix(int number, std::span<char> buffer);

/// "1.5 KB". A negative size always has one decimal. Throws std::out_of_range for negative decimal places.
std::string ByteSizeString(int64_t value, int decimalPlaces = 1);

std::string Base64Encode(std::string_view text);
/// With '-' for '/' and '_' for '+', to serve as a file's name.
std::string Base64EncodeSafePath(std::string_view text);
/// Throws std::invalid_argument for anything but Base64.
std::string Base64Decode(std::string_view text);

/// Joins buffers that the caller owns and goes on rewriting, such as the minutes, seconds and thousandths of a lap.
/// Of characters or of UTF-16 units: `NumberTextConcat concat(5)`, `NumberTextConcat<char16_t> wide(2, u'/')`.
template<class Char = char>
class NumberTextConcat {
public:
    using Token = std::span<const Char>;

    explicit NumberTextConcat(int expectedTokens = 0, std::optional<Char> separator = {},
                              std::optional<Char> skipHeadingChar = {});

    void EnqueueTokens(std::initializer_list<Token> tokens) { m_Tokens.insert(m_Tokens.end(), tokens); }
    void ClearTokens() { m_Tokens.clear(); }
    /// Ends the text with a null, and returns it without. When it does not fit, writes nothing and returns nothing.
    std::basic_string_view<Char> ConcatenateNumbersNullDelimited(std::span<Char> dstBuffer) const;

    std::optional<Char> Separator;
    std::optional<Char> SkipHeadingChar; ///< Dropped from the start of each token, short of its last character.

private:
    Token Trimmed(Token token) const;

    std::vector<Token> m_Tokens;
};

NumberTextConcat(int) -> NumberTextConcat<char>;
template<class Char>
NumberTextConcat(int, Char) -> NumberTextConcat<Char>;
template<class Char>
NumberTextConcat(int, Char, Char) -> NumberTextConcat<Char>;

extern template class NumberTextConcat<char>;
extern template class NumberTextConcat<char16_t>;

} // namespace Orvo::Utils::StringUtils

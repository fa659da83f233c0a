/*
 * Text with numbered items in braces is expanded here, each item naming an argument, an optional
 * width and an optional pattern. An item is split, its argument converted by type, and numbers go
 * through a decimal digit string that is rounded and laid out by a standard letter or a custom
 * picture. A pattern that does not suit its value travels back as an empty optional. The two
 * public functions differ in how they take that: single values fall back on their default text,
 * while lists leave the item as it was written.
 */
#include "platform/math/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace Platform {
namespace {

// Significant digits taken from a binary number. Few enough to drop its binary tail: 0.1f reads as
// 0.1000000, not 0.10000000149.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int MaxPrecision = 99;
// Limits the padding one item can ask for; a wider item is refused.
constexpr int MaxWidth = 1000;
constexpr int DefaultDecimals = 2;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. Empty text, trailing characters and overflow give none,
    // which is how a picture is told from a letter with a precision.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// A number as decimal digits, so that it rounds as a reader expects: 2.675 to 2.68, whatever its binary form.
class Decimal {
public:
    explicit Decimal(std::integral auto value) : m_negative(value < 0), m_digits(fmt::to_string(value)) {
        // The minus is cut from the text instead of negating the value, since the lowest signed
        // integer has no positive counterpart.
        m_digits.erase(0, m_negative ? 1 : 0);
        m_point = static_cast<int>(m_digits.size());
    }

    Decimal(double value, int significantDigits) : m_negative(value < 0.0) {
        const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
        const size_t exponent = scientific.find('e');
        // Drops the point after the first digit; the exponent then says where it belongs. 1234.5
        // is 1.2345e+03, so the digits are 12345 with zeros after them, and the point stands after
        // 4.
        m_digits = scientific.substr(0, exponent).erase(1, 1);
        m_point = std::stoi(scientific.substr(exponent + 1)) + 1;
    }

    bool IsZero() const { return m_digits.find_first_not_of('0') == std::string::npos; }
    // A negative number that rounds to nothing loses its sign, so -0.001 with two decimals is
    // "0.00".
    bool IsNegative() const { return m_negative && !IsZero(); }
    std::string Sign() const { return IsNegative() ? "-" : ""; }
    void MultiplyByHundred() { m_point += 2; }

    /// Halves go away from zero.
    void Round(int decimals) {
        // Counts the digits that survive, and so is also the index of the first one dropped. It
        // may be negative or past the end, hence the clamp.
        const int kept = m_point + decimals;
        const bool up = Digit(kept) >= '5';
        m_digits.resize(std::clamp(kept, 0, static_cast<int>(m_digits.size())));
        if (!up)
            return;
        // The extra zero gives a carry somewhere to go and guarantees a digit other than 9.
        // Rounding 9.99 to one decimal: 99 becomes 099, then 1 with the point after two digits,
        // which reads as 10.0.
        m_digits.insert(0, 1, '0');
        ++m_point;
        const size_t last = m_digits.find_last_not_of('9');
        ++m_digits[last];
        m_digits.resize(last + 1);
    }

    std::string Whole(int minDigits, bool grouped) const {
        // Rounding can leave a zero in front, which must not be printed. For zero itself all whole
        // digits are dropped, and only the required ones come back.
        const int leadingZeros = IsZero() ? m_point : static_cast<int>(m_digits.find_first_not_of('0'));
        std::string text;
        for (int place = std::max(m_point - leadingZeros, minDigits); place > 0; --place) {
            text += Digit(m_point - place);
            // The place counts down to the units at 1, so commas follow places 7 and 4: 1,234,567.
            if (grouped && place > 1 && place % 3 == 1)
                text += ',';
        }
        return text;
    }

    /// With its point, or empty.
    std::string Fraction(int minDigits, int maxDigits) const {
        std::string text;
        for (int i = 0; i < maxDigits; ++i)
            text += Digit(m_point + i);
        // Trims only the optional zeros: 2.50 with one to two decimals becomes ".5".
        while (std::ssize(text) > minDigits && text.back() == '0')
            text.pop_back();
        return text.empty() ? text : '.' + text;
    }

private:
    // Digits outside the stored ones read as zero on both sides. Rounding and printing rely on
    // this to pad without touching the string.
    char Digit(int index) const { return index >= 0 && index < std::ssize(m_digits) ? m_digits[index] : '0'; }

    bool m_negative = false;
    std::string m_digits;
    int m_point = 0; ///< How many digits stand before the point; it may lie outside them.
};

std::string Fixed(Decimal number, int decimals, bool grouped) {
    number.Round(decimals);
    // The sign is read after rounding, so that it can vanish with the digits.
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals, decimals);
}

/// One section of a picture: digit places between two pieces of plain text.
struct Picture {
    explicit Picture(std::string_view pattern) {
        bool afterPoint = false;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char character = pattern[i];
            // Plain text belongs to the prefix until the first digit place. "$#,##0.00 net" gives
            // "$", grouping, one required whole digit, two decimals and " net".
            std::string& plain = HasDigits ? Suffix : Prefix;
            if (character == '0' || character == '#') {
                AddPlace(character == '0', afterPoint);
            } else if (character == '.' && !afterPoint && Suffix.empty()) {
                afterPoint = true;
            } else if (character == ',' && HasDigits && !afterPoint && Suffix.empty()) {
                Grouped = true;
            } else if (character == '\\') {
                // The next character is taken literally, so an escaped percent sign does not scale
                // the number. A backslash at the very end adds nothing.
                plain += pattern.substr(++i, 1);
            } else {
                Percent |= character == '%';
                plain += character;
            }
        }
    }

    void AddPlace(bool required, bool afterPoint) {
        HasDigits = true;
        if (afterPoint) {
            ++MaxDecimals;
            // A required place makes the optional ones before it required as well: "0.0#" needs
            // one decimal, "0.#0" needs two.
            MinDecimals = required ? MaxDecimals : MinDecimals;
        } else if (required || MinWhole > 0) {
            ++MinWhole;
        }
    }

    Decimal Rounded(Decimal number) const {
        // Scaling comes before rounding, or digits would be lost: 0.1234 as "0.0%" is 12.3%.
        if (Percent)
            number.MultiplyByHundred();
        number.Round(MaxDecimals);
        return number;
    }

    std::string Unsigned(const Decimal& rounded) const {
        // Without digit places all the text has gone to the prefix, and the number is not shown.
        return HasDigits
                   ? Prefix + rounded.Whole(MinWhole, Grouped) + rounded.Fraction(MinDecimals, MaxDecimals) + Suffix
                   : Prefix;
    }

    std::string Prefix;
    std::string Suffix;
    int MinWhole = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool HasDigits = false;
    bool Grouped = false;
    bool Percent = false;
};

/// The sections are "positive;negative;zero", and a missing one falls back on the first.
std::string FromPicture(const Decimal& number, std::string_view pattern) {
    std::array<std::string_view, 3> sections;
    for (std::string_view& section : sections) {
        section = pattern.substr(0, pattern.find(';'));
        // The minimum keeps the cut within the text when no semicolon is left; later sections are
        // then empty.
        pattern.remove_prefix(std::min(section.size() + 1, pattern.size()));
    }
    const auto [positive, negative, zero] = sections;

    // A negative section supplies its own marking: -5 with "0;(0)" is "(5)", with no minus added.
    const bool ownSign = number.IsNegative() && !negative.empty();
    const Picture picture(ownSign ? negative : positive);
    const Decimal rounded = picture.Rounded(number);
    // Tested after rounding, so -0.04 with "0.0;(0.0);none" shows "none".
    if (rounded.IsZero())
        return Picture(zero.empty() ? positive : zero).Unsigned(rounded);
    return (ownSign ? "" : rounded.Sign()) + picture.Unsigned(rounded);
}

template<class Number>
std::optional<std::string> FromNumber(Number value, std::string_view pattern) {
    constexpr int Digits = std::same_as<Number, float> ? FloatDigits : DoubleDigits;
    if constexpr (std::floating_point<Number>) {
        // These have no digits to lay out, so the pattern is ignored.
        if (!std::isfinite(value))
            return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    }
    Decimal number = [&] {
        if constexpr (std::integral<Number>)
            return Decimal(value);
        else
            return Decimal(value, Digits);
    }();

    if (pattern.empty())
        pattern = "G";
    const std::optional<int> precision = ParseInt(pattern.substr(1));
    const auto letter = static_cast<unsigned char>(pattern[0]);
    // One letter, alone or followed by an integer, is a standard form; everything else is a
    // picture. "F2" is standard, "0.00" is not.
    if (!std::isalpha(letter) || (pattern.size() > 1 && !precision))
        return FromPicture(number, pattern);
    if (precision && (*precision < 0 || *precision > MaxPrecision))
        return std::nullopt;

    switch (std::toupper(letter)) {
    case 'F': return Fixed(number, precision.value_or(DefaultDecimals), false);
    case 'N': return Fixed(number, precision.value_or(DefaultDecimals), true);
    case 'P': number.MultiplyByHundred(); return Fixed(number, precision.value_or(DefaultDecimals), true) + '%';
    case 'G':
        if constexpr (std::integral<Number>)
            return fmt::to_string(value);
        else
            return number.IsZero() ? "0" : fmt::format("{:.{}G}", value, precision.value_or(Digits));
    case 'D':
        // The precision is a minimum number of digits: 42 with "D5" is "00042". Fractional types
        // break out and are refused.
        if constexpr (std::integral<Number>)
            return number.Sign() + number.Whole(std::max(precision.value_or(1), 1), false);
        break;
    case 'X':
        if constexpr (std::integral<Number>)
            return fmt::format(fmt::runtime(letter == 'X' ? "{:0{}X}" : "{:0{}x}"), value, precision.value_or(1));
        break;
    default: break;
    }
    return std::nullopt;
}

/// None when the pattern does not suit the value.
std::optional<std::string> TryToText(const FormatArgument& argument, std::string_view pattern) {
    const auto convert = [&]<class T>(const T& value) -> std::optional<std::string> {
        // bool and char count as arithmetic types too, so they must be caught before the numeric
        // branch.
        if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::same_as<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return FromNumber(value, pattern);
        } else if constexpr (std::same_as<T, TimeSpan> || std::same_as<T, DateTime>) {
            return value.ToString(pattern);
        } else if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3>) {
            std::string text;
            for (int i = 0; i < T::length(); ++i)
                text += (i == 0 ? "(" : ", ") + ToText(value[i], pattern.empty() ? "F2" : pattern);
            return text + ')';
        } else {
            return std::string(value);
        }
    };
    return std::visit(convert, argument.Value());
}

size_t CountCharacters(std::string_view utf8) {
    // Skips UTF-8 continuation bytes, so an accented letter stored in two bytes fills one place
    // when padded.
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
}

/// The item is what stands between the braces.
std::optional<std::string> ExpandItem(std::string_view item, std::span<const FormatArgument> arguments) {
    // The colon is found first, so that commas in a pattern such as "#,##0" are not mistaken for
    // the width's.
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments) || !width || *width < -MaxWidth || *width > MaxWidth)
        return std::nullopt;

    std::optional<std::string> text =
        TryToText(arguments[*index], colon == std::string_view::npos ? "" : item.substr(colon + 1));
    if (text) {
        // Width is a minimum, and longer text is never cut. A negative width aligns left: 3.14159
        // with "{0,-8:F2}" is "3.14" and four spaces.
        const int padding = std::max(std::abs(*width) - static_cast<int>(CountCharacters(*text)), 0);
        text->insert(*width < 0 ? text->size() : 0, padding, ' ');
    }
    return text;
}

} // namespace

std::string ToText(const FormatArgument& value, std::string_view pattern) {
    std::optional<std::string> text = TryToText(value, pattern);
    // The empty pattern selects the general form for numbers, which accepts both integers and
    // fractions.
    return text ? std::move(*text) : TryToText(value, {}).value();
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i);
        // Doubled braces are checked before items, so "{{0}}" prints "{0}" and uses no argument.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += pattern[i++];
            continue;
        }
        const size_t close = rest[0] == '{' ? rest.find('}') : std::string_view::npos;
        const auto item =
            close == std::string_view::npos ? std::nullopt : ExpandItem(rest.substr(1, close - 1), arguments);
        if (item) {
            text += *item;
            // Lands on the closing brace; the loop then steps past it.
            i += close;
        } else {
            // Only one character is copied and scanning resumes right behind it, so a valid item
            // inside a failed one is still expanded.
            text += rest[0];
        }
    }
    return text;
}

} // namespace Platform

// Text from patterns that are only known at run time, such as translations, in one fixed culture.
//
//   Format("Lap {0}/{1}  {2:F3}", lap, laps, seconds)      ToText(1234567, "N0") is "1,234,567"
//
// An item is {index[,width][:pattern]}; a negative width aligns left, and "{{" and "}}" are braces. Numbers take D, F,
// N, P, X or G with a precision, or a picture such as "00", "0.0#", "#,##0" or "+0;-0;0". Durations and dates take
// the patterns of their ToString. An item that makes no sense is left in the text as it stands; nothing throws.
#pragma once

#include "platform/math/Math.h"
#include "platform/math/TimeSpan.h"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

/// One value to format. It only refers to a text that it is given.
class FormatArgument {
public:
    using Variant = std::variant<bool, char, int64_t, uint64_t, float, double, std::string_view, std::string, TimeSpan,
                                 DateTime, Vec2, Vec3>;

    template<class T>
    FormatArgument(const T& value) : m_value(Convert(value)) {}

    const Variant& Value() const { return m_value; }

private:
    template<class T>
    static Variant Convert(const T& value) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, char> || std::floating_point<T> ||
                      std::same_as<T, TimeSpan> || std::same_as<T, DateTime> || std::same_as<T, Vec2> ||
                      std::same_as<T, Vec3>)
            return Variant(std::in_place_type<T>, value);
        else if constexpr (std::unsigned_integral<T>)
            return static_cast<uint64_t>(value);
        else if constexpr (std::integral<T> || std::is_enum_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::convertible_to<const T&, std::string_view>)
            return std::string_view(value);
        else
            return std::string(value.ToString());
    }

    Variant m_value;
};

/// Booleans read "True" and "False"; without a pattern a float shows up to 7 digits and a double 15.
std::string ToText(const FormatArgument& value, std::string_view pattern = {});

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template<class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return FormatList(pattern, arguments);
}

} // namespace Platform

// Colours, and gradients of them. Channels run from 0 to 1 (more for bright light) and are sRGB as authored.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Color {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    /// Transparent black.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : R(r), G(g), B(b), A(a) {}
    constexpr explicit Color(Vec3 rgb, float a = 1.0f) : Color(rgb.x, rgb.y, rgb.z, a) {}
    constexpr explicit Color(Vec4 rgba) : Color(rgba.x, rgba.y, rgba.z, rgba.w) {}

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    /// From 0xRRGGBB.
    static constexpr Color FromHex(int rgb) { return FromBytes(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }
    /// All three in 0..1.
    static Color FromHsv(float hue, float saturation, float value);
    /// Hue, saturation and value, all in 0..1; the hue of a grey is 0. Alpha plays no part.
    Vec3 ToHsv() const;
    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; the '#' may be left out.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Vec3 Rgb() const { return {R, G, B}; }
    constexpr Vec4 Rgba() const { return {R, G, B, A}; }
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    /// Four bytes, red in the lowest.
    uint32_t Packed() const;
    /// "RRGGBBAA".
    std::string ToHex() const;
    /// From sRGB to linear light, and back. Alpha is kept.
    Color ToLinear() const;
    Color ToSrgb() const;
    /// Of a linear colour.
    constexpr float Luminance() const { return 0.2126f * R + 0.7152f * G + 0.0722f * B; }

    bool operator==(const Color&) const = default;
    friend constexpr Color operator+(Color a, Color b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }
    friend constexpr Color operator-(Color a, Color b) { return {a.R - b.R, a.G - b.G, a.B - b.B, a.A - b.A}; }
    friend constexpr Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
    friend constexpr Color operator*(Color a, float k) { return {a.R * k, a.G * k, a.B * k, a.A * k}; }
    friend constexpr Color operator*(float k, Color a) { return a * k; }

    static const Color Clear, Black, White, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;
};

inline constexpr Color Color::Clear{};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f};
inline constexpr Color Color::White{1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f};

namespace Math {
constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}
constexpr Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
} // namespace Math

/// Colours blended along a line; held at the first and last key outside them, and white without keys.
struct Gradient {
    struct Key {
        float Time = 0.0f;
        Color Value;

        bool operator==(const Key&) const = default;
    };

    Color Evaluate(float time) const;
    bool operator==(const Gradient&) const = default;

    std::vector<Key> Keys; ///< In order of time.
};

// The written forms; see reflect/MathValues.cpp.
class DataNode;
class ReadContext;
void ReadValue(Color& value, const DataNode& node, ReadContext& context);
void ReadValue(Gradient& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const Color& value);
DataNode WriteValue(const Gradient& value);

} // namespace Platform

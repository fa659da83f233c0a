/*
 * Colours are converted here between floats, bytes, hex text, HSV and linear light, and gradients
 * are sampled. Conversions to bytes share one rounding step, so packed and written colours agree.
 * Out-of-range channels are clamped only there; the sRGB conversions let bright values above 1
 * through.
 */
#include "platform/math/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace Platform {
namespace {

uint32_t ToByte(float channel) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. The comparison also sends NaN to 0,
    // which a cast could not do reliably.
    return channel > 0.0f ? static_cast<uint32_t>(std::min(channel, 1.0f) * 255.0f + 0.5f) : 0;
}

float Decode(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

float Encode(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

} // namespace

Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float shift) {
        // Each channel is the same trapezoid over the hue circle, shifted by a third. For hue 1/6,
        // red and green reach 1 and blue falls to 0, which is yellow.
        const float pure = Math::Clamp01(std::abs(Math::Repeat(hue + shift, 1.0f) * 6.0f - 3.0f) - 1.0f);
        return value * Math::Lerp(1.0f, pure, saturation);
    };
    return {channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f)};
}

Vec3 Color::ToHsv() const {
    const float high = std::max({R, G, B});
    const float range = high - std::min({R, G, B});
    // Greys leave here, before the division by their zero range.
    if (range <= 0.0f)
        return {0.0f, 0.0f, high};
    const float sextant = high == R ? (G - B) / range : high == G ? (B - R) / range + 2.0f : (R - G) / range + 4.0f;
    // Hues between magenta and red come out negative and must wrap: magenta gives -1, then 5/6.
    return {Math::Repeat(sextant / 6.0f, 1.0f), high > 0.0f ? range / high : 0.0f, high};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const bool isShort = text.size() == 3 || text.size() == 4;
    if (!isShort && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    const size_t width = isShort ? 1 : 2;
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * width < text.size(); ++i) {
        const char* first = text.data() + i * width;
        // Comparing the end pointer refuses a half-read pair such as "1G", where parsing stops
        // after one digit.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width)
            return std::nullopt;
        if (isShort)
            channels[i] *= 0x11;
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

uint32_t Color::Packed() const {
    return ToByte(R) | ToByte(G) << 8 | ToByte(B) << 16 | ToByte(A) << 24;
}

std::string Color::ToHex() const {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(R), ToByte(G), ToByte(B), ToByte(A));
}

Color Color::ToLinear() const {
    return {Decode(R), Decode(G), Decode(B), A};
}

Color Color::ToSrgb() const {
    return {Encode(R), Encode(G), Encode(B), A};
}

Color Gradient::Evaluate(float time) const {
    if (Keys.empty())
        return Color::White;
    // The first key strictly later than the time ends the blend. When keys share a time, the last
    // of them therefore counts, and the two blended keys never have equal times.
    const auto next = std::ranges::find_if(Keys, [&](const Key& key) { return key.Time > time; });
    if (next == Keys.begin())
        return Keys.front().Value;
    if (next == Keys.end())
        return Keys.back().Value;
    return Math::Lerp(next[-1].Value, next->Value, Math::InverseLerp(next[-1].Time, next->Time, time));
}

} // namespace Platform

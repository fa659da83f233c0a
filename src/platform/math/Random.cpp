/*
 * Derives uniform numbers from one 64-bit state: a multiply and add advances it, and floats,
 * integers and points are built on that 32-bit draw. The same calls in the same order repeat a
 * sequence, but the circle and sphere functions reject points and so use a varying number of
 * draws.
 */
#include "platform/math/Random.h"

#include <algorithm>
#include <bit>

namespace Platform {
namespace {

constexpr uint64_t Multiplier = 6364136223846793005u;
constexpr uint64_t Increment = 1442695040888963407u;

} // namespace

RandomGenerator::RandomGenerator(uint64_t seed) : m_state((seed + Increment) * Multiplier + Increment) {}

uint32_t RandomGenerator::Next() {
    const uint64_t state = m_state;
    m_state = state * Multiplier + Increment;
    // Mixed from the state before the step; its top five bits choose the rotation, 0 to 31.
    return std::rotr(static_cast<uint32_t>((state ^ state >> 18) >> 27), static_cast<int>(state >> 59));
}

float RandomGenerator::Value() {
    // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
    constexpr float Largest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 8) / Largest;
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    return Math::Clamp(min * (1.0f - t) + max * t, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    const int64_t span = int64_t{max} - min;
    // Scales the draw by taking the high half of a product: from 2 to 5, a draw of 2^31 gives 3 *
    // 2^31 >> 32 = 1, hence 3. The span stays below 2^32, so 64 bits suffice.
    const auto offset = static_cast<int64_t>(static_cast<uint64_t>(std::abs(span)) * Next() >> 32);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

// Braces fix the order in which the coordinates are drawn; parentheses would leave it to the compiler.
Vec2 RandomGenerator::InsideUnitCircle() {
    while (true) {
        if (const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)}; Math::LengthSquared(point) <= 1.0f)
            return point;
    }
}

Vec3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        if (const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            Math::LengthSquared(point) <= 1.0f)
            return point;
    }
}

Vec3 RandomGenerator::OnUnitSphere() {
    while (true) {
        if (const Vec3 direction = Math::Normalized(InsideUnitSphere()); direction != Math::Zero)
            return direction;
    }
}

RandomGenerator& Random::Source() {
    static RandomGenerator source;
    return source;
}

} // namespace Platform

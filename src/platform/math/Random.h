// Random numbers that are the same on every machine for a given seed. Not for secrets: see device/Crypto.h.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>

namespace Platform {

/// A sequence of its own (PCG32), for work that must not depend on what else has drawn numbers.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0);

    uint32_t Next();
    /// In 0..1, both ends included.
    float Value();
    /// Both ends included, in either order.
    float Range(float min, float max);
    /// Never `max`, unless the ends are equal. The ends may be reversed.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    uint64_t m_state = 0;
};

/// The game's one source, for the main thread. It starts from seed 0.
namespace Random {

RandomGenerator& Source();

inline void Seed(uint64_t seed) {
    Source() = RandomGenerator(seed);
}
inline float Value() {
    return Source().Value();
}
inline float Range(float min, float max) {
    return Source().Range(min, max);
}
inline int Range(int min, int max) {
    return Source().Range(min, max);
}
inline Vec2 InsideUnitCircle() {
    return Source().InsideUnitCircle();
}
inline Vec3 InsideUnitSphere() {
    return Source().InsideUnitSphere();
}
inline Vec3 OnUnitSphere() {
    return Source().OnUnitSphere();
}

} // namespace Random
} // namespace Platform

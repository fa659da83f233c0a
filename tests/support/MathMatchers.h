// EXPECT_THAT(position, IsNear(Vec3(0, 1, 0))), for vectors and rotations.
#pragma once

#include "platform/math/Math.h"

#include <gmock/gmock.h>

namespace glm {

// GoogleTest finds PrintTo by the namespace of the argument's type, so both overloads have to
// stand in glm to be used in failure messages.
template<length_t N>
void PrintTo(const vec<N, float>& v, std::ostream* out) {
    for (length_t i = 0; i < N; ++i)
        *out << (i == 0 ? "(" : ", ") << v[i];
    *out << ")";
}

inline void PrintTo(const quat& q, std::ostream* out) {
    PrintTo(Platform::Math::EulerAngles(q), out);
}

} // namespace glm

namespace Platform {

MATCHER_P2(IsNear, expected, distance, "") {
    return Math::Distance(arg, expected) <= distance;
}
MATCHER_P(IsNear, expected, "") {
    // The bound is inclusive and applies to the distance as a whole, not to each component.
    return Math::Distance(arg, expected) <= 1e-3f;
}
MATCHER_P(TurnsLike, expected, "") {
    return Math::Angle(arg, expected) <= 0.02f;
}

} // namespace Platform

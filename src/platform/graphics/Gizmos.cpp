#include "platform/graphics/Gizmos.h"

namespace Platform {

void Gizmos::DrawWireCube(const Vec3& center, const Vec3& size) {
    // A corner's number has a bit for each axis, and an edge joins two corners that differ in one bit.
    const auto corner = [&](int bits) {
        return center + 0.5f * size * Vec3(bits & 1 ? 1 : -1, bits & 2 ? 1 : -1, bits & 4 ? 1 : -1);
    };
    for (int bits = 0; bits < 8; ++bits)
        for (const int axis : {1, 2, 4})
            if (!(bits & axis))
                DrawLine(corner(bits), corner(bits | axis));
}

} // namespace Platform

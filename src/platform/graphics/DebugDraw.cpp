/*
 * Breaks boxes and spheres into single lines and stores each in the render scene's DebugLines with
 * its colour and end time.
 */
#include "platform/graphics/DebugDraw.h"

#include "platform/graphics/pipeline/RenderScene.h"
#include "platform/scene/Time.h"

namespace Platform {

void DebugDraw::Add(const Vec3& from, const Vec3& to, const Color& color, float seconds) {
    // Kept as an absolute time: 2 seconds asked for at 10 are stored as 12.
    Graphics::Get().Scene().DebugLines.push_back({from, to, color.Packed(), Time::Now() + seconds});
}

void DebugDraw::Box(const Vec3& center, const Quat& rotation, const Vec3& extents, const Color& color, float seconds) {
    if (!s_enabled)
        return;
    // A corner's number has a bit for each axis, and an edge joins two corners that differ in one bit.
    const auto corner = [&](int bits) {
        return center + rotation * (extents * Vec3(bits & 1 ? 1 : -1, bits & 2 ? 1 : -1, bits & 4 ? 1 : -1));
    };
    // Going only from a clear bit to a set one gives each of the 12 edges once: corner 0 starts
    // three, corner 7 none.
    for (int bits = 0; bits < 8; ++bits)
        for (const int axis : {1, 2, 4})
            if (!(bits & axis))
                Add(corner(bits), corner(bits | axis), color, seconds);
}

void DebugDraw::Sphere(const Vec3& center, float radius, const Color& color, float seconds) {
    if (!s_enabled)
        return;
    // Three circles, one around each axis, of 16 chords at 22.5 degrees: 48 lines.
    constexpr int Segments = 16;
    for (const Vec3& axis : {Math::Right, Math::Up, Math::Forward}) {
        const Quat step = Math::AngleAxis(360.0f / Segments, axis);
        Vec3 spoke = Math::Perpendicular(axis) * radius;
        for (int i = 0; i < Segments; ++i, spoke = step * spoke)
            Add(center + spoke, center + step * spoke, color, seconds);
    }
}

} // namespace Platform

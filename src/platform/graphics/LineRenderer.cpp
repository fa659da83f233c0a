/*
 * Rebuilds the ribbon at every call for geometry: two vertices for each point, and two triangles
 * between neighbouring pairs.
 */
#include "platform/graphics/LineRenderer.h"

namespace Platform {

REFLECT(LineRenderer, Renderer) {
    FIELD(Points);
    FIELD(WorldSpace);
    FIELD(Loop);
    FIELD(Width);
    FIELD(Tint);
    FIELD(Facing);
}

const Mesh* LineRenderer::Geometry(const Vec3& eye) {
    const int count = static_cast<int>(Points.size());
    if (count < 2)
        return nullptr;
    // The points are left as they are and the eye is brought into their space, which matches what
    // Placement returns.
    const Vec3 localEye = WorldSpace ? eye : GetTransform().InverseTransformPoint(eye);
    // With four points, a loop takes -1 as 3 and 4 as 0. An open line clamps instead, so that an
    // end takes its direction from its one neighbour.
    const auto point = [&](int i) { return Points[Loop ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    // A loop repeats its first point as a last pair, which closes it.
    const int last = Loop ? count : count - 1;
    const uint32_t color = Tint.Packed();

    MeshData& ribbon = m_ribbon->Edit();
    ribbon.Clear();
    for (int i = 0; i <= last; ++i) {
        const Vec3 facing = Math::Normalized(Facing.value_or(localEye - point(i)));
        const Vec3 side = Math::Normalized(Math::Cross(facing, point(i + 1) - point(i - 1))) * (0.5f * Width);
        const float along = static_cast<float>(i) / static_cast<float>(last);
        const auto left = static_cast<uint32_t>(ribbon.Vertices.size());
        ribbon.Vertices.push_back({point(i) - side, facing, {along, 0.0f}, color});
        ribbon.Vertices.push_back({point(i) + side, facing, {along, 1.0f}, color});
        if (i > 0)
            ribbon.Indices.insert(ribbon.Indices.end(), {left - 2, left, left + 1, left - 2, left + 1, left - 1});
    }
    return m_ribbon.Get();
}

} // namespace Platform

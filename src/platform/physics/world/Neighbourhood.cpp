#include "platform/physics/world/Neighbourhood.h"

#include "platform/physics/world/SolidIndex.h"

namespace Platform {

namespace {

constexpr size_t UsualPieceLimit = 256;
constexpr float Padding = 0.3f;
constexpr float LookAhead = 5.0f;

} // namespace

Neighbourhood::Neighbourhood() {
    m_pieces.reserve(UsualPieceLimit);
}

void Neighbourhood::Forget() {
    m_pieces.clear();
    m_covered = {};
    m_gatheredAt = {};
    m_revision = 0;
}

void Neighbourhood::Cover(const SolidIndex& index, const Aabb& box) {
    if (m_revision == index.StaticRevision() && m_covered.Contains(box))
        return;

    // The faster it has been going, the farther it has come since the last time, and the farther it looks ahead.
    const Vec3 travelled = box.Center() - m_gatheredAt;
    m_covered = box.Swept(Math::ClampLength(2.0f * travelled, LookAhead)).Padded(Padding);
    m_gatheredAt = box.Center();
    m_revision = index.StaticRevision();

    m_pieces.clear();
    index.ForEachStaticIn(m_covered, [&](const Solid& solid) {
        if (solid.Convex)
            m_pieces.push_back({solid.Box, &solid, nullptr});
        else
            solid.Triangles->ForEachIn(m_covered,
                                       [&](const Triangle& face) { m_pieces.push_back({face.Box(), &solid, &face}); });
    });
}

} // namespace Platform

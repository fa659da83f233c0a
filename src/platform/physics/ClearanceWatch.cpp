/*
 * Answers from the last empty search where it can, and searches again otherwise. AnyWithin
 * remembers the ball it found empty, and IsKnownClear compares later questions with it by distance
 * alone.
 */
#include "platform/physics/ClearanceWatch.h"

#include "platform/physics/world/PhysicsWorld.h"

#include <array>

namespace Platform {

bool ClearanceWatch::IsKnownClear(const SolidIndex& index, Vec3 centre, float radius, LayerMask layers) const {
    // With radius 1 and Margin 2 the clear ball has radius 3, so the centre may drift 2 before a
    // new search.
    return m_clearRadius >= 0.0f && &index == m_index && index.StaticRevision() == m_revision && layers == m_layers &&
           Math::Distance(centre, m_clearCentre) + radius <= m_clearRadius;
}

// A ball inside an empty one is empty too, so a step that stays inside the ball searched last needs no search.
bool ClearanceWatch::AnyWithin(Vec3 centre, float radius, LayerMask layers) {
    const SolidIndex& index = PhysicsWorld::Get().SolidsOn(layers);
    const bool watchable = !index.HasMovingOn(layers);
    if (watchable && IsKnownClear(index, centre, radius, layers))
        return false;

    std::array<Ref<Collider>, 1> found;
    m_clearRadius = -1.0f;
    // When the margin holds something, this call and the next nine (NearSteps 10) search just the
    // ball itself.
    if (watchable && m_nearSteps <= 0) {
        if (Physics::OverlapSphere(centre, radius + Margin, layers, found) == 0) {
            m_index = &index;
            m_revision = index.StaticRevision();
            m_layers = layers;
            m_clearCentre = centre;
            m_clearRadius = radius + Margin;
            return false;
        }
        m_nearSteps = NearSteps;
    }
    --m_nearSteps;
    return Physics::OverlapSphere(centre, radius, layers, found) > 0;
}

} // namespace Platform

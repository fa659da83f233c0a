// Tells step after step whether anything of some layers reaches into a ball round a point that moves a little each
// step, as the middle of a body does. A search that finds nothing looks a margin further than asked, and as long as
// the ball stays inside the one searched, the static colliders stay as they were and nothing on those layers moves,
// the answer is the same without a search. Keep one watch for each thing that asks.
#pragma once

#include "platform/physics/Physics.h"

namespace Platform {

class SolidIndex;

class ClearanceWatch {
public:
    /// What Physics::OverlapSphere would say: whether a collider of those layers reaches into the ball.
    bool AnyWithin(Vec3 centre, float radius, LayerMask layers);

    float Margin = 2.0f; ///< Metres looked beyond the ball when nothing is near.
    /// Steps that ask only about the ball itself once the margin holds something, before it is looked at again.
    int NearSteps = 10;

private:
    bool IsKnownClear(const SolidIndex& index, Vec3 centre, float radius, LayerMask layers) const;

    const SolidIndex* m_index = nullptr;
    uint32_t m_revision = 0;
    LayerMask m_layers;
    Vec3 m_clearCentre;
    float m_clearRadius = -1.0f; ///< Nothing reaches within this of the centre; negative when that is not known.
    int m_nearSteps = 0;         ///< Left before the margin is looked at again.
};

} // namespace Platform

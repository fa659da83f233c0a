// Points at which the scene's light is sampled for moving objects, as data. The renderer lights with the sun and the
// ambient colour alone, so it reads none of them; rebuilding their tetrahedra only counts the requests.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

class LightProbeGroup final : public Component {
public:
    std::vector<Vec3> ProbePositions; ///< In the object's space.
};

namespace LightProbes {

/// Asks for the tetrahedra between all groups' probes to be built again, as after probes were added or removed.
void TetrahedralizeAsync();
/// How many times that was asked in this run.
int TetrahedralizeRequests();

} // namespace LightProbes
} // namespace Platform

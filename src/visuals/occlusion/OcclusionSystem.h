// The point of view for a track's precomputed occlusion. None of the circuits has any, so none holds this system.
#pragma once

#include "core/foundation/Singleton.h"

namespace Orvo::Velmora {

class OcclusionSystem final : public Singleton<OcclusionSystem> {
public:
    Ref<Transform> Target;
};

} // namespace Orvo::Velmora

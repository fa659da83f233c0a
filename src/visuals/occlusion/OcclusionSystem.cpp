#include "visuals/occlusion/OcclusionSystem.h"

namespace Orvo::Velmora {

REFLECT(OcclusionSystem, Singleton<OcclusionSystem>) {
    FIELD(Target);
}

} // namespace Orvo::Velmora

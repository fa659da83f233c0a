// Casts rays of unlimited length along several directions in turn, and stops at the first that hits.
#pragma once

#include "core/Namespaces.h"
#include "platform/physics/Physics.h"

namespace Orvo::Utils::RaycastUtils {

/// Metres. With `adjust` a ray starts this far back, and so also meets a surface just behind the position.
inline constexpr float RAYCAST_TOLERANCE = 5.0f;

/// Puts the ray's nearest hit in the first of the results; without room for it, nothing is hit.
bool RayCastLayerNonAlloc(LayerMask layerMask, Vec3 position, std::span<const Vec3> directions,
                          std::span<RayHit> results, bool adjust);
/// Also draws each ray, for debugging.
bool RayCastLayer(std::string_view layerName, Vec3 position, std::span<const Vec3> directions, RayHit& hitInfo,
                  bool adjust);

} // namespace Orvo::Utils::RaycastUtils

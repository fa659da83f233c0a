#include "core/util/RaycastUtils.h"

#include "platform/graphics/DebugDraw.h"

namespace Orvo::Utils::RaycastUtils {
namespace {

constexpr float DebugRaySeconds = 0.1f;

Ray RayAlong(Vec3 position, Vec3 direction, bool adjust) {
    return {adjust ? position - direction * RAYCAST_TOLERANCE : position, direction};
}

} // namespace

bool RayCastLayerNonAlloc(LayerMask layerMask, Vec3 position, std::span<const Vec3> directions,
                          std::span<RayHit> results, bool adjust) {
    if (results.empty())
        return false;
    for (const Vec3& direction : directions) {
        if (const std::optional<RayHit> hit =
                Physics::Raycast(RayAlong(position, direction, adjust), Math::Infinity, layerMask)) {
            results.front() = *hit;
            return true;
        }
    }
    return false;
}

bool RayCastLayer(std::string_view layerName, Vec3 position, std::span<const Vec3> directions, RayHit& hitInfo,
                  bool adjust) {
    const LayerMask mask = Layers::Mask(layerName);
    for (size_t i = 0; i < directions.size(); ++i) {
        const Ray ray = RayAlong(position, directions[i], adjust);
        DebugDraw::Line(ray.Origin, ray.Origin + directions[i], i % 2 == 0 ? Color::Magenta : Color::Cyan,
                        DebugRaySeconds);
        if (const std::optional<RayHit> hit = Physics::Raycast(ray, Math::Infinity, mask)) {
            hitInfo = *hit;
            return true;
        }
    }
    hitInfo = {};
    return false;
}

} // namespace Orvo::Utils::RaycastUtils

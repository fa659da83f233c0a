// Casts a handful of short rays that lie close together, step after step. It remembers the static geometry around
// them, so most casts search no tree at all. Keep one batch for each thing that feels its way.
#pragma once

#include "platform/physics/Physics.h"
#include "platform/physics/world/Neighbourhood.h"

namespace Platform {

struct RayQuery {
    Vec3 Origin;
    Vec3 Direction;      ///< Of unit length.
    float Length = 0.0f; ///< Finite.
};

class RayBatch {
public:
    /// Gives each ray the result that Physics::Raycast would. There must be as many results as rays.
    void Cast(std::span<const RayQuery> rays, LayerMask layers, std::span<std::optional<RayHit>> results);

private:
    struct Casting;
    /// The nearest hit of a ray so far; a face's is written out at the end of the cast.
    struct Nearest {
        float Distance = 0.0f;
        const Solid* Mesh = nullptr;
        const Triangle* Face = nullptr; ///< None for a convex solid's hit, written out at once.
    };

    Neighbourhood m_near;
    std::vector<Nearest> m_best;
};

} // namespace Platform

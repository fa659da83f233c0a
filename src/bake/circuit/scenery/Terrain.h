// The land from the barriers to the horizon. It shares its inner edge with the roadway, is level with the road there,
// and grows into hills and then mountains, with ever larger triangles, further out.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/circuit/scenery/Delaunay.h"
#include "bake/circuit/scenery/Landscape.h"
#include "bake/circuit/scenery/Scenery.h"
#include "platform/math/Random.h"

namespace Orvo::Bake {

/// A round piece of land that is built on, and so is kept level and free of plants.
struct Site {
    Vec3 Center;
    float Radius = 0.0f;
};

class Terrain {
public:
    Terrain(const Circuit& circuit, const Landscape& landscape, const std::vector<int>& rows, std::vector<Site> sites);

    void AddTo(Scenery& scenery) const;

    /// Metres on the map to the nearest barrier.
    float Remoteness(Vec3 position) const;
    /// Metres on the map to the edge of the nearest site; negative on one.
    float DistanceFromSites(Vec3 position) const;
    bool IsBare(Vec3 position, Vec3 normal) const;

    std::vector<Vec3> Points;
    std::vector<Triangle> Triangles;

private:
    void Scatter(Vec2 center, float size, RandomGenerator& random);
    float HeightAt(Vec3 position) const;
    Color NearColor(Vec3 position) const;
    Color FacetColor(Vec3 center, Vec3 normal) const;

    const Landscape& m_landscape;
    std::vector<Site> m_sites;
    BySide<std::vector<Vec3>> m_barriers; ///< Two closed rings.
    Bounds m_extent;                      ///< Of the barriers.
};

} // namespace Orvo::Bake

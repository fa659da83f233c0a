// Collects a circuit's visible geometry, and cuts it into squares of the map so that the camera can cull it.
#pragma once

#include "bake/tools/MeshBuilder.h"
#include "platform/graphics/Glb.h"
#include "platform/reflect/DataNode.h"

#include <map>

namespace Orvo::Bake {

/// A material of data/materials/circuit.yaml. Banner is the circuit's own.
enum class Finish { Asphalt, Grass, Gravel, Land, Paint, Foliage, Rail, Adverts, Boards, Crowd, Glass, Banner };

/// Decides the size of the squares, how far they are seen and whether they cast shadows.
enum class Tier {
    Ground,
    Barriers,
    Marks, ///< Kerbs and paint.
    Terrain,
    Structures,
    Details,
    Woods,       ///< Plants that are only ever seen from afar.
    FinePlants,  ///< Plants by the road: these from near,
    RoughPlants, ///< and these in their place from further off.
};

class Scenery {
public:
    MeshData& MeshAt(Tier tier, Finish finish, Vec3 position);
    /// For something that stands at the origin of its placement.
    MeshBuilder Build(Tier tier, Finish finish, const Mat4& placement, Color paint = Color::White);

    std::vector<NamedMesh> Meshes() const;
    /// For each mesh of Meshes(), whether it is of buildings, which nothing is seen through.
    std::vector<bool> Solid() const;
    /// The scene objects that draw them, given the addresses of their model file and of the banner's material, and
    /// the object that hides those out of sight with the occlusion data at that address. Its renderer table lists the
    /// meshes in the order of Meshes().
    DataNode Describe(const std::string& model, const std::string& banner, const std::string& occlusion) const;

private:
    struct Square {
        std::string Name() const;
        auto operator<=>(const Square&) const = default;

        Bake::Tier Tier;
        int X, Z;
    };

    DataNode DescribeLevels(const Square& fine) const;

    std::map<Square, std::map<Finish, MeshData>> m_squares;
};

} // namespace Orvo::Bake

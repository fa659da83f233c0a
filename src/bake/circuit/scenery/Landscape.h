// The country around a circuit: a file of data/landscapes/. Lengths are metres.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Color.h"

namespace Orvo::Bake {

enum class PlantShape { Broadleaf, Conifer, Cypress, Parasol, Bush, Boulder };

struct Plant {
    PlantShape Shape = PlantShape::Broadleaf;
    float Share = 1.0f;          ///< Against the other plants' shares.
    Vec2 Height{8.0f, 14.0f};    ///< From, to.
    std::array<Color, 2> Colors; ///< Each plant takes a mix of the two.
};

struct Landscape {
    /// The colour of open ground, which drifts between the two of Grass.
    Color GrassAt(Vec3 position) const;
    /// From 0 in the open to 1 in a wood.
    float WoodAt(Vec3 position) const;

    std::string Sky; ///< The address of a template with the sun and the environment.

    Color Asphalt;
    Color Gravel;
    std::array<Color, 2> Grass;
    std::array<Color, 2> Kerb; ///< Its stripes.
    Color KerbStrip;           ///< The paint behind them.
    Color Accent;              ///< Of roofs, gantries and flags.

    float HillHeight = 20.0f;
    float MountainHeight = 100.0f; ///< Of the skyline.
    std::vector<Color> Fields;     ///< The patchwork of the distance.
    Color Wood;                    ///< Distant woods, and the ground under near ones.
    Color Rock;
    float RockSlope = 0.6f;          ///< Steeper ground is bare.
    float TreeLine = Math::Infinity; ///< Above the circuit; so is everything higher.
    float SnowLine = Math::Infinity;

    float WoodCover = 0.5f; ///< Roughly the share of the land that is wooded.
    int PlantsPerKm = 500;  ///< Of circuit.
    std::vector<Plant> Plants;
};

/// Noise from 0 to 1 over the map, with features of about the given size and some finer detail.
float MapNoise(Vec3 position, float size);

} // namespace Orvo::Bake

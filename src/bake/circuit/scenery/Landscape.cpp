/*
 * Registers the landscape's data for reflection, and works out grass colour and wood cover from
 * one noise function of the position, so that asking twice about a place gives the same answer.
 */
#include "bake/circuit/scenery/Landscape.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Bake {

REFLECT_ENUM(PlantShape, Broadleaf, Conifer, Cypress, Parasol, Bush, Boulder);

REFLECT(Plant) {
    FIELD(Shape);
    FIELD(Share);
    FIELD(Height);
    FIELD(Colors);
}

REFLECT(Landscape) {
    FIELD(Sky);
    FIELD(Asphalt);
    FIELD(Gravel);
    FIELD(Grass);
    FIELD(Kerb);
    FIELD(KerbStrip);
    FIELD(Accent);
    FIELD(HillHeight);
    FIELD(MountainHeight);
    FIELD(Fields);
    FIELD(Wood);
    FIELD(Rock);
    FIELD(RockSlope);
    FIELD(TreeLine);
    FIELD(SnowLine);
    FIELD(WoodCover);
    FIELD(PlantsPerKm);
    FIELD(Plants);
}

float MapNoise(Vec3 position, float size) {
    // The size also shifts the pattern, so that two uses of the noise do not line up.
    const Vec2 at = Vec2(position.x, position.z) / size + 0.37f * size;
    const float coarse = Math::Noise(at.x, at.y) - 0.5f;
    // The axes change places here, so the fine detail is not a shrunken copy of the coarse
    // pattern.
    const float fine = Math::Noise(2.3f * at.y, 2.3f * at.x) - 0.5f;
    return Math::Clamp01(0.5f + 1.3f * coarse + 0.55f * fine);
}

Color Landscape::GrassAt(Vec3 position) const {
    return Math::Lerp(Grass[0], Grass[1], MapNoise(position, 70.0f));
}

float Landscape::WoodAt(Vec3 position) const {
    // More cover lowers the threshold. A cover of 0.25 puts it at 0.65, so noise from 0.6 to 0.7
    // fades from open land to wood.
    const float edge = Math::Lerp(0.8f, 0.2f, WoodCover);
    return Math::InverseLerp(edge - 0.05f, edge + 0.05f, MapNoise(position, 190.0f));
}

} // namespace Orvo::Bake

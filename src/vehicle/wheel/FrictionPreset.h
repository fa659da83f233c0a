// How much grip a tyre has on a surface at each slip: Pacejka's magic formula, sampled once for each surface.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Curve.h"

#include <string>

namespace Korrin::Rollvane {

enum class FrictionPresetEnum {
    TarmacDry,
    TarmacWet,
    Gravel,
    Grass,
    Sand,
    Snow,
    Ice,
    Generic,
    Tracks,
    Arcade,
    Gravel2,
    Grass2,
};

class FrictionPreset {
public:
    FrictionPreset(std::string name, Vec4 BCDE);

    /// The built-in presets, in the order of FrictionPresetEnum.
    static const std::vector<FrictionPreset>& FrictionPresetList();
    static float GetFrictionValue(float x, Vec4 BCDE);
    static Platform::Curve GenerateFrictionCurve(Vec4 BCDE);

    /// Grip, as a share of the load, over the absolute slip from 0 to 1.
    const Platform::Curve& Curve() const { return curve; }

    std::string name;
    Vec4 BCDE; ///< Stiffness, shape, peak, curvature.

private:
    Platform::Curve curve;
};

} // namespace Korrin::Rollvane

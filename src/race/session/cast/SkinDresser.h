// What the game mode asks of the model that it spawns for a competitor's bike or rider: to wear his livery or his
// skin. The customizator on the model's root implements it; the swap of materials and the bake of the number and the
// sponsors over them are the visuals' business.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"
#include "platform/scene/Step.h"

#include <vector>

namespace Platform {
class Renderer;
}

namespace Orvo::VKZ {

class VKZDBBikeLivery;
class VKZDBRiderSkin;

/// Of the detail of a model seen close up, what shows of a rival's, seen from a few metres off at the closest.
constexpr float RivalDetail = 0.5f;

template<class TDBSkin>
class SkinDresser {
public:
    virtual ~SkinDresser() = default;

    /// Ends once the skin is on. The decals follow over the next frames, while the grid fills, in that part of the
    /// detail of the skin's own textures.
    virtual Step<> Dress(Asset<TDBSkin> skin, std::vector<Ref<Renderer>> renderers, float detail) = 0;
};

using BikeDresser = SkinDresser<VKZDBBikeLivery>;
using RiderDresser = SkinDresser<VKZDBRiderSkin>;

} // namespace Orvo::VKZ

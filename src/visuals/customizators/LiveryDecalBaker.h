// Throws a rider's decals, his number and his sponsors' stickers, onto the model that wears his livery. Once the
// skin has been put on, the livery's texture is baked anew with each of the skin's decals over it, thrown by the
// model's projector of the decal's name, and the renderers that wore the livery wear the baked texture instead. A
// projector that the skin gives no picture throws nothing.
//
// The bake takes a few frames and runs by itself; the model wears its plain livery until it is done, and the plain
// livery's copy on the device is let go of after. Where nothing draws, nothing is baked.
#pragma once

#include "db/BikeRecords.h"
#include "visuals/customizators/BaseProjectorCustomizator.h"

namespace Orvo::VKZ {

class LiveryDecalBaker final : public BaseProjectorCustomizator {
public:
    void OnLoaded() override;

    /// Starts baking the skin's decals onto the renderers, which wear the skin's material, into a texture of the
    /// livery's size times the scale. A bake in progress is dropped for the new one; without decals, nothing changes.
    void Bake(Asset<VKZDBSkin> skin, std::vector<Ref<Renderer>> renderers, float scale = 1.0f);
    /// Whether no bake is waiting or in progress.
    bool IsIdle() const { return !Loading.IsRunning() && GetState() != CustomizationState::InProgress; }

    Asset<Texture> Mask;                     ///< Red where the livery is painted: the plain swatches take no decal.
    std::string AlbedoProperty = "_BaseMap"; ///< The livery's texture on its material.

protected:
    void UninitCustomization() override;
    Step<> DoCustomization() override;
    std::vector<Customizable*> GetCustomizables() override;
    ObjectId GetProjectorsSet() override;
    void SetupProjectors(const std::vector<Ref<CustomizatorProjector>>& projectors) override;

private:
    struct Picture {
        Asset<Texture> Texture;
        Platform::Color Color;
    };

    Step<> LoadAndBake(Asset<VKZDBSkin> skin, std::vector<Ref<Renderer>> renderers, float scale);
    /// Makes the livery the part to bake, from the renderers that wear the skin's material. False if none does.
    bool Prepare(const std::vector<Ref<Renderer>>& renderers, float scale);

    Customizable Livery;
    bool HasLivery = false;
    std::map<std::string, Picture, std::less<>> Pictures; ///< By the projector's name, for the bake at hand.
    StepHandle Loading;
};

} // namespace Orvo::VKZ

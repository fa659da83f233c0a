// Dresses a spawned model in a skin of the database: each material that one of the skin's pairs names gives way to the
// pair's second. Whoever spawns the model calls Init and awaits ApplyCustomization, or awaits Dress.
#pragma once

#include "content/assets/AddressablesHelper.h"
#include "db/BikeRecords.h"
#include "db/RiderRecords.h"
#include "platform/graphics/Renderer.h"
#include "race/session/cast/SkinDresser.h"

#include <map>

namespace Orvo::VKZ {

template<class TDBSkin>
class Customizator : public Component, public SkinDresser<TDBSkin> {
public:
    REFLECT_INSIDE(Customizator, Component) {
        FIELD(Skin);
        FIELD(Renderers);
    }

    void OnDestroy() override;

    void Init(Asset<TDBSkin> inSkin, std::vector<Ref<Renderer>> inRenderers);
    /// Loads the skin's materials and swaps them in. Without a skin it changes nothing.
    Step<> ApplyCustomization();
    /// Init and ApplyCustomization, and then the bake of the skin's decals by the model's decal baker, if it has one.
    Step<> Dress(Asset<TDBSkin> skin, std::vector<Ref<Renderer>> renderers, float detail) override;
    /// Puts back what the last apply replaced, and ends at once.
    Step<> ResetCustomization();
    bool IsCustomizationComplete() const { return _IsCustomizationComplete; }

    /// Holds every material that was loaded, until the component is destroyed.
    Velmora::AddressablesHelper& AddressablesHelper();

    Asset<TDBSkin> Skin;
    std::vector<Ref<Renderer>> Renderers;

private:
    Step<> LoadSkin();
    void ApplySkin();

    std::optional<Velmora::AddressablesHelper> _AddressablesHelper;
    std::optional<std::map<std::string, Asset<Material>, std::less<>>> SkinMap; ///< By the name that is replaced.
    std::map<ObjectHandle, std::vector<Asset<Material>>> OriginalMaterials;     ///< By renderer.
    bool _IsCustomizationComplete = false;
};

extern template class Customizator<VKZDBBikeLivery>;
extern template class Customizator<VKZDBRiderSkin>;

class BikeCustomizator final : public Customizator<VKZDBBikeLivery> {};
class RiderCustomizator final : public Customizator<VKZDBRiderSkin> {};

} // namespace Orvo::VKZ

/*
 * Swaps the materials that a model's renderers wear for the ones a skin pairs them with, and can
 * put the earlier ones back. LoadSkin turns the skin's pairs into SkinMap, keyed by the asset name
 * of each pair's first material; ApplySkin then looks the renderers' materials up in it and saves
 * the lists it replaces in OriginalMaterials. Loading waits across frames, so ApplySkin must run
 * after LoadSkin has ended, as ApplyCustomization does.
 */
#include "visuals/customizators/Customizator.h"

#include "visuals/customizators/LiveryDecalBaker.h"
#include "visuals/customizators/MaterialSwap.h"

namespace Orvo::VKZ {

REFLECT(BikeCustomizator, Customizator<VKZDBBikeLivery>) {}
REFLECT(RiderCustomizator, Customizator<VKZDBRiderSkin>) {}

namespace {

struct MaterialRequest {
    Asset<Material> Result;
    bool IsLoaded = false;
};

/// Shared, because the answer may come after the step that asked has been stopped.
std::shared_ptr<MaterialRequest> Request(AddressablesHelper& helper, Object& owner, const AssetReference& reference) {
    const auto request = std::make_shared<MaterialRequest>();
    const auto store = [request](const AssetReference& loaded) { *request = {loaded.GetAsset<Material>(), true}; };
    // A refused load counts as answered with no material. Otherwise the wait in LoadSkin would not
    // end.
    if (!helper.LoadMaterial(reference, {&owner, store}))
        request->IsLoaded = true;
    return request;
}

} // namespace

template<class TDBSkin>
void Customizator<TDBSkin>::OnDestroy() {
    SkinMap.reset();
    _AddressablesHelper.reset();
}

template<class TDBSkin>
void Customizator<TDBSkin>::Init(Asset<TDBSkin> inSkin, std::vector<Ref<Renderer>> inRenderers) {
    Skin = std::move(inSkin);
    Renderers = std::move(inRenderers);
}

template<class TDBSkin>
AddressablesHelper& Customizator<TDBSkin>::AddressablesHelper() {
    return _AddressablesHelper ? *_AddressablesHelper : _AddressablesHelper.emplace();
}

template<class TDBSkin>
Step<> Customizator<TDBSkin>::ApplyCustomization() {
    co_await LoadSkin();
    ApplySkin();
    _IsCustomizationComplete = true;
}

template<class TDBSkin>
Step<> Customizator<TDBSkin>::Dress(Asset<TDBSkin> skin, std::vector<Ref<Renderer>> renderers, float detail) {
    Init(skin, renderers);
    co_await ApplyCustomization();
    // The bake follows the swap because the baker takes its livery from the first material the
    // renderers wear by then. Bake is not awaited, so Dress can end before the decals show.
    if (const Ref<LiveryDecalBaker> decals = GetComponent<LiveryDecalBaker>())
        decals->Bake(std::move(skin), std::move(renderers), detail);
}

template<class TDBSkin>
Step<> Customizator<TDBSkin>::ResetCustomization() {
    for (const Ref<Renderer>& renderer : Renderers) {
        if (!renderer)
            continue;
        // Taking the entry out of the map makes a second reset harmless: it finds nothing and
        // leaves the renderer as it is.
        if (auto original = OriginalMaterials.extract(renderer->Identity()))
            renderer->Materials = std::move(original.mapped());
    }
    _IsCustomizationComplete = false;
    co_return;
}

template<class TDBSkin>
Step<> Customizator<TDBSkin>::LoadSkin() {
    // A model that is kept for a rider without a skin must not wear the last rider's.
    SkinMap.reset();
    // The loop keeps to this skin even if Init sets another during a wait.
    const Asset<TDBSkin> skin = Skin;
    if (!skin)
        co_return;

    // Filled aside and moved in at the end, so SkinMap is either unset or holds the whole skin,
    // also when the step stops halfway.
    typename decltype(SkinMap)::value_type loaded;
    for (const auto& pair : skin->RemappedMaterials) {
        const auto first = Request(AddressablesHelper(), *this, pair.First);
        const auto second = Request(AddressablesHelper(), *this, pair.Second);
        co_await WaitUntil([&] { return (first->IsLoaded && second->IsLoaded) || !IsAlive(); });
        if (!IsAlive())
            co_return;
        if (first->Result && second->Result)
            loaded.emplace(first->Result->AssetName(), second->Result);
        else
            Log::Warning("Skin Loading, null materials mapping");
    }
    SkinMap = std::move(loaded);
}

template<class TDBSkin>
void Customizator<TDBSkin>::ApplySkin() {
    if (!SkinMap)
        return;

    const auto replacementFor = [&](std::string_view baseName) {
        const auto found = SkinMap->find(baseName);
        return found == SkinMap->end() ? std::nullopt : std::optional(found->second);
    };
    OriginalMaterials.clear();
    for (const Ref<Renderer>& renderer : Renderers) {
        // Copied before the swap, and kept only if SwapMaterials reports a change. For a renderer
        // listed twice, emplace keeps the list saved first.
        std::vector<Asset<Material>> earlier = renderer->Materials;
        if (SwapMaterials(*renderer, replacementFor))
            OriginalMaterials.emplace(renderer->Identity(), std::move(earlier));
    }
}

// The member bodies are in this file, so a further skin type needs its own line here.
template class Customizator<VKZDBBikeLivery>;
template class Customizator<VKZDBRiderSkin>;

} // namespace Orvo::VKZ

#include "visuals/customizators/LiveryDecalBaker.h"

#include "core/travel/TravelSystem.h"
#include "platform/device/Log.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/LodGroup.h"

namespace Orvo::VKZ {

REFLECT(LiveryDecalBaker, BaseProjectorCustomizator) {
    FIELD(Mask);
    FIELD(AlbedoProperty);
}

namespace {

const ObjectId& DecalSet() {
    static const ObjectId set("Livery");
    return set;
}

} // namespace

void LiveryDecalBaker::OnLoaded() {
    BaseProjectorCustomizator::OnLoaded();
    // Each model bakes with materials of its own: the values of one bake must hold until its frame is drawn, while
    // the other riders' models bake in the same frames.
    for (Asset<Material>* material :
         {&CustomizatorBaseMaterial, &CustomizatorProjectorsAlbedoMaterial, &CustomizatorProjectorsSpecularMaterial})
        if (*material)
            *material = Clone(*material);
}

void LiveryDecalBaker::Bake(Asset<VKZDBSkin> skin, std::vector<Ref<Renderer>> renderers, float scale) {
    Loading.Stop();
    StopCustomization();
    // Nobody would see them, and a headless race holds no baked textures.
    if (!skin || skin->Decals.empty() || !Graphics::SomethingDraws())
        return;
    Loading = StartStep(LoadAndBake(std::move(skin), std::move(renderers), scale));
}

Step<> LiveryDecalBaker::LoadAndBake(Asset<VKZDBSkin> skin, std::vector<Ref<Renderer>> renderers, float scale) {
    Pictures.clear();
    for (const VKZDBSkin::Decal& decal : skin->Decals) {
        // A reference of its own, so that the picture is let go of once it is baked in, not held with the skin.
        const AssetReference picture(decal.Picture.RuntimeKey());
        Asset<Texture> texture = co_await picture.LoadAsset<Texture>();
        if (texture)
            Pictures[decal.Projector] = {std::move(texture), decal.Color};
        else
            Log::Warning("The decal of {0} has no picture {1}", decal.Projector, decal.Picture.RuntimeKey());
    }
    // The frames of a loading screen are not drawn, and a bake in them would come out blank: the grid is spawned
    // behind one, so its bake waits for the circuit to be shown.
    co_await WaitUntil([] {
        const Ref<TravelSystem> travel = TravelSystem::Instance();
        return !travel || travel->IsTravelComplete();
    });
    if (Prepare(renderers, scale))
        StartCustomization();
    else
        Pictures.clear();
}

bool LiveryDecalBaker::Prepare(const std::vector<Ref<Renderer>>& renderers, float scale) {
    std::vector<Ref<MeshRenderer>> wearing;
    Asset<Material> livery;
    for (const Ref<Renderer>& renderer : renderers) {
        const Ref<MeshRenderer> mesh = renderer ? renderer.As<MeshRenderer>() : nullptr;
        if (!mesh || !mesh->Mesh || mesh->Materials.empty())
            continue;
        if (!livery)
            livery = mesh->Materials[0];
        if (mesh->Materials[0] == livery)
            wearing.push_back(mesh);
    }
    HasLivery = livery && livery->Values.GetTexture(AlbedoProperty);
    if (!HasLivery)
        return false;

    // Every level of detail shares the texture: the finest draws it, and the others wear it.
    const Ref<LodGroup> levels = Owner().GetComponent<LodGroup>();
    const auto isFinest = [&](const Ref<MeshRenderer>& mesh) {
        return !levels || levels->Levels.empty() ||
               std::ranges::find(levels->Levels[0].Renderers, Ref<Renderer>(mesh)) != levels->Levels[0].Renderers.end();
    };
    Livery.Meshes.clear();
    Livery.AdditionalMappedMeshes.clear();
    for (const Ref<MeshRenderer>& mesh : wearing)
        if (isFinest(mesh))
            Livery.Meshes.push_back(mesh);
        else
            Livery.AdditionalMappedMeshes.push_back(mesh->Mesh);

    std::vector<Ref<CustomizatorProjector>> projectors;
    for (const Ref<CustomizatorProjector>& projector : Owner().GetComponentsInChildren<CustomizatorProjector>(true))
        projectors.push_back(projector);
    Livery.ProjectorsSets = {{DecalSet(), std::move(projectors)}};
    Livery.MappingMaterialPrototype = livery;
    Livery.GeneratedMaterialPrototype = livery;
    Livery.AlbedoMaterialProperty = AlbedoProperty;
    Livery.Albedo = livery->Values.GetTexture(AlbedoProperty);
    Livery.Mask = Mask;
    Livery.HasSpecularPass = false; // the livery's gloss is in its material, not in a texture
    Livery.TargetScale = scale;
    Mappings.clear();
    return true;
}

Step<> LiveryDecalBaker::DoCustomization() {
    co_await BaseProjectorCustomizator::DoCustomization();
    // Every renderer that wore the plain livery wears the baked one now. The plain one stays with the skin, and is
    // made again on the device should anything draw it.
    Livery.Albedo->LetGoOfDeviceCopy();
}

std::vector<BaseProjectorCustomizator::Customizable*> LiveryDecalBaker::GetCustomizables() {
    if (!HasLivery)
        return {};
    return {&Livery};
}

ObjectId LiveryDecalBaker::GetProjectorsSet() {
    return DecalSet();
}

void LiveryDecalBaker::SetupProjectors(const std::vector<Ref<CustomizatorProjector>>& projectors) {
    for (const Ref<CustomizatorProjector>& projector : projectors) {
        const auto picture = Pictures.find(projector->Owner().Name());
        if (picture == Pictures.end()) {
            projector->SetTextures(nullptr, nullptr);
            continue;
        }
        projector->SetTextures(picture->second.Texture, picture->second.Texture);
        projector->Color = picture->second.Color;
    }
}

void LiveryDecalBaker::UninitCustomization() {
    BaseProjectorCustomizator::UninitCustomization();
    // Baked in, the pictures are of no more use.
    for (const Ref<CustomizatorProjector>& projector : Owner().GetComponentsInChildren<CustomizatorProjector>(true))
        projector->SetTextures(nullptr, nullptr);
    Pictures.clear();
}

} // namespace Orvo::VKZ

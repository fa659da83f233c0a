/*
 * Bakes projected images into a model's albedo and specular textures, and puts materials made from
 * them on its renderers. A run sets up a camera and the projectors of the chosen set, then draws
 * each customizable's meshes into render textures, batch by batch. The resulting materials go into
 * Mappings, from which the base class swaps them in. The passes share one camera and reuse the
 * same drawing materials, so they run strictly one after another, a frame for each draw. Camera
 * and resolved projectors last for one run; the baked textures outlive it.
 */
#include "visuals/customizators/BaseProjectorCustomizator.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/RenderContext.h"

#include <fmt/format.h>

namespace Orvo::Velmora {

REFLECT(BaseProjectorCustomizator::ProjectorSet) {
    FIELD(Id);
    FIELD(Projectors);
}
REFLECT(BaseProjectorCustomizator::Customizable) {
    FIELD(Meshes);
    FIELD(AdditionalMappedMeshes);
    FIELD(MappingMaterialPrototype);
    FIELD(GeneratedMaterialPrototype);
    FIELD(AlbedoMaterialProperty);
    FIELD(SpecularMaterialProperty);
    FIELD(NormalMaterialProperty);
    FIELD(Albedo);
    FIELD(Specular);
    FIELD(Normal);
    FIELD(Mask);
    FIELD(ProjectorsSets);
    FIELD(HasAlbedoPass);
    FIELD(HasSpecularPass);
    FIELD(TargetScale);
}
REFLECT(BaseProjectorCustomizator, BaseMaterialCustomizator) {
    FIELD(CustomizationLayer);
    FIELD(CustomizatorBaseMaterial);
    FIELD(CustomizatorProjectorsAlbedoMaterial);
    FIELD(CustomizatorProjectorsSpecularMaterial);
    FIELD(TintColor1);
    FIELD(TintColor2);
    FIELD(TintColor3);
    FIELD(SkipProjectionPass);
    FIELD(BackgroundColor);
    FIELD(ProjectorMaxBatchSize);
    FIELD(DynamicMaterial);
    FIELD(DynamicAlbedoRenderTexture);
    FIELD(DynamicSpecularRenderTexture);
}

namespace {

const ShaderId BaseTextureId{"_BaseTexture"}, TintColor1Id{"_TintColor1"}, TintColor2Id{"_TintColor2"},
    TintColor3Id{"_TintColor3"}, MaskTextureId{"_MaskTexture"}, BatchSizeId{"_BatchSize"}, AlphaMaskId{"ALPHA_MASK"},
    SpecGlossMapId{"_SPECGLOSSMAP"}, NormalMapId{"_NORMALMAP"};

/// "_ProjectorVP0" and the like, made once for each slot.
struct SlotNames {
    ShaderId VP, Albedo, Specular, Position, Region, Color;
};
const SlotNames& Slot(int i) {
    // The list grows up to the slot asked for, which may move its elements, so a returned
    // reference holds only until a call asks for a new, higher slot.
    static std::vector<SlotNames> names;
    while (static_cast<int>(names.size()) <= i) {
        const size_t n = names.size();
        names.push_back({fmt::format("_ProjectorVP{}", n), fmt::format("_ProjectorAlbedo{}", n),
                         fmt::format("_ProjectorSpecular{}", n), fmt::format("_ProjectorWSPosition{}", n),
                         fmt::format("_ProjectorRegion{}", n), fmt::format("_ProjectorColor{}", n)});
    }
    return names[static_cast<size_t>(i)];
}

/// A target of the source's size times the scale, kept from the last bake if it has that size.
void FitTarget(Asset<RenderTexture>& target, const Asset<Texture>& source, float scale) {
    // A source of 1024 by 512 at a scale of 0.5 gives 512 by 256. A negative or NaN scale counts
    // as 0, and no side falls below 1; without a source the target is 1 by 1.
    const Vec2i size =
        source ? glm::max(Vec2i(glm::round(Vec2(source->Size()) * std::fmax(scale, 0.0f))), Vec2i(1)) : Vec2i(1);
    // A kept target still holds the last bake, so each pass has to cover that first: AlbedoPass
    // has it cleared, SpecularPass copies over it.
    if (!target || target->Size() != size)
        target = MakeAsset<RenderTexture>(RenderTextureDescriptor{.Width = size.x, .Height = size.y});
}

} // namespace

void BaseProjectorCustomizator::OnLoaded() {
    // A negative index becomes layer 0. The camera's culling mask and the queued draws both use
    // LayerIndex, and must agree for anything to appear.
    LayerIndex = std::max(Layers::Find(CustomizationLayer), 0);
}

void BaseProjectorCustomizator::OnDestroy() {
    for (Customizable* customizable : GetCustomizables()) {
        customizable->GeneratedAlbedo = nullptr;
        customizable->GeneratedSpecular = nullptr;
        customizable->GeneratedMaterial = nullptr;
        customizable->ResolvedProjectors.reset();
    }
}

void BaseProjectorCustomizator::InitCustomization() {
    SetupCamera();
    InitProjectors(GetCustomizables(), GetProjectorsSet());
}

void BaseProjectorCustomizator::SetupCamera() {
    // One camera serves a whole run; UninitCustomization resets the pointer, so the next run
    // builds a new one.
    if (UnwrapCamera)
        return;
    // In the model's own scene: a camera of the scene that is active when a race spawns its riders (the loading
    // screen's) would go with it, or never draw.
    UnwrapCameraGo = SceneObject::Create("UnwrapCamera", Ref<SceneObject>(Owner()));
    UnwrapCamera = UnwrapCameraGo->AddComponent<Camera>([&](Camera& camera) {
        // It draws only what it is asked to, for itself alone; between draws it neither clears nor draws.
        camera.Clear = ClearFlags::Nothing;
        camera.Background = BackgroundColor;
        camera.CullingMask = LayerMask::Of(LayerIndex);
        camera.Depth = -1.0f;
        camera.Orthographic = true;
        camera.OrthographicSize = OrtoGraphicSize; // widened for each draw, to hold what it draws
        camera.Near = 0.0f;
        camera.Far = 100.0f;
        camera.RequiresDepthTexture = false;
        camera.AllowHdr = false;
        camera.AllowMsaa = false;
        camera.RenderShadows = false;
    });
}

void BaseProjectorCustomizator::InitProjectors(std::vector<Customizable*> customizables, ObjectId projectorSetId) {
    // Without a valid id nothing is resolved here, and the run still goes on to make its
    // materials.
    if (projectorSetId.IsInvalid())
        return;
    for (Customizable* customizable : customizables) {
        // The assignment below copies the set's list. ValidateProjectors and UninitProjectors can
        // then thin out and empty the copy, while ProjectorsSets stays whole for the next run.
        const auto set = std::ranges::find(customizable->ProjectorsSets, projectorSetId, &ProjectorSet::Id);
        if (set == customizable->ProjectorsSets.end())
            Log::Info("Cannot get projectors for id {0}", projectorSetId.GetName());
        else
            customizable->ResolvedProjectors = set->Projectors;
    }
}

void BaseProjectorCustomizator::UninitProjectors() {
    for (Customizable* customizable : GetCustomizables())
        if (customizable->ResolvedProjectors)
            customizable->ResolvedProjectors->clear();
}

// SetBatch uses each resolved projector unchecked, so this has to run before the passes.
void BaseProjectorCustomizator::ValidateProjectors(std::vector<Customizable*> customizables) {
    for (Customizable* customizable : customizables)
        if (customizable->ResolvedProjectors)
            std::erase_if(*customizable->ResolvedProjectors, [](const Ref<CustomizatorProjector>& projector) {
                return !projector || !projector->IsValid() || !projector->IsEnabled();
            });
}

// Also reached when a run is stopped halfway. The target is detached before the camera goes, since
// the baked texture stays in use by the generated material.
void BaseProjectorCustomizator::UninitCustomization() {
    UninitProjectors();
    if (UnwrapCameraGo) {
        UnwrapCamera->TargetTexture = nullptr;
        UnwrapCameraGo->DestroyNow();
    }
    UnwrapCameraGo = nullptr;
    UnwrapCamera = nullptr;
}

Step<> BaseProjectorCustomizator::DoCustomization() {
    co_await DoProjectorsCustomization();
}

Step<> BaseProjectorCustomizator::DoProjectorsCustomization() {
    // A camera draws what is queued for it from the frame after it was enabled on.
    co_await NextFrame();
    const std::vector<Customizable*> customizables = GetCustomizables();
    // One projector may serve several customizables; here it is listed once, so that it is set up
    // and updated once.
    std::vector<Ref<CustomizatorProjector>> unique;
    for (const Customizable* customizable : customizables)
        if (customizable->ResolvedProjectors)
            for (const Ref<CustomizatorProjector>& projector : *customizable->ResolvedProjectors)
                if (std::ranges::find(unique, projector) == unique.end())
                    unique.push_back(projector);
    SetupProjectors(unique);
    // Comes after the setup, so that each projector is judged in the state the setup leaves it in.
    // It thins out the customizables' lists but not this one, which may still hold nulls; hence
    // the check in the loop below.
    ValidateProjectors(customizables);
    for (const Ref<CustomizatorProjector>& projector : unique)
        if (projector)
            projector->UpdateMatrix();

    // If the pass is skipped, GenerateMaterial falls back on the source textures.
    if (!SkipProjectionPass) {
        for (Customizable* customizable : customizables) {
            if (customizable->HasAlbedoPass) {
                FitTarget(customizable->GeneratedAlbedo, customizable->Albedo, customizable->TargetScale);
                co_await AlbedoPass(*customizable);
            }
            if (customizable->HasSpecularPass) {
                FitTarget(customizable->GeneratedSpecular, customizable->Specular, customizable->TargetScale);
                co_await SpecularPass(*customizable);
            }
        }
    }
    // Waits until the passes are over, since the materials take the baked textures.
    // GenerateMaterial goes before AddMaterialMapping, which stores the material just made.
    for (Customizable* customizable : customizables) {
        GenerateMaterial(*customizable);
        AddMaterialMapping(*customizable);
    }
    co_await DoMaterialsCustomization();
}

Step<> BaseProjectorCustomizator::Draw(const Customizable& customizable, Asset<Material> material) {
    std::vector<std::pair<Asset<Platform::Mesh>, Mat4>> meshes;
    for (const Ref<MeshRenderer>& part : customizable.Meshes)
        if (part && part->Mesh)
            meshes.emplace_back(part->Mesh, part->GetTransform().LocalToWorld());
    co_await Draw(std::move(meshes), std::move(material));
}

Step<> BaseProjectorCustomizator::Draw(std::vector<std::pair<Asset<Platform::Mesh>, Mat4>> meshes,
                                       Asset<Material> material) {
    if (!UnwrapCamera || meshes.empty())
        co_return;
    std::optional<Bounds> around;
    for (const auto& [mesh, placement] : meshes) {
        Graphics::DrawInstanced(mesh, material, std::span(&placement, 1), {},
                                {.Layer = LayerIndex, .OnlyFor = UnwrapCamera});
        const Bounds bounds = mesh->LocalBounds().Transformed(placement);
        around ? around->Encapsulate(bounds) : void(around = bounds);
    }
    // The unwrap puts each vertex where it goes by itself; the camera only has to hold the meshes in view, so that
    // nothing drawn for it is culled.
    const float reach = Math::Length(around->Extents) + 1.0f;
    // The reach is the radius of a sphere around the bounds, plus 1. Extents of (3, 0, 4) give 5 +
    // 1 = 6: the camera stands 6 behind the centre, sees 6 up and down, and looks 12 deep, past
    // the far side of the sphere.
    UnwrapCamera->GetTransform().SetPose(around->Center - Math::Forward * reach, Math::Identity);
    UnwrapCamera->OrthographicSize = reach;
    UnwrapCamera->Far = 2.0f * reach;
    co_await NextFrame(); // drawn at the end of the frame in which it was asked
    // Until the next draw it draws nothing, and keeps what it drew.
    if (UnwrapCamera)
        UnwrapCamera->Clear = ClearFlags::Nothing;
}

int BaseProjectorCustomizator::SetBatch(Material& material, const Customizable& customizable, int next, int count,
                                        bool withSpecular) {
    // Ten projectors with a limit of 4 make batches of 4, 4 and 2. A limit below 1 counts as 1, so
    // that the callers' loops move on with each batch.
    const int size = std::min(count, std::max(ProjectorMaxBatchSize, 1));
    for (int i = 0; i < size; ++i) {
        const CustomizatorProjector& projector = *(*customizable.ResolvedProjectors)[static_cast<size_t>(next + i)];
        const SlotNames& slot = Slot(i);
        material.Values.SetMatrix(slot.VP, projector.GetVPMatrix());
        material.Values.SetTexture(slot.Albedo, projector.GetAlbedoTexture());
        if (withSpecular)
            material.Values.SetTexture(slot.Specular, projector.GetSpecularTexture());
        material.Values.SetVector(slot.Position, Vec4(projector.GetTransform().Position(), 0.0f));
        material.Values.SetVector(slot.Region, projector.GetRegion());
        if (!withSpecular)
            material.Values.SetColor(slot.Color, projector.Color);
    }
    // Slots beyond this size keep what an earlier, larger batch put there; the number tells how
    // many are current.
    material.Values.SetFloat(BatchSizeId, static_cast<float>(size));
    material.Values.SetTexture(MaskTextureId, customizable.Mask);
    return size;
}

Step<> BaseProjectorCustomizator::AlbedoPass(Customizable& customizable) {
    UnwrapCamera->TargetTexture = customizable.GeneratedAlbedo;
    // Holds for the first draw alone, as Draw then sets Clear to Nothing. The base goes onto a
    // cleared target, and the projectors' batches build up on top of it.
    UnwrapCamera->Clear = ClearFlags::SolidColor;
    UnwrapCamera->Background = BackgroundColor;
    if (CustomizatorBaseMaterial) {
        Material& base = *CustomizatorBaseMaterial;
        base.Values.SetTexture(BaseTextureId, customizable.Albedo);
        base.Values.SetColor(TintColor1Id, TintColor1);
        // With the alpha mask keyword on, only the base texture and the first tint are set; the
        // mask and the other tints stay as the material has them.
        if (!base.Keywords.Contains(AlphaMaskId)) {
            base.Values.SetTexture(MaskTextureId, customizable.Mask);
            base.Values.SetColor(TintColor2Id, TintColor2);
            base.Values.SetColor(TintColor3Id, TintColor3);
        }
        co_await Draw(customizable, CustomizatorBaseMaterial);
    }
    int count = customizable.ResolvedProjectors ? static_cast<int>(customizable.ResolvedProjectors->size()) : 0;
    // The sum of next and count stays equal to the number of projectors, which keeps SetBatch
    // inside the list. Each Draw waits for its frame before the next batch overwrites the slots of
    // the same material.
    for (int next = 0; count >= 1 && CustomizatorProjectorsAlbedoMaterial;) {
        const int size = SetBatch(*CustomizatorProjectorsAlbedoMaterial, customizable, next, count, false);
        co_await Draw(customizable, CustomizatorProjectorsAlbedoMaterial);
        next += size;
        count -= size;
    }
}

Step<> BaseProjectorCustomizator::SpecularPass(Customizable& customizable) {
    // The part's own specular first, copied at once; the projectors' batches then draw over it, one a frame.
    CommandBuffer copy("Specular copy");
    copy.Blit(customizable.Specular, customizable.GeneratedSpecular);
    Graphics::Get().Context().Execute(copy);
    UnwrapCamera->TargetTexture = customizable.GeneratedSpecular;
    // A clear would wipe out the copy just made. With no projectors that copy is the whole result,
    // and the pass ends without waiting for a frame.
    UnwrapCamera->Clear = ClearFlags::Nothing;
    int count = customizable.ResolvedProjectors ? static_cast<int>(customizable.ResolvedProjectors->size()) : 0;
    for (int next = 0; count >= 1 && CustomizatorProjectorsSpecularMaterial;) {
        const int size = SetBatch(*CustomizatorProjectorsSpecularMaterial, customizable, next, count, true);
        co_await Draw(customizable, CustomizatorProjectorsSpecularMaterial);
        next += size;
        count -= size;
    }
}

void BaseProjectorCustomizator::GenerateMaterial(Customizable& customizable) {
    if (!customizable.GeneratedMaterialPrototype)
        return;
    // The clone takes the textures and keywords, so that the prototype stays unchanged for other
    // customizables and later runs.
    customizable.GeneratedMaterial = Clone(customizable.GeneratedMaterialPrototype);
    const bool baked = !SkipProjectionPass;
    // The bake is used only if its pass is on, the projection was not skipped and a target exists;
    // otherwise the source texture goes in as it is. Specular follows the same rule.
    const Asset<Texture> albedo = customizable.HasAlbedoPass && baked && customizable.GeneratedAlbedo
                                      ? Asset<Texture>(customizable.GeneratedAlbedo)
                                      : customizable.Albedo;
    const Asset<Texture> specular = customizable.HasSpecularPass && baked && customizable.GeneratedSpecular
                                        ? Asset<Texture>(customizable.GeneratedSpecular)
                                        : customizable.Specular;
    Material& material = *customizable.GeneratedMaterial;
    if (specular)
        material.Keywords.Enable(SpecGlossMapId);
    if (customizable.Normal)
        material.Keywords.Enable(NormalMapId);
    material.Values.SetTexture(customizable.AlbedoMaterialProperty, albedo);
    material.Values.SetTexture(customizable.SpecularMaterialProperty, specular);
    material.Values.SetTexture(customizable.NormalMaterialProperty, customizable.Normal);
}

void BaseProjectorCustomizator::AddMaterialMapping(const Customizable& customizable) {
    std::vector<Asset<Platform::Mesh>> meshes;
    for (const Ref<MeshRenderer>& part : customizable.Meshes)
        if (part)
            meshes.push_back(part->Mesh);
    // These meshes are not drawn into the bake, which goes through Meshes alone, but they are
    // mapped to the same material.
    std::ranges::copy(customizable.AdditionalMappedMeshes, std::back_inserter(meshes));
    for (const Asset<Platform::Mesh>& mesh : meshes) {
        // Mappings lasts from run to run, and the first entry for a mesh counts. An existing entry
        // is therefore extended or updated, since a second one for the same mesh would go unseen.
        const auto mapping = std::ranges::find(Mappings, mesh, &MaterialCustomizationMapping::Mesh);
        if (mapping == Mappings.end()) {
            Mappings.push_back({mesh, {{customizable.MappingMaterialPrototype, customizable.GeneratedMaterial}}});
            continue;
        }
        // Within an entry, a new prototype adds a pair, while a known one has its replacement
        // exchanged for this run's material.
        const auto pair =
            std::ranges::find(mapping->Materials, customizable.MappingMaterialPrototype, &MaterialPair::first);
        if (pair == mapping->Materials.end())
            mapping->Materials.emplace_back(customizable.MappingMaterialPrototype, customizable.GeneratedMaterial);
        else
            pair->second = customizable.GeneratedMaterial;
    }
}

} // namespace Orvo::Velmora

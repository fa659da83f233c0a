// A livery baker: it paints decals onto the parts of a model without touching their meshes. For each part it draws
// the part's meshes unwrapped, at their texture coordinates, into a texture of its own through an off-screen camera:
// first the part's albedo with its tints, then the decal projectors in batches, one batch a frame; then the same for
// the specular texture. A new material around the baked textures takes the place of the part's material on the
// model, through the mappings of BaseMaterialCustomizator.
//
// A concrete baker says which parts there are, which set of projectors to throw, and how to set the projectors up.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/graphics/Camera.h"
#include "visuals/customizators/BaseMaterialCustomizator.h"
#include "visuals/customizators/CustomizatorProjector.h"

namespace Orvo::Velmora {

class BaseProjectorCustomizator : public BaseMaterialCustomizator {
public:
    struct ProjectorSet {
        ObjectId Id;
        std::vector<Ref<CustomizatorProjector>> Projectors;
    };

    /// One part of the model.
    struct Customizable {
        std::vector<Ref<MeshRenderer>> Meshes;                     ///< Drawn where they are in the world.
        std::vector<Asset<Platform::Mesh>> AdditionalMappedMeshes; ///< These wear the new material undrawn.
        Asset<RenderTexture> GeneratedAlbedo, GeneratedSpecular;
        Asset<Material> GeneratedMaterial;
        Asset<Material> MappingMaterialPrototype;   ///< What the new material replaces, by name.
        Asset<Material> GeneratedMaterialPrototype; ///< What the new material is a copy of.
        std::string AlbedoMaterialProperty = "_MainTex";
        std::string SpecularMaterialProperty = "_SpecGlossMap";
        std::string NormalMaterialProperty = "_BumpMap";
        Asset<Texture> Albedo, Specular, Normal, Mask;
        std::vector<ProjectorSet> ProjectorsSets;
        std::optional<std::vector<Ref<CustomizatorProjector>>> ResolvedProjectors;
        bool HasAlbedoPass = true;
        bool HasSpecularPass = true;
        /// The baked textures' size against the part's own: less for a model that is only ever seen from some way off.
        float TargetScale = 1.0f;
    };

    static constexpr float OrtoGraphicSize = 1.0f;

    void OnLoaded() override;
    void OnDestroy() override;

    std::string CustomizationLayer = "Customization";
    Asset<Material> CustomizatorBaseMaterial;
    Asset<Material> CustomizatorProjectorsAlbedoMaterial;
    Asset<Material> CustomizatorProjectorsSpecularMaterial;
    Color TintColor1 = Color::White, TintColor2 = Color::White, TintColor3 = Color::White;
    bool SkipProjectionPass = false;
    Color BackgroundColor = Color::Black;
    int ProjectorMaxBatchSize = 7;
    Asset<Material> DynamicMaterial;
    Asset<RenderTexture> DynamicAlbedoRenderTexture, DynamicSpecularRenderTexture;

protected:
    void InitCustomization() override;
    void UninitCustomization() override;
    Step<> DoCustomization() override;

    virtual void GenerateMaterial(Customizable& customizable);
    virtual void InitProjectors(std::vector<Customizable*> customizables, ObjectId projectorSetId);
    virtual void UninitProjectors();
    virtual std::vector<Customizable*> GetCustomizables() = 0;
    virtual ObjectId GetProjectorsSet() = 0;
    virtual void SetupProjectors(const std::vector<Ref<CustomizatorProjector>>& projectors) = 0;
    virtual void ValidateProjectors(std::vector<Customizable*> customizables);

    Ref<Camera> GetUnwrapCamera() const { return UnwrapCamera; }

private:
    void SetupCamera();
    Step<> DoProjectorsCustomization();
    Step<> AlbedoPass(Customizable& customizable);
    Step<> SpecularPass(Customizable& customizable);
    /// Sets a batch of projectors from `next` on, at most ProjectorMaxBatchSize, and says how many.
    int SetBatch(Material& material, const Customizable& customizable, int next, int count, bool withSpecular);
    /// Queues the part's meshes with the material for the unwrap camera, draws it once and waits for the frame's end.
    Step<> Draw(const Customizable& customizable, Asset<Material> material);
    Step<> Draw(std::vector<std::pair<Asset<Platform::Mesh>, Mat4>> meshes, Asset<Material> material);
    void AddMaterialMapping(const Customizable& customizable);

    Ref<SceneObject> UnwrapCameraGo;
    Ref<Camera> UnwrapCamera;
    int LayerIndex = 0;
};

} // namespace Orvo::Velmora

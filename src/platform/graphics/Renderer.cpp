/*
 * Keeps a renderer in the RenderScene's list while it is enabled, and looks after its materials
 * and world bounds.
 */
#include "platform/graphics/Renderer.h"

#include "platform/assets/AssetStore.h"
#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {

REFLECT_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
REFLECT_ENUM(MotionVectorMode, Camera, Object, ForceNoMotion);
REFLECT_ENUM(ReflectionProbeUsage, Off, BlendProbes, BlendProbesAndSkybox, Simple);
REFLECT(Renderer, Component) {
    FIELD(Materials);
    FIELD(Values);
    FIELD(CastShadows);
    FIELD(ReceiveShadows);
    FIELD(MotionVectors);
    FIELD(ReflectionProbeUsage);
    FIELD(SortingOrder);
    FIELD(MaxDistance);
}

void Renderer::OnEnable() {
    if (Materials.empty() && !DefaultMaterial().empty())
        Materials.push_back(Assets().Load<Material>(DefaultMaterial()));
    RenderScene::Join(&RenderScene::Renderers, this);
}

void Renderer::OnDisable() {
    RenderScene::Leave(&RenderScene::Renderers, this);
}

void Renderer::SetSharedMaterial(Asset<Material> material) {
    // Makes sure that there is a first slot to write to; the slots after it keep their materials.
    Materials.resize(std::max<size_t>(Materials.size(), 1));
    Materials.front() = std::move(material);
}

const std::vector<Asset<Material>>& Renderer::OwnMaterials() {
    // The list remembers the copies made so far, so a second call clones nothing unless a slot has
    // been given another material since. Two slots that share a material get a copy each.
    std::erase(m_ownMaterials, nullptr);
    for (Asset<Material>& material : Materials) {
        if (material && std::ranges::count(m_ownMaterials, material.Get(), &Ref<Material>::Get) == 0) {
            material = Clone(material);
            m_ownMaterials.emplace_back(*material);
        }
    }
    return Materials;
}

Bounds Renderer::WorldBounds() {
    // No camera is involved, so the object's own position stands in for the eye.
    const Mesh* mesh = Geometry(GetTransform().Position());
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(Placement());
}

} // namespace Platform

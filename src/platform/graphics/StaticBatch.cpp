/*
 * Sorts the pieces of the renderers below an object into batches by key, appending their geometry
 * in the object's local space, and then makes a new renderer for each batch. All merging ends
 * before the first new object is made, so the new renderers are never among those searched.
 */
#include "platform/graphics/StaticBatch.h"

#include "platform/graphics/LodGroup.h"
#include "platform/graphics/MeshRenderer.h"

namespace Platform {

REFLECT(StaticBatch, Component) {
    FIELD(CellSize);
}

namespace {

/// What pieces must share to be drawn as one.
struct BatchKey {
    Asset<Platform::Material> Material;
    Vec2 Cell;
    int Layer = 0;
    ShadowCastingMode CastShadows = ShadowCastingMode::On;
    bool ReceiveShadows = true;
    float MaxDistance = 0.0f;

    bool operator==(const BatchKey&) const = default;
};

using Batches = std::vector<std::pair<BatchKey, MeshData>>;

// Says whether a renderer can be merged whole, which it must be, because it is disabled
// afterwards: one transparent or missing material rules out all its parts. Values of its own rule
// it out too, since a batch carries none.
bool CanMerge(const MeshRenderer& renderer) {
    const auto isOpaque = [](const Asset<Material>& material) {
        return material && material->RenderQueue <= Queues::LastOpaque;
    };
    return renderer.IsEnabled() && renderer.Mesh && !renderer.Materials.empty() && renderer.Values.IsEmpty() &&
           std::ranges::all_of(renderer.Materials, isOpaque) && !renderer.GetComponentInParent<LodGroup>();
}

void Merge(MeshRenderer& renderer, const Mat4& worldToBatch, float cellSize, Batches& batches) {
    const Vec3 center = renderer.WorldBounds().Center;
    const MeshData& data = renderer.Mesh->Data();
    for (int i = 0; i < data.SubMeshCount(); ++i) {
        // Submeshes beyond the last material reuse it: three submeshes with two materials take 0,
        // 1, 1. The list must not be empty, which CanMerge ensures.
        const BatchKey key{renderer.Materials[std::min<size_t>(i, renderer.Materials.size() - 1)],
                           glm::floor(Vec2(center.x, center.z) / cellSize),
                           renderer.Owner().GetLayer(),
                           renderer.CastShadows,
                           renderer.ReceiveShadows,
                           renderer.MaxDistance};
        auto batch = std::ranges::find(batches, key, &Batches::value_type::first);
        if (batch == batches.end())
            batch = batches.insert(batch, {key, {}});
        batch->second.Append(data, data.Range(i), worldToBatch * renderer.Placement());
    }
}

} // namespace

void StaticBatch::OnStart() {
    Batches batches;
    for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (CanMerge(*renderer)) {
            Merge(*renderer, GetTransform().WorldToLocal(), CellSize, batches);
            // Without this the piece would be drawn twice, by itself and in its batch.
            renderer->SetEnabled(false);
        }
    }
    for (auto& batch : batches) {
        const BatchKey& key = batch.first;
        const Ref<SceneObject> object = SceneObject::Create("Batch", Owner());
        object->SetLayer(key.Layer);
        object->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
            renderer.Mesh = MakeAsset<Mesh>(std::move(batch.second));
            renderer.Materials = {key.Material};
            renderer.CastShadows = key.CastShadows;
            renderer.ReceiveShadows = key.ReceiveShadows;
            renderer.MaxDistance = key.MaxDistance;
        });
    }
}

} // namespace Platform

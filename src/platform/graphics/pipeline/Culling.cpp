/*
 * Works out what one camera draws and what casts shadows into its map. FindLights picks the sun
 * and environment and fits the shadow map; Cull then tests renderers and instanced draws against
 * the camera's view and that map, and fills the two lists. FindLights has to come first, because
 * Cull reads the shadow projection from the same results and doesn't reset it. The lists hold
 * pointers into the scene, which must outlive their use.
 */
#include "platform/graphics/pipeline/Culling.h"

#include "platform/graphics/Lighting.h"
#include "platform/graphics/LodGroup.h"
#include "platform/graphics/ReflectionProbe.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderScene.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Platform {
namespace {

/// How much nearer than they are things look through this lens, against one of 60 degrees.
float Magnification(const Camera& camera) {
    // A lens of 30 degrees gives tan 30 / tan 15 = 2.15; one of 60 or more, or an orthographic
    // camera, gives 1. The lower limit of 1 degree keeps the divisor above zero.
    constexpr float ReferenceLens = 60.0f;
    // A wide lens stretches its edges, so it earns no coarser detail.
    const float lens = camera.Orthographic ? ReferenceLens : Math::Clamp(camera.FieldOfView, 1.0f, ReferenceLens);
    return std::tan(0.5f * ReferenceLens * Math::DegToRad) / std::tan(0.5f * lens * Math::DegToRad);
}

/// One square map around a point ahead of the camera.
Mat4 FitShadowMap(const Transform& camera, const Light& sun, float distance, int mapSize) {
    constexpr float Lead = 0.5f;        // Of the radius; the camera stays clear of the fading rim.
    constexpr float HalfDepth = 150.0f; // Metres along the light, enough for a grandstand under a low sun.
    // The map's far edge lies Lead * radius + radius ahead, which is the distance asked for. For
    // 150 the radius is 100 and the center 50 ahead, so shadows reach 150 in front and 50 behind.
    const float radius = distance / (1.0f + Lead);
    const Quat toLight = Math::Inverse(sun.GetTransform().Rotation());
    const Vec3 center = toLight * (camera.Position() + camera.Forward() * (Lead * radius));
    // Moving by whole texels keeps the edges of shadows from crawling.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    // The center is rounded after it was turned into the light's space, because the map's texels
    // lie along the light's axes. Negating it moves it to the middle of the box.
    return glm::orthoLH_NO(-radius, radius, -radius, radius, -HalfDepth, HalfDepth) *
           Math::Compose(-glm::round(center / texel) * texel, toLight);
}

/// A probe with a cube to show, as the culling of one camera sees it.
struct ShownProbe {
    Bounds Box;
    int Importance = 0;
    float Volume = 0.0f;
    const ShaderValues* Values = nullptr;
};

// Judges the objects of one camera and appends those it keeps to the results. Probes must be set,
// and SelectLevel called for the groups, before renderers are added, since Add reads both. Without
// a shadow projection there is no shadow view, and nothing casts.
class Culler {
public:
    Culler(const Camera& camera, const CameraData& data, float lodBias, CullingResults& results)
        : m_camera(camera),
          m_eye(camera.GetTransform().Position()),
          m_reach(lodBias * Magnification(camera)),
          m_view(Frustum::FromMatrix(data.Projection * data.View)),
          m_results(results) {
        if (results.ShadowProjection)
            m_shadowView = Frustum::FromMatrix(*results.ShadowProjection);
    }

    void SelectLevel(LodGroup& group) const {
        // Dividing by the reach brings the group nearer: at 100 units with a reach of 2, its level
        // is chosen as for 50.
        group.Select(Math::Distance(m_eye, group.GetTransform().TransformPoint(group.Center)) / m_reach);
    }

    void Add(Renderer& renderer) {
        const int layer = renderer.Owner().GetLayer();
        if (renderer.HiddenByLod || renderer.Materials.empty() || !m_camera.CullingMask.Contains(layer))
            return;
        const Mesh* mesh = renderer.Geometry(m_eye);
        if (!mesh)
            return;
        DrawItem item{.Mesh = mesh,
                      .Values = &renderer.Values,
                      .Placement = renderer.Placement(),
                      .Layer = layer,
                      .SortingOrder = renderer.SortingOrder,
                      .ReceivesShadows = renderer.ReceiveShadows,
                      .TwoSidedShadow = renderer.CastShadows == ShadowCastingMode::TwoSided};
        const Bounds bounds = mesh->LocalBounds().Transformed(item.Placement);
        const Verdict verdict = Judge(bounds, layer, renderer.MaxDistance, renderer.CastShadows);
        if (!verdict.Seen && !verdict.Casts)
            return;
        // Something out of view whose shadow may be in view counts as visible too.
        renderer.MarkVisible();
        // One probe, chosen by the center of the bounds, serves the whole renderer. An item that
        // only casts a shadow gets none from here.
        if (verdict.Seen && renderer.ReflectionProbeUsage != ReflectionProbeUsage::Off)
            item.Probe = ProbeFor(bounds.Center);
        for (int i = 0; i < mesh->SubMeshCount(); ++i) {
            item.Range = mesh->Range(i);
            // The last material serves the submeshes beyond the list: two materials on three
            // submeshes give 0, 1, 1. The list can't be empty here, or the subtraction would wrap
            // round.
            item.Material = renderer.Materials[std::min<size_t>(i, renderer.Materials.size() - 1)].Get();
            Keep(item, verdict);
        }
    }

    void Add(const RenderScene::InstancedDraw& draw) {
        const InstancedDrawOptions& options = draw.Options;
        if (!m_camera.CullingMask.Contains(options.Layer) || (options.OnlyFor && options.OnlyFor != &m_camera))
            return;
        // The instances are judged together by the draw's bounds, so they are kept or dropped as
        // one. The 0 means no distance limit of its own; the layer's still applies.
        Keep({.Mesh = draw.Mesh.Get(),
              .Range = draw.Mesh->Range(options.SubMesh),
              .Material = draw.Material.Get(),
              .Values = &draw.Values,
              .Instances = draw.Instances,
              .Layer = options.Layer,
              .ReceivesShadows = options.ReceiveShadows},
             Judge(draw.Bounds, options.Layer, 0.0f,
                   options.CastShadows ? ShadowCastingMode::On : ShadowCastingMode::Off));
    }

    std::span<const ShownProbe> Probes;

private:
    struct Verdict {
        bool Seen = false;
        bool Casts = false;
        // Squared, from the eye to the center of the bounds.
        float Distance = 0.0f;
    };

    Verdict Judge(const Bounds& bounds, int layer, float maxDistance, ShadowCastingMode casting) const {
        // Limits are held against the nearest point of the bounds, so a large object stays while
        // any part is within reach; sorting uses the center. Both are squared, which spares the
        // roots.
        const float nearest = bounds.DistanceSquared(m_eye);
        // A limit of zero or less means none. The reach stretches the renderer's own limit, so 100
        // becomes 200 at a reach of 2, but not the layer's. Beyond either limit the shadow goes as
        // well.
        const auto isBeyond = [&](float limit) { return limit > 0.0f && nearest > Math::Square(limit); };
        const float distance = Math::DistanceSquared(bounds.Center, m_eye);
        // A distance that is no number could not be sorted.
        if (isBeyond(maxDistance * m_reach) || isBeyond(m_camera.LayerCullDistances[layer]) || std::isnan(distance))
            return {};
        return {casting != ShadowCastingMode::ShadowsOnly && m_view.Intersects(bounds),
                casting != ShadowCastingMode::Off && m_shadowView && m_shadowView->Intersects(bounds), distance};
    }

    /// Of the probes that hold the point, the most important, and of those the smallest.
    const ShaderValues* ProbeFor(Vec3 point) const {
        const ShownProbe* best = nullptr;
        // Pairs compare by their first part, then the second. Importance is negated so that more
        // comes first: (-2, 500) beats (-1, 10) in spite of its volume. On a full tie the earlier
        // probe stays.
        for (const ShownProbe& probe : Probes)
            if (probe.Box.Contains(point) &&
                (!best || std::pair(-probe.Importance, probe.Volume) < std::pair(-best->Importance, best->Volume)))
                best = &probe;
        return best ? best->Values : nullptr;
    }

    // An item can go into both lists, or into neither if its material is null.
    void Keep(DrawItem item, const Verdict& verdict) {
        item.Distance = verdict.Distance;
        if (item.Material && verdict.Seen)
            m_results.Visible.push_back(item);
        if (item.Material && verdict.Casts)
            m_results.ShadowCasters.push_back(item);
    }

    const Camera& m_camera;
    Vec3 m_eye;
    float m_reach; ///< Multiplies the distances at which detail drops.
    Frustum m_view;
    std::optional<Frustum> m_shadowView;
    CullingResults& m_results;
};

} // namespace

void FindLights(const RenderScene& scene, const CameraData& camera, const CullingParameters& parameters,
                const PipelineSettings& settings, CullingResults& results) {
    // The last light in the scene's list is the sun. A limit below one light leaves no sun, and so
    // no shadow map either.
    results.Sun = scene.Lights.empty() || parameters.MaxVisibleLights < 1 ? nullptr : scene.Lights.back();
    results.Environment = scene.Environments.empty() ? nullptr : scene.Environments.back();
    // Cleared first, so that a map fitted for an earlier camera doesn't linger when this one has
    // no shadows.
    results.ShadowProjection.reset();
    if (parameters.ShadowCasters && parameters.ShadowDistance > 0.0f && results.Sun && results.Sun->CastShadows)
        results.ShadowProjection = FitShadowMap(camera.Camera->GetTransform(), *results.Sun, parameters.ShadowDistance,
                                                settings.ShadowMapSize);
}

void Cull(const RenderScene& scene, const CameraData& camera, const PipelineSettings& settings,
          CullingResults& results) {
    results.Visible.clear();
    results.ShadowCasters.clear();
    // The lists are already empty at this point, so a camera that sees no layer doesn't keep old
    // items.
    if (camera.Camera->CullingMask == 0)
        return;
    Culler culler(*camera.Camera, camera, settings.LodBias, results);
    // All calls share this vector, so two must not run at once.
    static std::vector<ShownProbe> shown; // kept, so that a steady frame makes none
    shown.clear();
    for (ReflectionProbe* probe : scene.ReflectionProbes) {
        const Asset<Texture> cube = probe->ShownTexture();
        if (cube && cube->Dimension() == TextureDimension::Cube) {
            const Bounds box = probe->WorldBounds();
            shown.push_back({box, probe->Importance, box.Size().x * box.Size().y * box.Size().z, &probe->Values()});
        }
    }
    // Set only after the last push_back: the span points into the vector, whose elements move when
    // it grows.
    culler.Probes = shown;
    // Levels are chosen before any renderer is added, because Add skips those that are
    // HiddenByLod.
    for (LodGroup* group : scene.LodGroups)
        culler.SelectLevel(*group);
    for (Renderer* renderer : scene.Renderers)
        culler.Add(*renderer);
    for (const RenderScene::InstancedDraw& draw : scene.InstancedDraws)
        culler.Add(draw);
}

} // namespace Platform

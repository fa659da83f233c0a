// The base of the components that cameras draw. An enabled renderer is known to Graphics, which culls and sorts it.
#pragma once

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class MotionVectorMode { Camera, Object, ForceNoMotion };
/// Whether a renderer mirrors a reflection probe. Each but Off takes the best probe that holds it, and falls back on
/// the scene's cubemap or sky.
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

class Renderer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The first of Materials, or none.
    Asset<Material> SharedMaterial() const { return Materials.empty() ? nullptr : Materials.front(); }
    void SetSharedMaterial(Asset<Material> material);
    /// Replaces each shared material with a copy that only this renderer has.
    const std::vector<Asset<Material>>& OwnMaterials();
    Asset<Material> OwnMaterial() { return OwnMaterials().empty() ? nullptr : Materials.front(); }

    /// What to draw, brought up to date for a camera at `eye`; null for nothing.
    virtual const Mesh* Geometry(const Vec3& eye) = 0;
    /// From the geometry's space to the world.
    virtual Mat4 Placement() const { return GetTransform().LocalToWorld(); }
    Bounds WorldBounds();

    /// Whether a camera had it in view in this frame or the one before.
    bool IsVisible() const { return Time::FrameCount() <= m_visibleUntilFrame; }
    void MarkVisible() { m_visibleUntilFrame = Time::FrameCount() + 1; }

    std::vector<Asset<Material>> Materials; ///< One for each sub-mesh; the last serves all that remain.
    ShaderValues Values;                    ///< These hide the materials' values, for this renderer alone.
    ShadowCastingMode CastShadows = ShadowCastingMode::On;
    bool ReceiveShadows = true;
    MotionVectorMode MotionVectors = MotionVectorMode::Object;
    ReflectionProbeUsage ReflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    int SortingOrder = 0;     ///< Within a queue, lower is drawn first.
    float MaxDistance = 0.0f; ///< Metres from the camera to the bounds beyond which it is not drawn; 0 for no limit.
    bool HiddenByLod = false; ///< Written by a LodGroup for each camera.

protected:
    /// The address of the material to take when it is enabled without one.
    virtual std::string_view DefaultMaterial() const { return {}; }

private:
    std::vector<Ref<Material>> m_ownMaterials;
    int m_visibleUntilFrame = -1;
};

} // namespace Platform

// From a fall until a few seconds after the respawn a bike is a ghost: see-through, and on a layer that other bikes
// pass through. The bike is a ghost exactly while BikeGhostMode is enabled, so a template starts it disabled.
#pragma once

#include "race/track/respawn/MaterialRemapper.h"
#include "vehicle/VKZBike.h"
#include "vehicle/wheel/WheelController.h"

namespace Orvo::VKZ {

class BikeGhostMode final : public Component {
public:
    enum class SurfaceType { Opaque, Transparent };

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Once bike and rider wear their liveries. Each list is of any kind of renderer.
    void Init(Ref<Renderer> FrontWheelRenderer, Ref<Renderer> RearWheelRenderer, const auto& BikeSkinnableRenderers,
              const auto& DriverSkinnableRenderers) {
        std::vector<Ref<Renderer>> renderers{FrontWheelRenderer, RearWheelRenderer};
        renderers.insert(renderers.end(), BikeSkinnableRenderers.begin(), BikeSkinnableRenderers.end());
        renderers.insert(renderers.end(), DriverSkinnableRenderers.begin(), DriverSkinnableRenderers.end());
        PrepareSubstitutes(renderers);
    }

    /// Without an end.
    void Enable();
    /// For that many seconds of game time from now.
    void EnableWithTimer(float duration);
    /// The look alone.
    void ToggleTranslucent(bool translucent) { m_Remapper.DoRemap(translucent); }

    static void CopyPropertiesAndSetTransparent(Material& target, const Material& source,
                                                const Material& templateMaterial);

    Layer ghostModeLayer;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Korrin::Rollvane::WheelController>> wheels;
    float minTransparency = 0.5f; ///< Only stored.
    Asset<Material> transparentTemplateMaterial;

private:
    void PrepareSubstitutes(std::span<const Ref<Renderer>> renderers);
    void OnTimerExpired() { SetEnabled(false); }

    MaterialRemapper m_Remapper;
    std::vector<std::pair<Ref<SceneObject>, int>> originalLayers;
    StepHandle m_timer;
};

class EnableGhostModeAfterRespawn final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Enable() { ghostMode->Enable(); }
    void EnableGhostMode() { ghostMode->EnableWithTimer(duration); }

    Ref<VKZBike> bike;
    Ref<BikeGhostMode> ghostMode;
    float duration = 5.0f; ///< Seconds, from when the bike has spawned.
};

} // namespace Orvo::VKZ

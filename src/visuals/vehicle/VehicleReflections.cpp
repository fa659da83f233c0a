/*
 * Fits a reflection probe's box around a vehicle and gives the probe and a layer of its own to the
 * vehicle the player has. Enabling, disabling and changes of settings all lead to Refresh, which
 * measures the box and then passes the player's vehicle to OnPlayerFollowingVehicle. That method
 * compares the two vehicles, moves the renderers' objects to the matching layer and switches the
 * probe. Without a Vehicle, Refresh changes nothing.
 */
#include "visuals/vehicle/VehicleReflections.h"

#include "core/travel/SceneSystem.h"
#include "core/util/GameObjectUtils.h"
#include "platform/graphics/MeshRenderer.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(BaseVehicleReflections, Component) {
    FIELD(ReflectionsProbe);
    FIELD(BoundsSizeOffset);
    FIELD(AllowedTypes);
}
REFLECT(VehicleReflections, BaseVehicleReflections) {
    FIELD(Vehicle);
    FIELD(VehicleSelectedLayerMask);
    FIELD(VehicleUnselectedLayerMask);
    FIELD(ExcludedGameObjectLayers);
}

void BaseVehicleReflections::SetupReflectionProbe(SceneObject& VehicleGO) {
    if (!ReflectionsProbe)
        return;
    GameObjectUtils::RendererTypes types;
    // Type names that aren't registered are dropped, so they add nothing to the filter.
    for (const std::string& name : AllowedTypes)
        if (const ClassInfo* type = ClassInfo::Find(name))
            types.push_back(type);
    Bounds bounds = GameObjectUtils::GetBounds(VehicleGO, &types, true);
    bounds.Expand(BoundsSizeOffset);
    ReflectionProbe& probe = *ReflectionsProbe;
    // The probe's object moves to the middle of the box and its own Center is zeroed, so an
    // earlier offset can't shift the box. This is measured at a refresh, not each frame.
    probe.GetTransform().SetPosition(bounds.Center);
    probe.Center = Vec3(0.0f);
    probe.Size = bounds.Size();
}

void VehicleReflections::OnEnable() {
    Refresh(true);
}

void VehicleReflections::OnDisable() {
    Refresh(false);
}

void VehicleReflections::SetReflectionSettings(bool inEnabled, ReflectionResolution inResolution,
                                               ReflectionTimeSlicing inTimeSlicingMode) {
    // The probe is set up before the refresh below, which may switch it on.
    if (ReflectionsProbe) {
        ReflectionProbe& probe = *ReflectionsProbe;
        probe.Mode = inEnabled ? ReflectionProbeMode::Realtime : ReflectionProbeMode::Baked;
        probe.RefreshMode = ReflectionProbeRefreshMode::EveryFrame;
        probe.TimeSlicingMode = static_cast<ReflectionProbeTimeSlicingMode>(inTimeSlicingMode);
        probe.Resolution = static_cast<int>(inResolution);
    }
    // SetEnabled reaches Refresh through OnEnable or OnDisable, but only when the state changes;
    // with the state unchanged, Refresh is called directly so that new settings still take hold.
    if (IsEnabled() != inEnabled)
        SetEnabled(inEnabled); // which refreshes
    else
        Refresh(IsEnabled());
}

// Reads the resolution and time slicing back from the probe, so that they stay as they are. The
// fallbacks only fill the arguments, since the other overload writes them to nothing when there is
// no probe.
void VehicleReflections::SetReflectionSettings(bool inEnabled) {
    const ReflectionProbe* probe = ReflectionsProbe.Get();
    SetReflectionSettings(
        inEnabled, probe ? static_cast<ReflectionResolution>(probe->Resolution) : ReflectionResolution::UltraLow,
        probe ? static_cast<ReflectionTimeSlicing>(probe->TimeSlicingMode) : ReflectionTimeSlicing::AllFacesAtOnce);
}

Ref<Vehicle> VehicleReflections::GetPlayerVehicle() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    if (!scenes)
        return nullptr;
    Ref<RacePlayerController> player = scenes->GetLocalHumanPlayerController().As<RacePlayerController>();
    // With no local human controller of this type, the first listed controller stands in; if that
    // is of another type, the result is none.
    if (!player && !scenes->PlayerControllers.empty())
        player = scenes->PlayerControllers.front().As<RacePlayerController>();
    return player ? player->GetVehicle() : nullptr;
}

void VehicleReflections::Refresh(bool inEnabled) {
    if (!Vehicle)
        return;
    if (!inEnabled) {
        // No followed vehicle means not selected, so this puts the unselected layer back and turns
        // the probe off.
        OnPlayerFollowingVehicle(nullptr, Vehicle.Get());
        return;
    }
    SetupReflectionProbe(Vehicle->Owner());
    OnPlayerFollowingVehicle(GetPlayerVehicle().Get(), Vehicle.Get());
}

void VehicleReflections::OnPlayerFollowingVehicle(const Velmora::Vehicle* followedVehicle,
                                                  const Velmora::Vehicle* myVehicle) {
    const bool selected = followedVehicle && followedVehicle == myVehicle;
    const int layer = selected ? VehicleSelectedLayerMask : VehicleUnselectedLayerMask;
    if (Vehicle) {
        for (const Ref<MeshRenderer>& renderer : Vehicle->Owner().GetComponentsInChildren<MeshRenderer>()) {
            SceneObject& object = renderer->Owner();
            // Tested against the object's present layer, so objects on an excluded layer stay
            // there. Their renderers still get the probe usage below.
            if (!ExcludedGameObjectLayers.Contains(object.GetLayer()))
                object.SetLayer(layer);
            // Renderers that have probes off are left off; the others are all put on the one
            // blending mode.
            if (renderer->ReflectionProbeUsage != ReflectionProbeUsage::Off)
                renderer->ReflectionProbeUsage = ReflectionProbeUsage::BlendProbesAndSkybox;
        }
    }
    // Only the vehicle that the player has keeps its probe on, so the other vehicles' probes don't
    // render.
    if (ReflectionsProbe)
        ReflectionsProbe->SetEnabled(selected);
}

} // namespace Orvo::Velmora

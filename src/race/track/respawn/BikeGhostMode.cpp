/*
 * Switches a bike's layers and materials together as BikeGhostMode is enabled and disabled. A fall
 * enables it without an end, and the reposition event enables it again with a timer whose expiry
 * disables it. OnWake must have recorded the layers before the first switch, and the materials
 * swapped are those of the renderers passed to PrepareSubstitutes.
 */
#include "race/track/respawn/BikeGhostMode.h"

#include "platform/physics/Collider.h"
#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::VKZ {

REFLECT(BikeGhostMode, Component) {
    FIELD(ghostModeLayer);
    FIELD(colliders);
    FIELD(wheels);
    FIELD(minTransparency);
    FIELD(transparentTemplateMaterial);
}

REFLECT(EnableGhostModeAfterRespawn, Component) {
    FIELD(bike);
    FIELD(ghostMode);
    FIELD(duration);
}

void BikeGhostMode::OnWake() {
    m_Remapper = MaterialRemapper(transparentTemplateMaterial, &CopyPropertiesAndSetTransparent);
    // Recorded once, before OnEnable changes anything; taken later, the ghost layer itself could
    // be stored as the original.
    for (const auto& collider : colliders)
        originalLayers.emplace_back(collider->Owner(), collider->Owner().GetLayer());
    for (const auto& wheel : wheels)
        originalLayers.emplace_back(wheel->Owner(), wheel->Owner().GetLayer());
}

void BikeGhostMode::OnEnable() {
    for (const auto& [object, layer] : originalLayers)
        object->SetLayer(ghostModeLayer);
    ToggleTranslucent(true);
}

void BikeGhostMode::OnDisable() {
    // A timer left running could cut short a ghost phase that begins later.
    m_timer.Stop();
    for (const auto& [object, layer] : originalLayers)
        if (object)
            object->SetLayer(layer);
    ToggleTranslucent(false);
}

void BikeGhostMode::PrepareSubstitutes(std::span<const Ref<Renderer>> renderers) {
    for (const Ref<Renderer>& renderer : renderers)
        m_Remapper.AddRemap(renderer);

    // Compiled now, behind the loading screen, so that the first fall does not stall a frame.
    ShaderVariantCollection substitutes;
    substitutes.Materials = m_Remapper.Substitutes();
    substitutes.WarmUp();
}

void BikeGhostMode::Enable() {
    SetEnabled(true);
    // A fall during the countdown cancels it, so the bike stays a ghost until the next respawn
    // starts a new one.
    m_timer.Stop();
}

void BikeGhostMode::EnableWithTimer(float duration) {
    Enable();
    // A repeat restarts the time: with 5 seconds, calls at 0 and 3 end the ghost at 8.
    m_timer = CallAfter(duration, [this] { OnTimerExpired(); });
}

void BikeGhostMode::CopyPropertiesAndSetTransparent(Material& target, const Material& source,
                                                    const Material& templateMaterial) {
    // The copy must come first, as it would overwrite the transparent settings made below. Colours
    // and blend factors then come from the template, the rest from the livery.
    target.CopyPropertiesFrom(source);
    for (const char* name : {"_Color", "_BaseColor", "_SrcBlend", "_DstBlend"})
        target.Values.SetVector(name, templateMaterial.Values.GetVector(name));
    target.Values.SetInt("_Surface", static_cast<int>(SurfaceType::Transparent));
    target.Values.SetInt("_ZWrite", 0);
    target.Tags["RenderType"] = "Transparent";
    target.Keywords.Disable("_ALPHAPREMULTIPLY_ON");
    target.RenderQueue = Queues::Transparent;
    // A ghost casts no shadow.
    target.SetPassEnabled(PassNames::ShadowCaster, false);
}

void EnableGhostModeAfterRespawn::OnEnable() {
    bike->VehicleDataProvider->FallEvent.Add(this, &EnableGhostModeAfterRespawn::Enable);
    bike->SplineRepositioner->RegisterToRepositionEvent({this, &EnableGhostModeAfterRespawn::EnableGhostMode});
}

void EnableGhostModeAfterRespawn::OnDisable() {
    // The bike may be destroyed before this component, and its events with it.
    if (!bike)
        return;
    bike->VehicleDataProvider->FallEvent.Remove(this, &EnableGhostModeAfterRespawn::Enable);
    bike->SplineRepositioner->UnregisterToRepositionevent({this, &EnableGhostModeAfterRespawn::EnableGhostMode});
}

} // namespace Orvo::VKZ

/*
 * Chooses motion vector modes for one vehicle's renderer groups by comparing it with the local
 * player's vehicle. Spawning stores the vehicle and applies the settings; ApplySettings can also
 * be called by itself, and looks the player up afresh each time. It writes to the groups'
 * configurations, not to renderers.
 */
#include "visuals/vehicle/VehicleMotionVectors.h"

#include "core/travel/SceneSystem.h"
#include "race/session/cast/RacePlayerController.h"
#include "render/pipeline/RendererToggleGroup.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(VehicleMotionVectors::RendererToggleConfigSettings) {
    FIELD(Name);
    FIELD(AIMotionGenerationMode);
    FIELD(PlayerMotionGenerationMode);
}
REFLECT(VehicleMotionVectors::RendererToggleSettings) {
    FIELD(RendererToggle);
    FIELD(ConfigSettings);
}
REFLECT(VehicleMotionVectors, Component) {
    FIELD(Vehicle);
    FIELD(Settings);
    METHOD(ApplySettings);
}

Ref<Vehicle> VehicleMotionVectors::GetPlayerVehicle() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<RacePlayerController> player =
        scenes ? scenes->GetLocalHumanPlayerController().As<RacePlayerController>() : nullptr;
    // A controller of another type, or one with no vehicle yet, also ends as none.
    return player ? player->GetVehicle() : nullptr;
}

void VehicleMotionVectors::OnCompetitorSpawned(Ref<Velmora::Vehicle> vehicle) {
    Vehicle = vehicle;
    ApplySettings();
}

void VehicleMotionVectors::ApplySettings() {
    const Ref<Velmora::Vehicle> player = GetPlayerVehicle();
    // Without the player's vehicle there is nothing to compare with, so a vehicle spawned before
    // it is known gets its modes only from a later call.
    if (!player || !Vehicle)
        return;
    const bool isPlayers = Vehicle == player;
    for (const RendererToggleSettings& settings : Settings) {
        if (!settings.RendererToggle)
            continue;
        // A name that the group doesn't have is skipped.
        for (const RendererToggleConfigSettings& config : settings.ConfigSettings)
            if (RendererToggleGroup::Config* found = settings.RendererToggle->GetConfig(config.Name))
                found->SetMotionVectorGenerationMode(isPlayers ? config.PlayerMotionGenerationMode
                                                               : config.AIMotionGenerationMode);
    }
}

} // namespace Orvo::Velmora

/*
 * Looks through the scene system's player controllers for the one that has the vehicle, and
 * enables each configured component by whether that player is human. The player state is kept once
 * found. An unsuccessful search is not remembered, so the next GetPlayerState searches again.
 */
#include "race/session/cast/PlayerStateHumanityChecker.h"

#include "core/travel/SceneSystem.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT_ENUM(PlayerStateHumanityChecker::EnableSetting, None, Human, AI, Both);

REFLECT(PlayerStateHumanityChecker::ComponentSetup) {
    FIELD(targetComponent);
    FIELD(enable);
}

REFLECT(PlayerStateHumanityChecker, Component) {
    FIELD(vehicle);
    FIELD(componentSetups);
}

bool PlayerStateHumanityChecker::ComponentSetup::IsEnableNeeded(bool isHuman) const {
    // For a human, Human and Both give true, while AI and None give false. None therefore disables
    // the component rather than leaving it alone.
    return enable == EnableSetting::Both || enable == (isHuman ? EnableSetting::Human : EnableSetting::AI);
}

Ref<PlayerState> PlayerStateHumanityChecker::GetPlayerState() {
    if (!playerState)
        playerState = FindPlayerState();
    return playerState;
}

Ref<PlayerState> PlayerStateHumanityChecker::FindPlayerState() const {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    if (!vehicle || !scenes)
        return nullptr;
    // Searched from the back, so the last controller in the list wins if several have the vehicle.
    for (const Ref<PlayerController>& player : scenes->PlayerControllers | std::views::reverse)
        if (const auto racer = player.As<RacePlayerController>(); racer && racer->Vehicle == vehicle)
            return racer->PlayerState;
    return nullptr;
}

void PlayerStateHumanityChecker::SetupComponents() {
    if (const Ref<PlayerState> state = GetPlayerState())
        for (const ComponentSetup& setup : componentSetups)
            setup.Setup(state->IsHuman);
}

} // namespace Orvo::Velmora

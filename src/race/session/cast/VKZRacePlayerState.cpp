#include "race/session/cast/VKZRacePlayerState.h"

namespace Orvo::VKZ {

REFLECT(VKZRacePlayerState, RacePlayerState) {}

void VKZRacePlayerState::CopyFrom(const PlayerState& other) {
    RacePlayerState::CopyFrom(other);
    if (const auto* menu = dynamic_cast<const VKZMainPlayerState*>(&other)) {
        MainMenuCurrentState = menu->MainMenuCurrentState;
        MainMenuFocus = menu->MainMenuFocus;
    } else if (const auto* race = dynamic_cast<const VKZRacePlayerState*>(&other)) {
        MainMenuCurrentState = race->MainMenuCurrentState;
        MainMenuFocus = race->MainMenuFocus;
    }
}

} // namespace Orvo::VKZ

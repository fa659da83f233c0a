// The game's race player state. It carries the menu flow that the player came from, and the main menu's focus, through
// any number of races, so that the menu can resume there.
#pragma once

#include "core/game/cast/VKZMainPlayerState.h"
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::VKZ {

class VKZRacePlayerState : public RacePlayerState {
public:
    void CopyFrom(const PlayerState& other) override;

    VKZMainPlayerState::MainMenuState MainMenuCurrentState = VKZMainPlayerState::MainMenuState::None;
    std::string MainMenuFocus;
};

} // namespace Orvo::VKZ

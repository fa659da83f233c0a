// The game's race player state. It carries the menu flow that the player came from, and the main menu's focus, through
// any number of races, so that the menu can resume there.
#pragma once

#include "race/session/cast/MenuFlow.h"
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::VKZ {

class VKZRacePlayerState : public RacePlayerState, public MenuFlowCarrier {
public:
    void CopyFrom(const PlayerState& other) override;
};

} // namespace Orvo::VKZ

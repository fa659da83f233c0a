// The choice of the roster to race against: a button for each, which confirms it in the menu's game state.
#pragma once

#include "core/events/PayloadEvents.h"
#include "db/DriverRecords.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

class RosterButton final : public Component {
public:
    Asset<DBDriverTable> Roster;
};

class RosterSelectionViewController final : public ViewContainerController {
public:
    void OnRosterButtonPressed(Ref<RosterButton> rosterButton);

    Asset<GameEvent> goForwardUIEvent;
};

} // namespace Orvo::VKZ

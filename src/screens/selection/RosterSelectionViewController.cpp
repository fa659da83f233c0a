/*
 * Writes the pressed button's roster into the menu's game state before it raises the forward
 * event, so whoever answers the event finds the choice made; without a game state the event is
 * raised all the same.
 */
#include "screens/selection/RosterSelectionViewController.h"

#include "career/menu/VKZMainGameState.h"

namespace Orvo::VKZ {

REFLECT(RosterButton, Component) {
    FIELD(Roster);
}

REFLECT(RosterSelectionViewController, ViewContainerController) {
    FIELD(goForwardUIEvent);
    METHOD(OnRosterButtonPressed);
}

void RosterSelectionViewController::OnRosterButtonPressed(Ref<RosterButton> rosterButton) {
    if (!rosterButton)
        throw std::invalid_argument(Describe() + ": a roster button was pressed that is not there");
    if (const Ref<VKZMainGameState> game = VKZMainGameState::Current())
        game->CurrentRoster = rosterButton->Roster;
    GameEvent::RaiseIfSet(goForwardUIEvent);
}

} // namespace Orvo::VKZ

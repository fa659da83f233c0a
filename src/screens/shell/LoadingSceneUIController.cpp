/*
 * Picks one of two loading layouts, once, in OnStart. RaceEventOfCurrentState finds the event,
 * OnStart reduces it to a single race, and a race that is not completed fills the labels and the
 * circuit. The parts of the layout are optional, and each is checked before use.
 */
#include "screens/shell/LoadingSceneUIController.h"

#include "career/menu/VKZMainGameState.h"
#include "db/DBGamePrototype.h"
#include "db/GameModeConfs.h"
#include "db/VKZTrackRecords.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "screens/selection/TrackInfoWidget.h"

namespace Orvo::VKZ {

REFLECT(LoadingSceneUIController, Component) {
    FIELD(genericLoadingRoot);
    FIELD(preRaceLoadingRoot);
    FIELD(gameModeNameText);
    FIELD(gameModeDescriptionText);
    FIELD(trackInfoWidget);
}

namespace {

// The menu's state is asked first, and the race's only when there is no menu state; with neither
// the result is null.
std::shared_ptr<IRaceEvent> RaceEventOfCurrentState() {
    if (const Ref<VKZMainGameState> menu = VKZMainGameState::Current())
        return menu->RaceEvent;
    if (const Ref<RaceGameState> race = RaceGameState::Current())
        return race->RaceEvent;
    return nullptr;
}

} // namespace

void LoadingSceneUIController::OnStart() {
    AddressablesHelper = std::make_unique<Velmora::AddressablesHelper>();
    const std::shared_ptr<RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(RaceEventOfCurrentState());
    // A finished race may still be held by the state being left; the Completed check keeps it from
    // being announced again.
    const bool raceComing = race && race->GetState() != RaceEventState::Completed;
    if (genericLoadingRoot)
        genericLoadingRoot->SetActive(!raceComing);
    if (preRaceLoadingRoot)
        preRaceLoadingRoot->SetActive(raceComing);
    if (!raceComing)
        return;
    const DBGameModeConf* mode = race->GameModeConf.Get();
    const DBGamePrototype* prototype = mode ? mode->Prototype.Get() : nullptr;
    if (gameModeNameText && prototype)
        gameModeNameText->SetTextId(prototype->NameId);
    if (gameModeDescriptionText && prototype)
        gameModeDescriptionText->SetTextId(prototype->DescriptionId);
    if (trackInfoWidget)
        trackInfoWidget->Setup(race->Track.As<VKZDBTrack>());
}

} // namespace Orvo::VKZ

/*
 * Fills the starting grid view once, when it is set up: the circuit's names and flag, the heading,
 * and the competitors in the race's own order, with no sorting here.
 */
#include "ui/racehud/StartingGridViewController.h"

#include "db/GameModeConfs.h"
#include "platform/ui/drawing/Image.h"
#include "race/events/RaceEvent.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {
namespace {

// Passed to ShowCircuit for the flag; the results view passes 0 there.
constexpr float FlagFadeSeconds = 0.2f;

} // namespace

REFLECT(StartingGridViewController, ViewContainerController) {
    FIELD(IntroFinishedEvent);
    FIELD(StartingGridListViewController);
    FIELD(CountryFlagImage);
    FIELD(CityNameText);
    FIELD(CountryNameText);
    FIELD(headingLabel);
    METHOD(OnContinueButtonPressed);
}

REFLECT(StartingGridItemViewController, CompetitorItemViewController) {}

void StartingGridViewController::OnInit() {
    const RaceEvent& race = RunningRace();
    ShowCircuit(*this, race, *CityNameText, *CountryNameText, *CountryFlagImage, FlagFadeSeconds);
    // The heading label may be unset, unlike the three circuit references above, which are
    // dereferenced unchecked.
    if (headingLabel && race.GameModeConf && !race.GameModeConf->GridHeadingId.IsNull())
        headingLabel->SetTextId(race.GameModeConf->GridHeadingId);
    StartingGridDataSource = ShowCompetitors(*this, *StartingGridListViewController, race.GetCompetitors(), race);
}

} // namespace Orvo::Velmora

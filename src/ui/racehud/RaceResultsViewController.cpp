/*
 * Fills the results view from the running race and formats the time column of its rows. OnInit
 * takes the results in their stored order, turns them into competitors and hands these to the
 * list. A row later finds its own result again through its competitor's Id and compares it with
 * the first result, the winner's. Both kinds of timed row end in FormatTime, so their texts look
 * alike.
 */
#include "ui/racehud/RaceResultsViewController.h"

#include "db/GameModeConfs.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "race/events/RaceEvent.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {

REFLECT(RaceResultsViewController, ViewContainerController) {
    FIELD(RaceResultsListViewController);
    FIELD(trackNameLabel);
    FIELD(countryNameLabel);
    FIELD(countryFlagImage);
    FIELD(headingLabel);
}

REFLECT(TimeAttackRaceResultsViewController, RaceResultsViewController) {}
REFLECT(RaceResultsItemViewController, CompetitorItemViewController) {}

REFLECT(TimeAttackRaceResultsItemViewController, RaceResultsItemViewController) {
    FIELD(TimeText);
}

REFLECT(LapsRaceResultsItemViewController, RaceResultsItemViewController) {
    FIELD(TimeText);
}

void RaceResultsViewController::OnInit() {
    const RaceEvent& race = RunningRace();
    ShowCircuit(*this, race, *trackNameLabel, *countryNameLabel, *countryFlagImage, 0.0f);
    if (headingLabel && race.GameModeConf && !race.GameModeConf->ResultsHeadingId.IsNull())
        headingLabel->SetTextId(race.GameModeConf->ResultsHeadingId);
    // The rows follow the results, not the entry list, so a competitor without a result gets no
    // row here.
    RaceEventCompetitors ranked;
    for (const std::shared_ptr<RaceEventResult>& result : race.GetResults())
        ranked.push_back(race.GetCompetitor(result->Id));
    RaceResultDataSource = ShowCompetitors(*this, *RaceResultsListViewController, ranked, race);
}

std::shared_ptr<RaceEventResult> RaceResultsItemViewController::ResultOfRow() const {
    return RunningRace().GetResultForCompetitor(Competitor->Id);
}

std::shared_ptr<RaceEventResult> RaceResultsItemViewController::WinnersResult() const {
    const RaceEventResults& results = RunningRace().GetResults();
    return results.empty() ? nullptr : results.front();
}

std::string RaceResultsItemViewController::PositionOf(int index) const {
    const std::shared_ptr<RaceEventResult> result = ResultOfRow();
    // The place is the row's position from zero plus one: row 2 shows "3" if its result is valid,
    // "-" otherwise.
    return result && result->Valid ? std::to_string(index + 1) : "-";
}

void TimeAttackRaceResultsItemViewController::Setup(Asset<IModel> data, int index) {
    // The base call stays first: ResultOfRow dereferences Competitor, which must be set by then.
    RaceResultsItemViewController::Setup(data, index);
    TimeText->SetText(FormatResult(ResultOfRow().get(), WinnersResult().get()));
}

std::string TimeAttackRaceResultsItemViewController::FormatResult(const RaceEventResult* result,
                                                                  const RaceEventResult* winner) {
    // A cast from null gives null, so a missing result and one of another type both end in the
    // dashes below.
    const auto* own = dynamic_cast<const TimeRaceEventResult*>(result);
    const auto* best = dynamic_cast<const TimeRaceEventResult*>(winner);
    if (!own || !own->Valid || !best)
        return FormatTime(std::nullopt, std::nullopt, false);
    return FormatTime(own->Value(), best->Value(), own->Id == best->Id);
}

std::string TimeAttackRaceResultsItemViewController::FormatTime(std::optional<TimeSpan> own,
                                                                std::optional<TimeSpan> winners, bool isWinner) {
    if (!own || !winners)
        return "--:--.---";
    // The escaped space stands where the others have their sign, so both texts are equally long: "
    // 01:30.250" for the winner and "+00:01.250" for a rider who took 01:31.500.
    if (isWinner)
        return own->ToString("\\ mm\\:ss\\.fff");
    const TimeSpan difference = *own - *winners;
    return (difference > TimeSpan::Zero ? "+" : "-") + difference.Abs().ToString("mm\\:ss\\.fff");
}

void LapsRaceResultsItemViewController::Setup(Asset<IModel> data, int index) {
    RaceResultsItemViewController::Setup(data, index);
    const auto own = std::dynamic_pointer_cast<LapsRaceEventResult>(ResultOfRow());
    const auto winner = std::dynamic_pointer_cast<LapsRaceEventResult>(WinnersResult());
    // The results are read only when this holds. A valid result whose RaceTime is empty still gets
    // dashes, from FormatTime.
    const bool timed = own && own->Valid && winner;
    TimeText->SetText(TimeAttackRaceResultsItemViewController::FormatTime(
        timed ? own->RaceTime : std::nullopt, timed ? winner->RaceTime : std::nullopt, timed && own->Id == winner->Id));
}

} // namespace Orvo::Velmora

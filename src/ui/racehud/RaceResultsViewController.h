// The results after the race: the circuit and its country, and the riders in the order of their results. A rider who
// was not classified has no place. The time-attack rows add the winner's time and everyone else's gap to it.
#pragma once

#include "ui/racehud/CompetitorList.h"

namespace Orvo::Velmora {

class RaceEventResult;

class RaceResultsViewController : public ViewContainerController {
public:
    using RaceEventCompetitorWrapper = Velmora::RaceEventCompetitorWrapper;
    using RaceEventCompetitorDataSource = Velmora::RaceEventCompetitorDataSource;

    Ref<ListViewController> RaceResultsListViewController;
    Ref<BaseLocalizedLabel> trackNameLabel;
    Ref<BaseLocalizedLabel> countryNameLabel;
    Ref<UI::Image> countryFlagImage;
    Asset<RaceEventCompetitorDataSource> RaceResultDataSource;

protected:
    void OnInit() override;
};

class TimeAttackRaceResultsViewController final : public RaceResultsViewController {};

class RaceResultsItemViewController : public CompetitorItemViewController {
protected:
    /// None when the race has no result for the row's rider.
    std::shared_ptr<RaceEventResult> ResultOfRow() const;
    std::shared_ptr<RaceEventResult> WinnersResult() const;

    std::string PositionOf(int index) const override;
};

class TimeAttackRaceResultsItemViewController final : public RaceResultsItemViewController {
public:
    void Setup(Asset<IModel> data, int index) override;

    /// " mm:ss.fff" for the winner, the signed gap to the winner for the others, and dashes for no valid time.
    static std::string FormatResult(const RaceEventResult* result, const RaceEventResult* winner);

    Ref<UI::Label> TimeText;
};

/// A place says all in a race of laps: its time label keeps what the template writes.
class LapsRaceResultsItemViewController final : public RaceResultsItemViewController {
public:
    Ref<UI::Label> TimeText;
};

} // namespace Orvo::Velmora

// The results after the race: the circuit and its country, and the riders in the order of their results. A rider who
// was not classified has no place. The rows of a time attack and of a race of laps add the winner's time and everyone
// else's gap to it.
#pragma once

#include "platform/math/TimeSpan.h"
#include "ui/racehud/CompetitorList.h"

#include <optional>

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
    Ref<BaseLocalizedLabel> headingLabel; ///< Takes the heading that the race's mode names, if any.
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
    /// The same, of two times: the row's and the winner's.
    static std::string FormatTime(std::optional<TimeSpan> own, std::optional<TimeSpan> winners, bool isWinner);

    Ref<UI::Label> TimeText;
};

/// The winner's time over the race, and everyone else's gap to it.
class LapsRaceResultsItemViewController final : public RaceResultsItemViewController {
public:
    void Setup(Asset<IModel> data, int index) override;

    Ref<UI::Label> TimeText;
};

} // namespace Orvo::Velmora

// The grid before the start: the circuit and its country, the riders in the order in which they start, and the way on.
#pragma once

#include "core/events/GameEvent.h"
#include "ui/racehud/CompetitorList.h"

namespace Orvo::Velmora {

class StartingGridViewController final : public ViewContainerController {
public:
    using RaceEventCompetitorWrapper = Velmora::RaceEventCompetitorWrapper;
    using RaceEventCompetitorDataSource = Velmora::RaceEventCompetitorDataSource;

    /// Tells the race's flow that the grid has been seen.
    void OnContinueButtonPressed() { GameEvent::RaiseIfSet(IntroFinishedEvent); }

    Asset<GameEvent> IntroFinishedEvent;
    Ref<ListViewController> StartingGridListViewController;
    Ref<UI::Image> CountryFlagImage;
    Ref<BaseLocalizedLabel> CityNameText;
    Ref<BaseLocalizedLabel> CountryNameText;
    Ref<BaseLocalizedLabel> headingLabel; ///< Takes the heading that the race's mode names, if any.
    Asset<RaceEventCompetitorDataSource> StartingGridDataSource;

protected:
    void OnInit() override;
};

class StartingGridItemViewController final : public CompetitorItemViewController {
protected:
    std::string PositionOf(int index) const override { return std::to_string(index + 1); }
};

} // namespace Orvo::Velmora

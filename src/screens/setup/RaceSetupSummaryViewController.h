// The summary before a race: the rider and bike that the profile has chosen, the circuit, and the rules beside them.
// With no circuit chosen yet it takes the first whose content is on the device, and keeps it for the next screens.
#pragma once

#include "core/events/GameEvent.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

class RaceSetupRulesWidget;
class TrackInfoWidget;

class RaceSetupSummaryViewController final : public ViewController {
public:
    void Refresh();
    void OnGarageClosedEvent(GameEvent&) { Refresh(); }
    void OnShopClosedEvent(GameEvent&) { Refresh(); }

    Ref<BaseLocalizedLabel> driverNameText;
    Ref<BaseLocalizedLabel> bikeNameText;
    Ref<TrackInfoWidget> trackInfoWidget;
    Ref<RaceSetupRulesWidget> rulesWidget; ///< Optional.
    Asset<GameEvent> garageClosedEvent;
    Asset<GameEvent> shopClosedEvent;

protected:
    void OnInit() override;
    void OnUnInit() override;
};

} // namespace Orvo::VKZ

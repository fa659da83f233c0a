// Turns the reports of the penalty triggers into penalties for the local human, from the start of the race on, and caps
// the throttle while one lasts. AI riders are never penalised.
#pragma once

#include "race/session/components/BaseRaceGameComponent.h"
#include "race/session/penalties/PenaltyTrigger.h"

namespace Orvo::Velmora {

class PenaltyDataProvider;
class PenaltyThrottle;
class TimeDataProvider;

class PenaltyGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override;
    void Uninit() override;
    void OnFrame() override;

    Asset<GameEvent> raceStartEvent;
    Asset<PenaltyTriggerEvent> triggerEnterEvent;
    Asset<PenaltyTriggerEvent> triggerExitEvent;
    Asset<PenaltyStatusChangedEvent> penaltyStartEvent;
    Asset<PenaltyStatusChangedEvent> penaltyEndEvent;

private:
    void OnRaceStart();
    void OnVolumeEntered(PenaltyTriggerEvent& report);
    void OnVolumeLeft(PenaltyTriggerEvent& report);
    void StartTimedPenalty(const Asset<PenaltyConfig>& penalty);
    void Apply(const Asset<PenaltyConfig>& penalty);
    void EndContinuousPenalty();
    void End(Asset<PenaltyConfig>& slot, const Asset<PenaltyConfig>& other);
    /// None for a report about someone else.
    Asset<PenaltyConfig> PenaltyFor(const PenaltyTriggerEvent& report) const;
    float SpeedKmh() const;
    double RaceSeconds() const;

    Ref<PenaltyDataProvider> dataProvider;
    Ref<TimeDataProvider> timeDataProvider;
    Ref<Vehicle> humanVehicle;
    Ref<PenaltyThrottle> throttle;
};

} // namespace Orvo::Velmora

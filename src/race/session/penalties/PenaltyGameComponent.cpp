/*
 * Keeps two penalty slots in the data provider, one continuous and one timed, and drives the
 * human's throttle from them. Trigger reports are heard only after the race start event, whose
 * handler looks up the vehicle and the throttle that the later steps use unchecked. A report fills
 * a slot; a later exit or the frame update empties it. Both slots share one throttle factor, so
 * the penalty begun last sets it, and the one that remains takes over when the other ends.
 */
#include "race/session/penalties/PenaltyGameComponent.h"

#include "core/math/MathUtils.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "race/session/penalties/PenaltyThrottle.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(PenaltyDataProvider, BaseRaceDataProvider) {}

REFLECT(PenaltyGameComponent, BaseRaceGameComponent) {
    FIELD(raceStartEvent);
    FIELD(triggerEnterEvent);
    FIELD(triggerExitEvent);
    FIELD(penaltyStartEvent);
    FIELD(penaltyEndEvent);
}

void PenaltyGameComponent::Init() {
    const RaceGameState& state = *RaceGameState::Current();
    dataProvider = state.RequireProvider<PenaltyDataProvider>();
    timeDataProvider = state.RequireProvider<TimeDataProvider>();
    raceStartEvent->Register(this, &PenaltyGameComponent::OnRaceStart);
}

void PenaltyGameComponent::Uninit() {
    GameEvent::Unregister(raceStartEvent, this, &PenaltyGameComponent::OnRaceStart);
    GameEvent::Unregister(triggerEnterEvent, this, &PenaltyGameComponent::OnVolumeEntered);
    GameEvent::Unregister(triggerExitEvent, this, &PenaltyGameComponent::OnVolumeLeft);
}

void PenaltyGameComponent::OnRaceStart() {
    // Leaving first keeps a repeated start event from registering the trigger handlers twice.
    raceStartEvent->Unregister(this, &PenaltyGameComponent::OnRaceStart);
    const Ref<RacePlayerController> human = RacePlayerController::LocalHuman();
    if (!human)
        return SetEnabled(false);
    humanVehicle = human->GetVehicle();
    throttle = humanVehicle->GetComponentInChildren<PenaltyThrottle>();
    triggerEnterEvent->Register(this, &PenaltyGameComponent::OnVolumeEntered);
    triggerExitEvent->Register(this, &PenaltyGameComponent::OnVolumeLeft);
}

void PenaltyGameComponent::OnVolumeEntered(PenaltyTriggerEvent& report) {
    const Asset<PenaltyConfig> penalty = PenaltyFor(report);
    // Speed is judged at the moment of entry only: with an activation speed of 80, a bike that
    // enters at 70 and reaches 90 inside gets no penalty for this visit.
    if (!penalty || !penalty->isContinuous || SpeedKmh() < penalty->activationSpeed)
        return;
    dataProvider->ContinuousPenalty = penalty;
    dataProvider->ContinuousTrigger = report.Sender;
    Apply(penalty);
}

void PenaltyGameComponent::OnVolumeLeft(PenaltyTriggerEvent& report) {
    const Asset<PenaltyConfig> penalty = PenaltyFor(report);
    if (!penalty)
        return;
    const Asset<PenaltyConfig>& active = dataProvider->ContinuousPenalty;
    if (!penalty->isContinuous)
        StartTimedPenalty(penalty);
    else if (active && active->GetId() == penalty->GetId() && dataProvider->ContinuousTrigger == report.Sender)
        EndContinuousPenalty();
}

void PenaltyGameComponent::StartTimedPenalty(const Asset<PenaltyConfig>& penalty) {
    // Leaving at race time 100 with a duration of 5 gives an end of 105. A running penalty that
    // ends at 107 is kept, one that ends at 103 is replaced.
    const double end = RaceSeconds() + penalty->duration;
    const bool outlasted = dataProvider->CountdownPenalty && dataProvider->CountdownPenaltyTime >= end;
    if (SpeedKmh() < penalty->activationSpeed || outlasted)
        return;
    dataProvider->CountdownPenalty = penalty;
    dataProvider->CountdownPenaltyTime = end;
    Apply(penalty);
}

void PenaltyGameComponent::Apply(const Asset<PenaltyConfig>& penalty) {
    // The factor replaces the current one and is not multiplied with it. The event comes last, so
    // listeners find the slot, the throttle and the count up to date.
    throttle->SetPenaltyThrottleFactor(penalty->maxThrottle);
    ++dataProvider->TotalPenaltyCount;
    penaltyStartEvent->Raise(penalty);
}

void PenaltyGameComponent::OnFrame() {
    // An active penalty implies that the race start handler has run, so the speed can be read
    // without testing the vehicle.
    if (!dataProvider || !dataProvider->IsAnyPenaltyActive())
        return;
    PenaltyDataProvider& penalties = *dataProvider;
    const float speed = SpeedKmh();

    // Moving the end along with the clock freezes the time left: 2 seconds remaining on entry are
    // still about 2 when the continuous penalty ends.
    if (penalties.ContinuousPenalty) {
        if (speed < penalties.ContinuousPenalty->deactivationSpeed)
            EndContinuousPenalty();
        else if (penalties.CountdownPenalty)
            penalties.CountdownPenaltyTime += Time::Delta(); // The two are not served at once.
    }
    // Tested after the continuous one, so a single slow frame can end both, and the throttle then
    // returns to 1.
    if (penalties.CountdownPenalty &&
        (speed < penalties.CountdownPenalty->deactivationSpeed || RaceSeconds() > penalties.CountdownPenaltyTime))
        End(penalties.CountdownPenalty, penalties.ContinuousPenalty);
}

void PenaltyGameComponent::EndContinuousPenalty() {
    dataProvider->ContinuousTrigger = nullptr;
    End(dataProvider->ContinuousPenalty, dataProvider->CountdownPenalty);
}

void PenaltyGameComponent::End(Asset<PenaltyConfig>& slot, const Asset<PenaltyConfig>& other) {
    // The slot is emptied before the event goes out, so listeners no longer see the penalty as
    // active, while the event still carries it.
    const Asset<PenaltyConfig> ended = std::exchange(slot, nullptr);
    throttle->SetPenaltyThrottleFactor(other ? other->maxThrottle : 1.0f);
    penaltyEndEvent->Raise(ended);
}

Asset<PenaltyConfig> PenaltyGameComponent::PenaltyFor(const PenaltyTriggerEvent& report) const {
    return report.Vehicle == humanVehicle ? report.Sender->Penalty() : nullptr;
}

float PenaltyGameComponent::SpeedKmh() const {
    return humanVehicle->GetVehicleDataProvider()->GetSpeed() * MathUtils::MS_TO_KMH;
}

double PenaltyGameComponent::RaceSeconds() const {
    return timeDataProvider->RaceTime().TotalSeconds();
}

} // namespace Orvo::Velmora

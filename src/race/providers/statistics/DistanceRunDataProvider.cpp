/*
 * Adds up, for each tracked competitor, the distance between the spline points at which its
 * follower stood in successive measurements. Init ties each vehicle to its ranking record and its
 * follower, OnFrame passes those with a valid point to Measure, and the start and stop events
 * switch the provider on and off without touching the totals.
 */
#include "race/providers/statistics/DistanceRunDataProvider.h"

#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerState.h"
#include "race/track/SplineFollower.h"

namespace Orvo::Velmora {

REFLECT(DistanceRunDataProvider, BaseRaceDataProvider) {
    FIELD(startAccumulatingDistanceEvent);
    FIELD(stopAccumulatingDistanceEvent);
    FIELD(distanceRunEvent);
    FIELD(considerBacktracking);
    FIELD(trackOnlyHumans);
}

void DistanceRunDataProvider::Init(RaceGameState& gameState) {
    // The ranking provider must have its records by now, because Measure uses RaceData without
    // testing it for null.
    const Ref<RaceDataProvider> race = gameState.GetRaceDataProvider<RaceDataProvider>();
    vehiclesDistanceData.clear();
    for (const Ref<RacePlayerState>& state : Competitors(gameState, trackOnlyHumans))
        vehiclesDistanceData[state->Vehicle] = {.RaceData = race->GetVehicleData(state->Vehicle),
                                                .SplineFollower = state->Vehicle->GetSplineFollower()};
    GameEvent::Register(startAccumulatingDistanceEvent, this,
                        &DistanceRunDataProvider::StartAccumulatingDistanceEventRaised);
    GameEvent::Register(stopAccumulatingDistanceEvent, this,
                        &DistanceRunDataProvider::StopAccumulatingDistanceEventRaised);
}

void DistanceRunDataProvider::Uninit() {
    GameEvent::Unregister(startAccumulatingDistanceEvent, this,
                          &DistanceRunDataProvider::StartAccumulatingDistanceEventRaised);
    GameEvent::Unregister(stopAccumulatingDistanceEvent, this,
                          &DistanceRunDataProvider::StopAccumulatingDistanceEventRaised);
    // The totals go too, so whoever needs them must read them before this.
    vehiclesDistanceData.clear();
}

void DistanceRunDataProvider::OnFrame() {
    for (auto& [vehicle, data] : vehiclesDistanceData)
        if (data.SplineFollower && data.SplineFollower->CurrentPoint().Idx() >= 0)
            Measure(vehicle, data);
}

void DistanceRunDataProvider::Measure(Ref<Vehicle> vehicle, VehicleDistanceData& data) const {
    const Vec3 position = data.SplineFollower->CurrentPoint().Position();
    // Laps are part of the progress, so passing the start from 0.99 to 1.01 counts as going
    // forward.
    const float progress = data.RaceData->UnwrappedNormalizedSplineDistance().value_or(0.0f);
    // With backtracking off, a drop from 1.50 to 1.48 leaves the stored point alone. At 1.51 the
    // distance is then taken from the point at 1.50, so the stretch ridden twice counts once.
    if (data.PreviousSplinePosition && !considerBacktracking && progress < data.PreviousUnwrappedSplineDistance)
        return;

    const std::optional<Vec3> previous = std::exchange(data.PreviousSplinePosition, position);
    data.PreviousUnwrappedSplineDistance = progress;
    // The first measurement only sets the starting point; there is nothing yet to measure from.
    if (!previous)
        return;

    // This is the straight line between the two points, so a bend comes out slightly shorter than
    // along the curve.
    const float delta = Math::Distance(*previous, position);
    data.CumulativeDistance += delta;
    if (!distanceRunEvent)
        return;
    distanceRunEvent->Vehicle = vehicle;
    distanceRunEvent->TotalDistanceRunMeters = data.CumulativeDistance;
    distanceRunEvent->DeltaDistanceRunMeters = delta;
    distanceRunEvent->Raise();
}

} // namespace Orvo::Velmora

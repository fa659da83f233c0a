/*
 * Turns improvements in the ranking into overtakes. A ranking change that moves a vehicle up fills
 * the shared overtake event, adds to the tallies of the passer and of those passed, and is then
 * raised, so listeners find the payload and the tallies complete.
 */
#include "race/providers/ranking/OvertakeDataProvider.h"

#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(OvertakeDataProvider, BaseRaceDataProvider) {
    METHOD(AddOvertake);
}

REFLECT(OvertakeEvent, GameEvent) {}

REFLECT(OldOvertakeDataProvider, BaseRaceDataProvider) {
    FIELD(overtakeEvent);
}

void OldOvertakeDataProvider::RankingChangedEventRaised(GameEvent& gameEvent) {
    // Any other type of event fails the cast and is ignored.
    if (const auto* change = dynamic_cast<const RankingChangedEvent*>(&gameEvent))
        RankingChanged(change->Vehicle, change->PreviousRanking, change->Ranking);
}

void OldOvertakeDataProvider::RankingChanged(Ref<Vehicle> vehicle, int previousRanking, int ranking) {
    // A smaller number is a better place. Losing places is tallied through the vehicle that gained
    // them.
    if (ranking < previousRanking)
        OnVehicleOvertake(vehicle, previousRanking, ranking);
}

void OldOvertakeDataProvider::OnVehicleOvertake(Ref<Vehicle> vehicle, int previousRanking, int ranking) {
    // Without the event asset the tallies are not kept either.
    if (!overtakeEvent || !vehicle)
        return;
    overtakeEvent->Vehicle = vehicle;
    overtakeEvent->PreviousRanking = previousRanking;
    overtakeEvent->Ranking = ranking;
    // Moving from 5th to 3rd counts as two overtakes.
    IncrementNumberOfOvertakes(vehicle, previousRanking - ranking);
    SetupOvertakenVehicleList(RaceGameState::Current());
    overtakeEvent->Raise();
}

// A change is announced when the new order is already sorted, so those who were passed hold the places given up.
void OldOvertakeDataProvider::SetupOvertakenVehicleList(Ref<RaceGameState> gameState) {
    // The list lives on the shared asset, so the vehicles of the previous overtake must go first,
    // even when no race is found.
    overtakeEvent->overtakenVehicles.clear();
    const Ref<RaceDataProvider> race = gameState ? gameState->GetRaceDataProvider<RaceDataProvider>() : nullptr;
    if (!race)
        return;
    // Rankings count from 1 and the look-up from 0. From 5th to 3rd, the loop visits rankings 5
    // and 4, which are indices 4 and 3, and stops before the passer's own place.
    for (int ranking = overtakeEvent->PreviousRanking; ranking > overtakeEvent->Ranking; --ranking) {
        const Ref<Vehicle> overtaken = race->GetVehicleByUnwrappedSplineDistance(ranking - 1);
        overtakeEvent->overtakenVehicles.push_back(overtaken);
        IncrementNumberOfTimesOvertaken(overtaken);
    }
}

OldOvertakeDataProvider::Entry* OldOvertakeDataProvider::GetEntry(Ref<Vehicle> vehicle) {
    // Creates the entry on first use; emplace leaves an existing one and its tallies untouched.
    // Null comes back only for a null vehicle.
    return vehicle ? &entries.emplace(vehicle, {.Vehicle = vehicle}).first->second : nullptr;
}

void OldOvertakeDataProvider::IncrementNumberOfOvertakes(Ref<Vehicle> vehicle, int delta) {
    if (Entry* entry = GetEntry(vehicle); entry && delta >= 0)
        entry->NumberOfOvertakes += delta;
}

void OldOvertakeDataProvider::IncrementNumberOfTimesOvertaken(Ref<Vehicle> vehicle) {
    if (Entry* entry = GetEntry(vehicle))
        ++entry->NumberOfTimesOvertaken;
}

} // namespace Orvo::Velmora

/*
 * Counts falls, collisions, wheelies and stoppies by subscribing to each tracked bike's telemetry
 * in Init. The telemetry does not know when the race is on, so each callback checks IsEnabled,
 * which the base class switches at the start and end of the race. Falls and collisions are kept
 * under the telemetry provider, and the getters go from vehicle to telemetry to find them. The
 * counters go up inside the arguments of log calls, so removing such a log line would also stop
 * the count.
 */
#include "race/providers/statistics/RidingCounters.h"

#include "race/session/cast/RacePlayerState.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::VKZ {

REFLECT(FallCountDataProvider, RaceStatisticProvider) {
    FIELD(trackOnlyHumans);
    FIELD(LocalHumanPlayerIsFallen);
}

REFLECT(CollisionCountDataProvider, RaceStatisticProvider) {
    FIELD(trackOnlyHumans);
    FIELD(trackFallCollisions);
    FIELD(trackedSurfaces);
}

REFLECT(StoppiesAndWheeliesDataProvider, RaceStatisticProvider) {}

void FallCountDataProvider::Init(RaceGameState& gameState) {
    for (const Ref<RacePlayerState>& state : Competitors(gameState, trackOnlyHumans))
        if (const auto bike = TelemetryOf(state->Vehicle)) {
            bike->FallEvent.Add(this, &FallCountDataProvider::OnFall);
            tracked[bike] = 0;
            if (state->IsHuman)
                PlayerBikeDataProvider = bike;
        }
    RaceStatisticProvider::Init(gameState);
}

void FallCountDataProvider::Uninit() {
    RaceStatisticProvider::Uninit();
    // The keys are the record of which bikes were subscribed to, so the handlers come off before
    // the map is cleared.
    for (const auto& bike : tracked | std::views::keys)
        if (bike)
            bike->FallEvent.Remove(this, &FallCountDataProvider::OnFall);
    tracked.clear();
}

int FallCountDataProvider::GetTotalFallCount(Ref<Vehicle> vehicle) const {
    // A vehicle without bike telemetry is looked up as null and ends in the same 0 as one that is
    // not tracked.
    const int* falls = tracked.TryGet(TelemetryOf(vehicle));
    return falls ? *falls : 0;
}

void FallCountDataProvider::OnFall(VehicleDataProvider& eventSource) {
    // The event hands over a plain reference; as a Ref it can be looked up among the keys and
    // compared with the player's bike.
    const Ref<VehicleDataProvider> source = eventSource;
    int* falls = tracked.TryGet(source);
    if (!IsEnabled() || !falls)
        return;
    Log::Info("Fall, total: {0}", ++*falls);
    if (source == PlayerBikeDataProvider)
        GameEvent::RaiseIfSet(LocalHumanPlayerIsFallen);
}

void CollisionCountDataProvider::Init(RaceGameState& gameState) {
    // Each bike starts from a copy of this record, with a 0 for each tracked surface. OnCollision
    // adds no keys, so these decide what is counted.
    TrackedVehicleData blank;
    for (const Asset<PhysicMaterial>& surface : trackedSurfaces)
        blank.Collisions[surface] = 0;
    for (const Ref<RacePlayerState>& state : Competitors(gameState, trackOnlyHumans))
        if (const auto bike = TelemetryOf(state->Vehicle)) {
            tracked[bike] = blank;
            bike->ImpactEvent().Register(this, &CollisionCountDataProvider::OnCollision);
        }
    RaceStatisticProvider::Init(gameState);
}

void CollisionCountDataProvider::Uninit() {
    RaceStatisticProvider::Uninit();
    for (const auto& bike : tracked | std::views::keys)
        if (bike)
            bike->ImpactEvent().UnRegister(this, &CollisionCountDataProvider::OnCollision);
    tracked.clear();
}

int CollisionCountDataProvider::GetTotalCollisionCount(Ref<Vehicle> vehicle) const {
    // Sums the tracked surfaces only: 2 hits on one and 3 on another give 5, whatever else the
    // bike has struck.
    int total = 0;
    if (const TrackedVehicleData* data = tracked.TryGet(TelemetryOf(vehicle)))
        for (const int count : data->Collisions | std::views::values)
            total += count;
    return total;
}

int CollisionCountDataProvider::GetCollisionCountForSurface(Ref<Vehicle> vehicle,
                                                            const Asset<PhysicMaterial>& surface) const {
    const TrackedVehicleData* data = tracked.TryGet(TelemetryOf(vehicle));
    const int* count = data ? data->Collisions.TryGet(surface) : nullptr;
    return count ? *count : 0;
}

void CollisionCountDataProvider::OnCollision(VehicleDataProvider& eventSource, Vec3, Vec3,
                                             const VehicleCollisionState& collisionState) {
    const auto entry = tracked.find(Ref<VehicleDataProvider>(eventSource));
    if (!IsEnabled() || entry == tracked.end())
        return;
    auto& [bike, data] = *entry;
    const Asset<PhysicMaterial>& surface = collisionState.surfaceMaterial;
    // A contact with any other material ends here, before the log lines below read the surface's
    // name.
    int* count = data.Collisions.TryGet(surface);
    if (!count)
        return;
    // With trackFallCollisions off, a bike that hits a barrier, falls and then slides into it
    // again adds 1; with it on, the same run adds 2.
    if (bike->IsFallen() && !trackFallCollisions)
        Log::Info("Collision with {0} ignored because bike is fallen", surface->AssetName());
    else
        Log::Info("Collision with {0}, total: {1}", surface->AssetName(), ++*count);
}

void StoppiesAndWheeliesDataProvider::Init(RaceGameState& gameState) {
    // The counts are reset here and not in Uninit, so they can still be read after it, until the
    // next Init.
    trackedWheelies = 0;
    trackedStoppies = 0;
    for (const Ref<RacePlayerState>& state : Competitors(gameState, /*onlyHumans*/ true))
        if (const auto bike = TelemetryOf(state->Vehicle)) {
            bike->WheelieEvent.Add(this, &StoppiesAndWheeliesDataProvider::OnWheelieEvent);
            bike->StoppieEvent.Add(this, &StoppiesAndWheeliesDataProvider::OnStoppieEvent);
            PlayerBikeDataProvider = bike;
        }
    RaceStatisticProvider::Init(gameState);
}

void StoppiesAndWheeliesDataProvider::Uninit() {
    RaceStatisticProvider::Uninit();
    if (!PlayerBikeDataProvider)
        return;
    PlayerBikeDataProvider->WheelieEvent.Remove(this, &StoppiesAndWheeliesDataProvider::OnWheelieEvent);
    PlayerBikeDataProvider->StoppieEvent.Remove(this, &StoppiesAndWheeliesDataProvider::OnStoppieEvent);
}

// The event carries true at the beginning and false at the end, so true, false, true, false makes
// 2. A wheelie begun before the race counts if it ends during it.
void StoppiesAndWheeliesDataProvider::OnWheelieEvent(VehicleDataProvider&, bool isWheelie) {
    if (IsEnabled() && !isWheelie)
        Log::Info("Wheelie detected, total: {0}", ++trackedWheelies);
}

// A stoppie still going on when the race ends is not counted, because its false arrives after the
// provider has been disabled.
void StoppiesAndWheeliesDataProvider::OnStoppieEvent(VehicleDataProvider&, bool isStoppie) {
    if (IsEnabled() && !isStoppie)
        Log::Info("Stoppie detected, total: {0}", ++trackedStoppies);
}

} // namespace Orvo::VKZ

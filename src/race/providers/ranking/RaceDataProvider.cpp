/*
 * Keeps one record for each competitor and turns the progress of the followers into rankings.
 * FetchVehicles makes the records and puts pointers to them in two orders, one by distance within
 * the lap and one by laps plus fraction. Between Init and Uninit, OnFrame raises the update
 * delegates; the sort, when it is among them, reorders both lists, numbers the second and raises
 * the ranking event for whoever changed place. Lap counts come from the followers' lap handlers,
 * which are bound straight to the records. Uninit stops the updates but keeps the records, so the
 * last standings can still be read.
 */
#include "race/providers/ranking/RaceDataProvider.h"

#include "core/logging/LogManager.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerState.h"
#include "race/track/SplineFollower.h"
#include "vehicle/Vehicle.h"

#include <cctype>

namespace Orvo::Velmora {

REFLECT(RankingChangedEvent, GameEvent) {}

REFLECT(RaceDataProvider, BaseRaceDataProvider) {
    FIELD(_SortVehiclesBySplineDistance);
    FIELD(rankingChangedEvent);
}

namespace {

using VehicleData = RaceDataProvider::VehicleData;
using Order = std::vector<VehicleData*>;

/// In the order of RaceState.
constexpr std::array<std::string_view, 5> RaceStateNames{"None", "PreRace", "Semaphore", "Race", "PostRace"};

/// An insertion sort: the order hardly changes between frames, ties keep their places, and a NaN key does no harm.
void SortFurthestFirst(Order& order, std::optional<float> (VehicleData::*key)() const) {
    // A vehicle without a place on a spline sorts as 0, so it stands ahead of one on lap -1 at
    // fraction 0.9, whose key is about -0.1.
    const auto keyAt = [&](size_t i) { return (order[i]->*key)().value_or(0.0f); };
    // Keys 5, 9, 7 become 9, 5, 7 and then 9, 7, 5. An order that is already right costs one
    // comparison for each vehicle after the first.
    for (size_t next = 1; next < order.size(); ++next)
        for (size_t i = next; i > 0 && keyAt(i - 1) < keyAt(i); --i)
            std::swap(order[i - 1], order[i]);
}

// Null, which GetVehicleData gives for an unknown vehicle, is in neither order, so it too comes
// out as -1.
int PositionIn(const Order& order, const VehicleData* data) {
    const auto found = std::ranges::find(order, data);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

void ListVehicles(const Order& order, std::vector<Ref<Vehicle>>& outVehicles) {
    outVehicles.clear();
    for (const VehicleData* data : order)
        outVehicles.push_back(data->Vehicle());
}

// The parameters are unsigned because std::tolower is undefined for a negative char value.
bool SameLetter(unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
}

} // namespace

// The follower may be null, and the distances then have no value. The player state may not, as its
// GUID is read here.
VehicleData::VehicleData(Ref<Velmora::Vehicle> vehicle, Ref<SplineFollower> splineFollower,
                         Ref<PlayerState> playerState)
    : mVehicle(vehicle), mFollower(splineFollower), mCompetitorId(playerState->GUID), mPlayerState(playerState) {}

std::optional<float> VehicleData::SplineDistance() const {
    if (!mFollower || !mFollower->MySpline() || mFollower->CurrentPoint().Idx() < 0)
        return std::nullopt;
    // Measured from the spline's first point, which need not lie at 0: with that point at 20 m and
    // the follower at 50 m, the result is 30 m.
    return mFollower->CurrentPoint().DistanceOnSpline() - mFollower->MySpline()->PointAt(0).DistanceOnSpline();
}

std::optional<float> VehicleData::NormalizedSplineDistance() const {
    const std::optional<float> distance = SplineDistance();
    return distance ? *distance / mFollower->MySpline()->Length() : distance;
}

// Whole laps outweigh any fraction: 2 laps and a quarter give 2.25, ahead of 1 lap and nine tenths
// at 1.9. A lap count of -1 makes the key negative until the start is crossed.
std::optional<float> VehicleData::UnwrappedNormalizedSplineDistance() const {
    const std::optional<float> fraction = NormalizedSplineDistance();
    return fraction ? static_cast<float>(mLaps) + *fraction : fraction;
}

bool VehicleData::IsHuman() const {
    return mPlayerState->IsHuman;
}

bool VehicleData::IsAIControlled() const {
    return mPlayerState->IsAIControlled;
}

bool VehicleData::IsInitialized() const {
    return mPlayerState && mPlayerState->Initialized;
}

void RaceDataProvider::OnWake() {
    if (_SortVehiclesBySplineDistance)
        UpdateDelegates.AddOnce(this, &RaceDataProvider::SortVehiclesBySplineDistanceRaisingEvents);
}

void RaceDataProvider::OnFrame() {
    if (m_Updates)
        UpdateDelegates.Raise();
}

// The records must be fetched before the loop below, since each lap handler is bound to the
// address of a record. Vehicles shares ownership of them, which keeps those addresses good after
// this returns.
void RaceDataProvider::Init(RaceGameState& gameState) {
    m_Updates = true;
    FetchVehicles(gameState);
    GameEvent::Register(GameStatePostRaceEvent, this, &RaceDataProvider::OnPostRace);
    for (VehicleData& data : Dereferenced(Vehicles))
        if (const Ref<SplineFollower> follower = data.Follower()) {
            follower->RegisterOnLapEventHandler({&data, &VehicleData::IncreaseLap});
            follower->RegisterOnReverseLapHandler({&data, &VehicleData::DecreaseLap});
        }
}

// Also the way in which the post-race state freezes the standings: lap counts and frame updates
// stop here, while the records, both orders and the rankings stay as they were.
void RaceDataProvider::Uninit() {
    GameEvent::Unregister(GameStatePostRaceEvent, this, &RaceDataProvider::OnPostRace);
    for (VehicleData& data : Dereferenced(Vehicles))
        if (const Ref<SplineFollower> follower = data.Follower()) {
            follower->UnregisterOnLapEventHandler({&data, &VehicleData::IncreaseLap});
            follower->UnregisterOnReverseLapHandler({&data, &VehicleData::DecreaseLap});
        }
    m_Updates = false;
}

void RaceDataProvider::SetSortVehiclesBySplineDistance(bool sort) {
    // The delegate is added or removed only when the flag really changes, so setting the same
    // value twice does not register the sort twice.
    if (std::exchange(_SortVehiclesBySplineDistance, sort) != sort)
        SetRaceUpdateDelegate({this, &RaceDataProvider::SortVehiclesBySplineDistanceRaisingEvents}, sort);
}

void RaceDataProvider::SetRaceUpdateDelegate(RaceUpdateDelegate operation, bool enabled) {
    if (enabled)
        UpdateDelegates.Add(std::move(operation));
    else
        UpdateDelegates.Remove(operation);
}

void RaceDataProvider::FetchVehicles(const RaceGameState& gameState) {
    // Both orders hold bare pointers to the records, so they are emptied before the owners in
    // Vehicles let go.
    VehiclesOrderedBySplineDistance.clear();
    VehiclesOrderedByUnwrappedSplineDistance.clear();
    Vehicles.clear();
    for (const Ref<RacePlayerState>& state : Competitors(gameState)) {
        const auto data = std::make_shared<VehicleData>(state->Vehicle, state->Vehicle->GetSplineFollower(), state);
        Vehicles.push_back(data);
        VehiclesDictionary[state->Vehicle] = data;
        VehiclesOrderedBySplineDistance.push_back(data.get());
        VehiclesOrderedByUnwrappedSplineDistance.push_back(data.get());
    }
    // New records have ranking 0, so with an event set each vehicle reports its first place as a
    // change from 0: the third player state gives 0 to 3. This happens before Init has bound the
    // lap handlers.
    SetupVehicleRankings(false);
}

// Only the second order decides the ranking. The first serves the queries about position within
// the lap, where a leader who has just begun a new lap may come last.
void RaceDataProvider::SortVehiclesBySplineDistanceUpdate(bool skipRaisingEvents) {
    SortFurthestFirst(VehiclesOrderedBySplineDistance, &VehicleData::SplineDistance);
    SortFurthestFirst(VehiclesOrderedByUnwrappedSplineDistance, &VehicleData::UnwrappedNormalizedSplineDistance);
    SetupVehicleRankings(skipRaisingEvents);
}

void RaceDataProvider::SetupVehicleRankings(bool skipRaisingEvents) {
    int ranking = 0;
    // If the order 1, 2 is swapped, the vehicle that moved up reports 2 to 1 first, and the other
    // then reports 1 to 2. During the first dispatch the second record still holds its old
    // ranking.
    for (VehicleData* data : VehiclesOrderedByUnwrappedSplineDistance) {
        // The new ranking is stored even when events are skipped, so a later pass does not report
        // that change after all.
        const int previous = std::exchange(data->Ranking, ++ranking);
        if (previous == ranking || skipRaisingEvents || !rankingChangedEvent)
            continue;
        rankingChangedEvent->Vehicle = data->Vehicle();
        rankingChangedEvent->PreviousRanking = previous;
        rankingChangedEvent->Ranking = ranking;
        rankingChangedEvent->Raise();
    }
}

VehicleData* RaceDataProvider::GetVehicleData(Ref<Vehicle> vehicle) const {
    if (const auto* data = VehiclesDictionary.TryGet(vehicle))
        return data->get();
    Log::Warning("RaceDataProvider::GetVehicleData() requested data for unknown vehicle");
    return nullptr;
}

int RaceDataProvider::GetVehicleRanking(Ref<Vehicle> vehicle) const {
    const VehicleData* data = GetVehicleData(vehicle);
    return data ? data->Ranking : 0;
}

int RaceDataProvider::GetVehiclePositionOnSpline(Ref<Vehicle> vehicle) const {
    return PositionIn(VehiclesOrderedBySplineDistance, GetVehicleData(vehicle));
}

int RaceDataProvider::GetVehicleUnwrappedPositionOnSpline(Ref<Vehicle> vehicle) const {
    return PositionIn(VehiclesOrderedByUnwrappedSplineDistance, GetVehicleData(vehicle));
}

// Index 0 is the vehicle with ranking 1. An index outside the list throws std::out_of_range, a
// negative one included, because the cast turns it into a huge number.
Ref<Vehicle> RaceDataProvider::GetVehicleByUnwrappedSplineDistance(int vehicleIndex) const {
    return VehiclesOrderedByUnwrappedSplineDistance.at(static_cast<size_t>(vehicleIndex))->Vehicle();
}

void RaceDataProvider::GetVehiclesSortedBySplineDistance(std::vector<Ref<Vehicle>>& outVehicles) const {
    ListVehicles(VehiclesOrderedBySplineDistance, outVehicles);
}

void RaceDataProvider::GetVehiclesSortedByUnwrappedSplineDistance(std::vector<Ref<Vehicle>>& outVehicles) const {
    ListVehicles(VehiclesOrderedByUnwrappedSplineDistance, outVehicles);
}

RaceDataProvider::RaceState RaceDataProvider::GetRaceState() const {
    const std::string& state = RaceGameState::Current()->State();
    // The index of the matching name is the enum value, so the names and RaceState must keep the
    // same order: "semaphore" matches index 2 and gives Semaphore. Case is ignored but the whole
    // text must match, so "Race" is not taken for "PreRace".
    for (size_t i = 0; i < RaceStateNames.size(); ++i)
        if (std::ranges::equal(state, RaceStateNames[i], SameLetter))
            return static_cast<RaceState>(i);
    LogManager::Log(LogSeverity::ERROR, LogManager::GAME_MODE_CONTROLLER_LOGCTX,
                    "Unable to map game state {0} to RaceState", state);
    return RaceState::None;
}

} // namespace Orvo::Velmora

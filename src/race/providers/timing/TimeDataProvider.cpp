/*
 * Turns checkpoint and finish line events into time-stamped records, and answers queries by
 * scanning them. Init empties both lists and subscribes; the race start event enables the clock;
 * after that a handler appends a record and then raises a signal with it. The lists stay in the
 * order of arrival, which the lookups from the back and the answers in order of passing depend on.
 * The post-race event runs Uninit, which ends the recording but leaves the records readable.
 */
#include "race/providers/timing/TimeDataProvider.h"

#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {

REFLECT(TimeDataProvider, BaseRaceDataProvider) {
    FIELD(raceTimer);
    FIELD(ReachedEvent);
    FIELD(FinishLineReachedEvent);
    FIELD(RaceStartEvent);
}

namespace {

// Room for each competitor's records, so that the lists do not grow in the middle of an ordinary race.
constexpr size_t UsualLaps = 16;
constexpr size_t UsualCheckpointsPerLap = 4;

// A lazy view in the order of recording. It refers to the caller's list, so it must not outlive
// that list or be kept across a push_back.
template<class Record>
auto RecordsOf(const std::vector<Record>& records, Ref<Vehicle> vehicle) {
    return records | std::views::filter([vehicle](const Record& record) { return record.vehicle == vehicle; });
}

// Searches from the back, so the first match is the newest. An empty result means that the vehicle
// has no record, which a caller can tell from a time of zero.
template<class Record>
std::optional<TimeSpan> LastTimestamp(const std::vector<Record>& records, Ref<Vehicle> vehicle) {
    for (const Record& record : records | std::views::reverse)
        if (record.vehicle == vehicle)
            return record.timestamp;
    return std::nullopt;
}

} // namespace

void TimeDataProvider::Init(RaceGameState& gameState) {
    lapRecords.clear();
    lapRecords.reserve(gameState.PlayerStates.size() * UsualLaps);
    checkpointRecords.clear();
    // Uses the capacity, because the lap list is still empty here. With 8 players there is room
    // for at least 128 laps and so for at least 512 checkpoints.
    checkpointRecords.reserve(lapRecords.capacity() * UsualCheckpointsPerLap);
    raceDataProvider = gameState.GetRaceDataProvider<RaceDataProvider>();

    GameEvent::Register(ReachedEvent, this, &TimeDataProvider::OnCheckpointReached);
    GameEvent::Register(FinishLineReachedEvent, this, &TimeDataProvider::OnFinishLineReached);
    GameEvent::Register(RaceStartEvent, this, &TimeDataProvider::OnRaceStarted);
    GameEvent::Register(GameStatePostRaceEvent, this, &TimeDataProvider::OnPostRace);
}

// Runs at the post-race event as well, through OnPostRace. It leaves the lists alone; the next
// Init clears them.
void TimeDataProvider::Uninit() {
    GameEvent::Unregister(ReachedEvent, this, &TimeDataProvider::OnCheckpointReached);
    GameEvent::Unregister(FinishLineReachedEvent, this, &TimeDataProvider::OnFinishLineReached);
    GameEvent::Unregister(RaceStartEvent, this, &TimeDataProvider::OnRaceStarted);
    GameEvent::Unregister(GameStatePostRaceEvent, this, &TimeDataProvider::OnPostRace);
}

void TimeDataProvider::OnRaceStarted() {
    // Without a timer the events are still recorded, but with zero for all their times, since
    // RaceTime then returns zero.
    if (raceTimer)
        raceTimer->SetEnabled(true);
}

void TimeDataProvider::OnCheckpointReached(const CheckpointReachedEvent& event) {
    const RaceDataProvider::VehicleData* standing = raceDataProvider->GetVehicleData(event.Vehicle);
    // Lap 0 began when the clock did; a later lap began at the vehicle's newest finish. With laps
    // completed but no lap record there is no start to measure from, and the passage is dropped
    // without a signal.
    const std::optional<TimeSpan> lapStart =
        event.NumberOfLaps == 0 ? TimeSpan::Zero : LastTimestamp(lapRecords, event.Vehicle);
    if (!standing || !lapStart)
        return;

    const TimeSpan now = RaceTime();
    // A sector runs from the vehicle's previous passage, even when that was in the lap before. For
    // a lap begun at 60.0 s, a previous passage at 72.5 s and this one at 81.0 s, lapDelta is 21.0
    // s and delta is 8.5 s.
    const TimeSpan sectorStart = LastTimestamp(checkpointRecords, event.Vehicle).value_or(TimeSpan::Zero);
    const CheckpointRecord record{.vehicle = event.Vehicle,
                                  .lap = event.NumberOfLaps,
                                  .partialRanking = standing->Ranking,
                                  .checkpoint = event.Checkpoint,
                                  .timestamp = now,
                                  .lapDelta = now - *lapStart,
                                  .delta = now - sectorStart};
    checkpointRecords.push_back(record);
    // Raised after the record is stored, so a listener that queries this provider finds it. The
    // signal carries the local copy, which stays valid even if the list grows meanwhile.
    checkpointTimeRecorded.Raise(record);
}

void TimeDataProvider::OnFinishLineReached(const Velmora::FinishLineReachedEvent& event) {
    const TimeSpan now = RaceTime();
    // The lap time is the distance from the previous finish, or from zero for the first. Finishes
    // at 65.2 s and 127.9 s give laps of 65.2 s and 62.7 s.
    const LapRecord record{.vehicle = event.Vehicle,
                           .checkpoint = event.Checkpoint,
                           .lap = event.NumberOfLaps,
                           .timestamp = now,
                           .delta = now - LastTimestamp(lapRecords, event.Vehicle).value_or(TimeSpan::Zero)};
    lapRecords.push_back(record);
    lapTimeRecorded.Raise(record);
}

std::optional<TimeSpan> TimeDataProvider::GetBestLap(Ref<Vehicle> vehicle) const {
    // Stays empty when there are no laps. MaxValue stands in until the first lap has been
    // compared, so that lap is taken.
    std::optional<TimeSpan> best;
    for (const LapRecord& record : RecordsOf(lapRecords, vehicle))
        best = std::min(record.delta, best.value_or(TimeSpan::MaxValue));
    return best;
}

bool TimeDataProvider::TryGetBestLapDeltaTime(Ref<Vehicle> vehicle, TimeSpan& value) const {
    const std::optional<TimeSpan> best = GetBestLap(vehicle);
    // A zero alone does not show whether a lap exists; the return value does.
    value = best.value_or(TimeSpan::Zero);
    return best.has_value();
}

// Searches by the lap number in the record, not by position. A lap that is not finished yet gives
// an empty result.
std::optional<TimeSpan> TimeDataProvider::GetLapDeltaTime(Ref<Vehicle> vehicle, int lap) const {
    for (const LapRecord& record : RecordsOf(lapRecords, vehicle))
        if (record.lap == lap)
            return record.delta;
    return std::nullopt;
}

std::vector<TimeSpan> TimeDataProvider::GetLapTimesByVehicle(Ref<Vehicle> vehicle) const {
    std::vector<TimeSpan> times;
    for (const LapRecord& record : RecordsOf(lapRecords, vehicle))
        times.push_back(record.delta);
    return times;
}

std::vector<TimeSpan> TimeDataProvider::GetSortedLapTimesByVehicle(Ref<Vehicle> vehicle) const {
    std::vector<TimeSpan> times = GetLapTimesByVehicle(vehicle);
    // Sorts a copy, so the records keep the order that the other lookups need.
    std::ranges::sort(times);
    return times;
}

TimeDataProvider::VehicleTimes TimeDataProvider::GetBestLapDeltaRankings() const {
    std::vector<LapRecord> fastestFirst = lapRecords;
    // A stable sort keeps equal laps in the order they were recorded. try_emplace then ignores a
    // vehicle that is already in the map, so its fastest lap stays: A 62.7, B 61.0, A 60.4 becomes
    // A 60.4, B 61.0. The result relies on the map keeping the order of insertion.
    std::ranges::stable_sort(fastestFirst, {}, &LapRecord::delta);
    OrderedMap<Ref<Vehicle>, TimeSpan> best;
    for (const LapRecord& record : fastestFirst)
        best.try_emplace(record.vehicle, record.delta);
    return {best.begin(), best.end()};
}

std::vector<TimeSpan> TimeDataProvider::GetSortedCheckpointLapDeltaTimes(Ref<Vehicle> vehicle,
                                                                         Ref<Checkpoint> checkpoint) const {
    std::vector<TimeSpan> times;
    // Collects one time per passage over all laps. Since lapDelta counts from the start of its own
    // lap, the laps can be compared with each other.
    for (const CheckpointRecord& record : RecordsOf(checkpointRecords, vehicle))
        if (record.checkpoint == checkpoint)
            times.push_back(record.lapDelta);
    std::ranges::sort(times);
    return times;
}

TimeSpan TimeDataProvider::GetBestCheckpointLapDeltaTime(Ref<Vehicle> vehicle, Ref<Checkpoint> checkpoint) const {
    const std::vector<TimeSpan> times = GetSortedCheckpointLapDeltaTimes(vehicle, checkpoint);
    return times.empty() ? TimeSpan::Zero : times.front();
}

std::vector<TimeDataProvider::CheckpointRecord>
TimeDataProvider::GetCheckpointDeltaRankings(int lap, Ref<Checkpoint> checkpoint) const {
    std::vector<CheckpointRecord> passages;
    // Copied out of the view, so the result stays valid when more records are added.
    std::ranges::copy(CheckpointPassages(lap, checkpoint), std::back_inserter(passages));
    return passages;
}

TimeDataProvider::VehicleTimes TimeDataProvider::GetCheckpointRankings(int lap, Ref<Checkpoint> checkpoint) const {
    VehicleTimes times;
    // Gives the time on the race clock, not the time into the lap, so the difference between two
    // entries is the gap on the track.
    for (const CheckpointRecord& record : CheckpointPassages(lap, checkpoint))
        times.emplace_back(record.vehicle, record.timestamp);
    return times;
}

TimeSpan TimeDataProvider::GetLastGapBetweenVehicles(Ref<Vehicle> a, Ref<Vehicle> b) const {
    // Not const, because a filter view looks up its first element on begin() and remembers it,
    // which a const one cannot do.
    auto ofA = RecordsOf(checkpointRecords, a);
    auto ofB = RecordsOf(checkpointRecords, b);
    // Pairs passages by their number, not by checkpoint. With 5 passages for a and 3 for b, last
    // is 2 and the third of each is compared: 30.0 s for a and 31.5 s for b give -1.5 s, so a
    // negative gap means that a was ahead. The distances are signed, so a vehicle with no passage
    // gives -1 here and ends in the zero below.
    const auto last = std::min(std::ranges::distance(ofA), std::ranges::distance(ofB)) - 1;
    // The first passage of the line only tells how far apart the two stood on the grid.
    if (last < 1)
        return TimeSpan::Zero;
    return std::ranges::next(ofA.begin(), last)->timestamp - std::ranges::next(ofB.begin(), last)->timestamp;
}

} // namespace Orvo::Velmora

/*
 * Listens to every bike's lap, fall and respawn events and samples the field once a frame, then
 * turns the records into lap times, shares and a hash. The constructor takes the riders from the
 * race's bikes and registers the handlers, so the bikes must exist by then; after that Ride, or
 * the caller, calls Watch once for each frame. Crossing times count from the constructor. The
 * first crossing only marks the line, so n laps take n + 1 crossings, and the queries build on
 * that.
 */
#include "support/race/RaceField.h"

#include "platform/physics/RigidBody.h"
#include "race/track/SplineFollower.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "vehicle/bike/BikeController.h"

#include <fmt/format.h>
#include <numeric>

namespace Orvo::VKZ {
namespace {

constexpr uint64_t HashBasis = 14695981039346656037ull;

/// FNV-1a, over the bytes of the number as they are.
template<class T>
    requires std::is_arithmetic_v<T>
void Mix(uint64_t& hash, T value) {
    std::array<unsigned char, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(T));
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
}

template<class T>
    requires(!std::is_arithmetic_v<T>)
void Mix(uint64_t& hash, const T& vector) {
    for (int i = 0; i < T::length(); ++i)
        Mix(hash, vector[i]);
}

} // namespace

// The first crossing ends no lap, and the first lap counts from the start of the clock: crossings
// at 3, 63 and 121 s give laps of 63 and 58 s. With fewer than two crossings there are no laps.
std::vector<double> RaceField::Rider::LapTimes() const {
    std::vector<double> laps;
    for (size_t i = 1; i < Crossings.size(); ++i)
        laps.push_back(Crossings[i] - (i == 1 ? 0.0 : Crossings[i - 1]));
    return laps;
}

std::vector<double> RaceField::Rider::CleanLapTimes() const {
    std::vector<double> laps;
    // A lap is clean when the respawn count at its end equals the one at its start. With counts 0,
    // 0, 1, 1 the first and third laps are kept and the second is dropped. The first lap is
    // compared with 0, so a respawn before the line spoils it too.
    for (size_t i = 1; i < Crossings.size(); ++i)
        if (RespawnsBefore[i] == (i == 1 ? 0 : RespawnsBefore[i - 1]))
            laps.push_back(Crossings[i] - (i == 1 ? 0.0 : Crossings[i - 1]));
    return laps;
}

std::optional<double> RaceField::Rider::FinishTime(int laps) const {
    if (Laps() < laps)
        return std::nullopt;
    return Crossings[static_cast<size_t>(laps)];
}

RaceField::RaceField() : m_start(Time::PreciseNow()), m_hash(HashBasis) {
    // Room for the crossings up front, so that watching adds no allocation to the frames that it measures.
    constexpr size_t MostCrossings = 64;
    for (const Ref<VKZBike>& bike : RaceScript::Bikes()) {
        m_riders.push_back({.Bike = bike, .IsHuman = bike == RaceScript::HumanBike()});
        m_riders.back().Crossings.reserve(MostCrossings);
        m_riders.back().RespawnsBefore.reserve(MostCrossings);
        m_riders.back().FallPlaces.reserve(MostCrossings);
    }
    // The first bike's spline stands for the lap of all. The extra slot takes the last, partial
    // stretch: 1010 m give 50 whole stretches and 51 slots. Without a spline the list stays empty.
    if (const Ref<VKZBike>& bike = m_riders.empty() ? nullptr : m_riders.front().Bike;
        bike && bike->SplineFollower->MySpline())
        m_offTrackByPlace.resize(static_cast<size_t>(bike->SplineFollower->MySpline()->Length() / PlaceMetres) + 1);
    // A loop of its own, once the list is complete. The handlers hold the index and not a
    // reference, which a growing vector would leave dangling.
    for (size_t i = 0; i < m_riders.size(); ++i) {
        VKZBike& bike = *m_riders[i].Bike;
        bike.SplineFollower->RegisterOnLapEventHandler({this, [this, i] {
                                                            m_riders[i].Crossings.push_back(Time::PreciseNow() -
                                                                                            m_start);
                                                            // Pushed together with the crossing, so that both
                                                            // lists share their indices.
                                                            m_riders[i].RespawnsBefore.push_back(m_riders[i].Respawns);
                                                        }});
        bike.BikeController->onFall.Add(this, [this, i] {
            Rider& rider = m_riders[i];
            ++rider.Falls;
            // A fall without a current point is counted but has no place, so FallPlaces may be
            // shorter than Falls.
            if (const SplineFollower& follower = *rider.Bike->SplineFollower; follower.HasCurrentPoint())
                rider.FallPlaces.push_back(follower.CurrentPoint().DistanceOnSpline());
            rider.FirstFallSeconds = std::min(rider.FirstFallSeconds, Time::PreciseNow() - m_start);
        });
        bike.SplineRepositioner->RegisterToRepositionEvent({this, [this, i](Vehicle&) { ++m_riders[i].Respawns; }});
    }
}

RaceField::~RaceField() = default;

// The check before each frame also takes its measures, so the starting state is watched as well.
// With a winner at 100 s the ride stops past 200 s on the race clock, while maxSeconds counts the
// frames of this call.
void RaceField::Ride(int laps, double maxSeconds, const std::function<void()>& runFrame) {
    const auto done = [&] {
        Watch(laps);
        if (Finishers(laps) == static_cast<int>(m_riders.size()))
            return true;
        const std::optional<double> winner = WinnerTime(laps);
        return winner && Time::PreciseNow() - m_start > 2.0 * *winner;
    };
    for (double elapsed = 0.0; !done() && elapsed < maxSeconds; elapsed += RaceScript::FrameSeconds)
        runFrame ? runFrame() : RaceScript::RunFrames();
}

// Off the track means the middle of the bike beyond an edge of the road.
void RaceField::Watch(int laps) {
    Digest();
    const double step = RaceScript::FrameSeconds;
    for (Rider& rider : m_riders) {
        // A rider who is done adds neither riding nor off-track time, so cruising after the finish
        // does not thin the share. The digest above still takes it in.
        if (rider.Laps() >= laps)
            continue;
        rider.RidingSeconds += step;
        SplineFollower& follower = *rider.Bike->SplineFollower;
        if (follower.HasCurrentPoint() && !follower.IsInsideSpline(0.0f, 0.0f)) {
            rider.OffTrackSeconds += step;
            const auto place = static_cast<size_t>(follower.CurrentPoint().DistanceOnSpline() / PlaceMetres);
            if (place < m_offTrackByPlace.size())
                m_offTrackByPlace[place] += step;
        }
    }
    const std::vector<int> order = Order();
    const bool leaderPastLapOne = std::ranges::any_of(m_riders, [](const Rider& r) { return r.Laps() >= 1; });
    // Nothing counts until someone has done a lap, which leaves out the shuffle after the start.
    // Each place with a new rider counts, so one pass adds 2: going from 0, 1, 2 to 1, 0, 2
    // changes two places.
    if (leaderPastLapOne && !m_lastOrder.empty())
        for (size_t i = 0; i < order.size(); ++i)
            m_positionChanges += order[i] != m_lastOrder[i] ? 1 : 0;
    m_lastOrder = order;
}

void RaceField::Digest() {
    for (const Rider& rider : m_riders) {
        RigidBody& body = *rider.Bike->VehicleDataProvider->GetRigidBody();
        Mix(m_hash, body.Position());
        Mix(m_hash, body.Rotation());
        Mix(m_hash, body.Velocity());
        Mix(m_hash, body.AngularVelocity());
    }
}

uint64_t RaceField::StateHash() const {
    // A copy, so that asking midway leaves the running digest as it was.
    uint64_t hash = m_hash;
    for (const Rider& rider : m_riders) {
        for (const double crossing : rider.Crossings)
            Mix(hash, crossing);
        Mix(hash, rider.Falls);
        Mix(hash, rider.Respawns);
        Mix(hash, rider.OffTrackSeconds);
    }
    Mix(hash, m_positionChanges);
    return hash;
}

std::vector<int> RaceField::Order() const {
    std::vector<double> progress;
    for (const Rider& rider : m_riders) {
        const SplineFollower& follower = *rider.Bike->SplineFollower;
        const float lap = follower.MySpline() ? follower.MySpline()->Length() : 1.0f;
        const float into = follower.HasCurrentPoint() ? follower.CurrentPoint().DistanceOnSpline() / lap : 0.0f;
        // Crossings so far plus the part of the lap since the line. On the grid behind the line a
        // follower may read 0.98 of a lap before any crossing; that becomes -0.02, behind a rider
        // just over the line at 1.01.
        progress.push_back(static_cast<double>(rider.Crossings.size()) +
                           (into > 0.5f && rider.Crossings.empty() ? into - 1.0f : into));
    }
    std::vector<int> order(m_riders.size());
    std::iota(order.begin(), order.end(), 0);
    // Leader first; riders level with each other keep their grid order.
    std::ranges::stable_sort(order, std::greater(), [&](int i) { return progress[static_cast<size_t>(i)]; });
    return order;
}

int RaceField::Finishers(int laps) const {
    return static_cast<int>(std::ranges::count_if(m_riders, [&](const Rider& r) { return r.Laps() >= laps; }));
}

double RaceField::BestLap() const {
    // Stays infinite when nobody has a clean lap, and Summary then prints inf.
    double best = std::numeric_limits<double>::infinity();
    for (const Rider& rider : m_riders)
        for (const double lap : rider.CleanLapTimes())
            best = std::min(best, lap);
    return best;
}

int RaceField::Falls() const {
    return std::accumulate(m_riders.begin(), m_riders.end(), 0, [](int sum, const Rider& r) { return sum + r.Falls; });
}

int RaceField::Respawns() const {
    return std::accumulate(m_riders.begin(), m_riders.end(), 0,
                           [](int sum, const Rider& r) { return sum + r.Respawns; });
}

double RaceField::OffTrackShare() const {
    double off = 0.0, riding = 0.0;
    for (const Rider& rider : m_riders) {
        off += rider.OffTrackSeconds;
        riding += rider.RidingSeconds;
    }
    return riding > 0.0 ? off / riding : 0.0;
}

std::vector<double> RaceField::FinishTimes(int laps) const {
    std::vector<double> finishes;
    for (const Rider& rider : m_riders)
        if (const auto time = rider.FinishTime(laps))
            finishes.push_back(*time);
    std::ranges::sort(finishes);
    return finishes;
}

std::optional<double> RaceField::WinnerTime(int laps) const {
    const std::vector<double> finishes = FinishTimes(laps);
    return finishes.empty() ? std::nullopt : std::optional(finishes.front());
}

std::optional<double> RaceField::LastTime(int laps) const {
    const std::vector<double> finishes = FinishTimes(laps);
    return finishes.empty() ? std::nullopt : std::optional(finishes.back());
}

std::string RaceField::Summary(int laps) const {
    const std::vector<double> finishes = FinishTimes(laps);
    double offTrack = 0.0;
    for (const Rider& rider : m_riders)
        offTrack += rider.OffTrackSeconds;
    return fmt::format("riders {} finishers {} falls {} respawns {} off_track_seconds {:.1f} ({:.2f}%) best_lap {:.2f} "
                       "winner {:.2f} last {:.2f} position_changes {}",
                       m_riders.size(), finishes.size(), Falls(), Respawns(), offTrack, 100.0 * OffTrackShare(),
                       BestLap(), finishes.empty() ? 0.0 : finishes.front(), finishes.empty() ? 0.0 : finishes.back(),
                       m_positionChanges);
}

} // namespace Orvo::VKZ

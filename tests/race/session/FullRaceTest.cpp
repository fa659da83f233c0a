// A whole race on the shipped data, with every bike carried at a speed of its own: what the providers say of it is
// checked against what the test measures on the bikes' paths itself.
#include "ai/mind/AIMind.h"
#include "race/providers/checkpoints/Checkpoint.h"
#include "race/providers/modes/LapsRaceDataProvider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/providers/statistics/DistanceRunDataProvider.h"
#include "race/providers/statistics/RidingCounters.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/track/TrackManager.h"
#include "support/game/RaceTest.h"
#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

/// How far along the middle of the track a path has come, by the test's own projection on the line's points.
class Progress {
public:
    explicit Progress(std::vector<Vec3> line) : m_line(std::move(line)) {
        m_along.push_back(0.0);
        for (size_t i = 0; i < m_line.size(); ++i)
            m_along.push_back(m_along.back() + Math::Distance(m_line[i], m_line[(i + 1) % m_line.size()]));
    }

    double Lap() const { return m_along.back(); }

    /// Metres from the start of the line, counting the laps; the first call places the path, and later ones follow it.
    double Follow(Vec3 position) {
        const int count = static_cast<int>(m_line.size());
        const int from = m_placed ? m_segment - 20 : 0;
        const int to = m_placed ? m_segment + 20 : count;
        double bestDistance = INFINITY;
        int best = 0;
        double bestAlong = 0.0;
        for (int i = from; i < to; ++i) {
            const int segment = (i % count + count) % count;
            const Vec3 a = m_line[segment];
            const Vec3 ab = m_line[(segment + 1) % count] - a;
            const float t = Math::Clamp01(Math::Dot(position - a, ab) / Math::Dot(ab, ab));
            const double distance = Math::Distance(a + t * ab, position);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = segment;
                bestAlong = m_along[segment] + t * Math::Length(ab);
            }
        }
        if (m_placed && best < m_segment - count / 2)
            ++m_laps;
        else if (m_placed && best > m_segment + count / 2)
            --m_laps;
        m_segment = best;
        m_placed = true;
        return m_laps * Lap() + bestAlong;
    }

private:
    std::vector<Vec3> m_line;
    std::vector<double> m_along;
    int m_segment = 0;
    int m_laps = 0;
    bool m_placed = false;
};

class FullRaceTest : public RaceTest {
public:
    struct Gate {
        Ref<Checkpoint> Checkpoint;
        Vec3 Centre, Normal, Across; ///< The gate's plane, from the middle of the track.
    };
    static constexpr float GateReach = 25.0f; ///< Metres to either side, beyond the barriers.
    /// A gate is touched by the front of the bike, a metre or two before the test sees its middle pass, and the
    /// stamp is the race time of the frame.
    static constexpr double TimeSlack = 0.08;
    /// What the test sees of one bike.
    struct Path {
        explicit Path(Progress progress) : Along(std::move(progress)) {}

        Progress Along;
        Vec3 Position;
        bool Unplaced = true;
        double Distance = 0.0; ///< Along the middle of the track, from the start.
        double Seconds = 0.0;
        std::vector<std::pair<int, double>> Passages; ///< Each gate in turn, with the race time.
    };

    /// The gates of the laps, from the finish line on.
    static std::vector<Gate> LapGates() {
        for (const Ref<CheckpointCoordinator>& coordinator : FindComponents<CheckpointCoordinator>())
            if (coordinator->touchedEvent->AssetName().ends_with("LapTouched")) {
                std::vector<Gate> gates;
                for (const Ref<Checkpoint>& checkpoint : coordinator->Checkpoints()) {
                    const Transform& at = checkpoint->GetTransform();
                    gates.push_back(
                        {checkpoint, at.Position(), at.Rotation() * Math::Forward, at.Rotation() * Math::Right});
                }
                return gates;
            }
        throw std::runtime_error("no gates for the laps");
    }

    void Record(Path& path, Vec3 position, double seconds) {
        if (std::exchange(path.Unplaced, false))
            path.Position = position;
        path.Distance = path.Along.Follow(position);
        for (int gate = 0; gate < std::ssize(Gates); ++gate) {
            const Gate& at = Gates[gate];
            const float before = Math::Dot(path.Position - at.Centre, at.Normal);
            const float after = Math::Dot(position - at.Centre, at.Normal);
            if (before < 0.0f && after >= 0.0f && std::abs(Math::Dot(position - at.Centre, at.Across)) < GateReach)
                path.Passages.emplace_back(gate, path.Seconds + (seconds - path.Seconds) * before / (before - after));
        }
        path.Position = position;
        path.Seconds = seconds;
    }

    /// The race times at which the bike passed that gate.
    static std::vector<double> TimesAt(const Path& path, int gate) {
        std::vector<double> times;
        for (const auto& [passed, seconds] : path.Passages)
            if (passed == gate)
                times.push_back(seconds);
        return times;
    }

    static std::vector<double> InSeconds(const std::vector<TimeSpan>& spans) {
        std::vector<double> seconds;
        for (const TimeSpan& span : spans)
            seconds.push_back(span.TotalSeconds());
        return seconds;
    }

    std::vector<Gate> Gates;
};

TEST_F(FullRaceTest, RankingLapsTimesGapsDistanceFallsAndCollisionsAgreeWithTheBikesPaths) {
    GoToRace({.Laps = 2, .Riders = 3});
    RunUntilStart();
    const std::vector<Ref<VKZBike>> bikes = Bikes();
    ASSERT_EQ(bikes.back(), HumanBike()) << "the player starts last";
    // Each in a lane of its own: the player passes both, and the second passes the first on the second lap.
    const float speeds[] = {40.0f, 42.5f, 50.0f};
    const float sides[] = {3.0f, -3.0f, 0.0f};
    for (size_t rider = 0; rider < bikes.size(); ++rider)
        Carry(bikes[rider], speeds[rider], sides[rider]);

    Gates = LapGates();
    ASSERT_GE(Gates.size(), 3u);
    const TimeDataProvider& times = Provider<TimeDataProvider>();
    const auto now = [&] { return times.RaceTime().TotalSeconds(); };
    std::vector<Path> paths;
    for (const Ref<VKZBike>& bike : bikes) {
        paths.emplace_back(Progress(TrackManager::Instance()->MedianSpline()->GetPositions()));
        Record(paths.back(), bike->GetTransform().Position(), now());
    }
    const double startDistance = paths.back().Distance;
    int rankingChecks = 0;
    for (int frame = 0; State()->State() != "PostRace"; ++frame) {
        ASSERT_LT(frame, 20000) << "the race did not end";
        RunFrames();
        for (size_t rider = 0; rider < bikes.size(); ++rider)
            Record(paths[rider], bikes[rider]->GetTransform().Position(), now());

        // Where no two are side by side, the order on the track is the ranking.
        std::vector<int> order{0, 1, 2};
        std::ranges::sort(order, [&](int a, int b) { return paths[a].Distance > paths[b].Distance; });
        if (paths[order[0]].Distance - paths[order[1]].Distance < 5.0 ||
            paths[order[1]].Distance - paths[order[2]].Distance < 5.0 || frame % 10 != 0)
            continue;
        ++rankingChecks;
        for (int place = 0; place < 3; ++place)
            ASSERT_EQ(Provider<RaceDataProvider>().GetVehicleRanking(bikes[order[place]]), place + 1)
                << "at " << now() << " s";
    }
    EXPECT_GT(rankingChecks, 100);

    // The first passage of the line, right after the grid, opens the first lap; the laps are timed from the start.
    const auto& laps = Provider<LapsRaceDataProvider>();
    for (size_t rider = 0; rider < bikes.size(); ++rider) {
        const std::vector<double> line = TimesAt(paths[rider], 0);
        ASSERT_FALSE(line.empty());
        EXPECT_LT(line.front(), 1.0) << "the grid is just behind the line";
        EXPECT_EQ(laps.GetDataForVehicle(bikes[rider]).NumLapsCompleted, std::ssize(line) - 1) << rider;
        std::vector<double> lapTimes;
        for (size_t crossing = 1; crossing < line.size(); ++crossing)
            lapTimes.push_back(line[crossing] - (crossing == 1 ? 0.0 : line[crossing - 1]));
        EXPECT_THAT(InSeconds(times.GetLapTimesByVehicle(bikes[rider])), Pointwise(DoubleNear(TimeSlack), lapTimes))
            << rider;
    }
    EXPECT_EQ(laps.GetDataForVehicle(HumanBike()).NumLapsCompleted, 2);

    // Each sector is timed from the gate before, and each passage is ranked in the order of passing.
    for (int gate = 1; gate < std::ssize(Gates); ++gate)
        for (int lap = 0; lap < 2; ++lap) {
            std::vector<std::pair<double, Ref<Vehicle>>> expected;
            for (size_t rider = 0; rider < bikes.size(); ++rider) {
                const auto& passages = paths[rider].Passages;
                for (size_t i = 1, seen = 0; i < passages.size(); ++i)
                    if (passages[i].first == gate && seen++ == static_cast<size_t>(lap))
                        expected.emplace_back(passages[i].second - passages[i - 1].second, bikes[rider]);
            }
            const auto records = times.GetCheckpointDeltaRankings(lap, Gates[gate].Checkpoint);
            ASSERT_EQ(records.size(), expected.size()) << "gate " << gate << " lap " << lap;
            std::vector<double> byTime;
            for (const auto& record : records)
                byTime.push_back(record.timestamp.TotalSeconds());
            EXPECT_TRUE(std::ranges::is_sorted(byTime));
            for (const auto& record : records) {
                const auto match =
                    std::ranges::find(expected, record.vehicle, &std::pair<double, Ref<Vehicle>>::second);
                ASSERT_NE(match, expected.end());
                EXPECT_NEAR(record.delta.TotalSeconds(), match->first, TimeSlack) << "gate " << gate << " lap " << lap;
            }
        }

    // The gap at the last gate that both have passed.
    for (size_t a = 0; a < bikes.size(); ++a)
        for (size_t b = 0; b < bikes.size(); ++b) {
            const auto& ta = paths[a].Passages;
            const auto& tb = paths[b].Passages;
            const size_t last = std::min(ta.size(), tb.size()) - 1;
            EXPECT_NEAR(times.GetLastGapBetweenVehicles(bikes[a], bikes[b]).TotalSeconds(),
                        last >= 1 ? ta[last].second - tb[last].second : 0.0, TimeSlack)
                << a << " to " << b;
        }

    // Only the player is measured: along the line, from the start to the flag.
    const auto* distance = Provider<DistanceRunDataProvider>().GetVehicleData(HumanBike());
    ASSERT_TRUE(distance);
    EXPECT_NEAR(distance->CumulativeDistance, paths.back().Distance - startDistance, 0.01 * paths.back().Along.Lap());
    EXPECT_EQ(Provider<DistanceRunDataProvider>().GetVehicleData(bikes[0]), nullptr);
    EXPECT_EQ(Provider<FallCountDataProvider>().GetTotalFallCount(HumanBike()), 0);
    EXPECT_EQ(Provider<CollisionCountDataProvider>().GetTotalCollisionCount(HumanBike()), 0);
}

// The player rides through a rival who stands in his lane, and then the rival rides into him hard enough to fell him.
// The knock that fells a bike counts as its fall alone: a fallen bike's collisions are not counted.
TEST_F(FullRaceTest, EachKnockIsOneCollisionAndACrashThatFellsThePlayerIsOneFall) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    const Ref<VKZBike> rival = Bikes().front();
    Carry(rival, 20.0f);
    Carry(HumanBike(), 20.0f, 3.0f);
    RunSeconds(2.0);

    int contacts = 0, falls = 0, knocks = 0;
    bool touching = false, fallen = false;
    const auto watch = [&](double seconds) {
        for (double elapsed = 0.0; elapsed < seconds; elapsed += FrameSeconds) {
            RunFrames();
            const bool nowTouching =
                Math::Distance(HumanBike()->GetTransform().Position(), rival->GetTransform().Position()) < 2.5f;
            const bool nowFallen = HumanBike()->BikeController->State() == Brightwhirl::Ibisco::BikeState::FALLEN;
            contacts += nowTouching && !touching;
            if (nowFallen && !fallen) {
                ++falls;
                Release(HumanBike());
            }
            knocks += touching && !nowTouching && !nowFallen;
            touching = nowTouching;
            fallen = nowFallen;
        }
    };
    Carry(rival, 0.0f);
    Carry(HumanBike(), 20.0f);
    watch(2.0);
    Carry(HumanBike(), 0.0f);
    Carry(rival, 40.0f); // faster than a bike can take a knock
    watch(3.0);

    EXPECT_EQ(contacts, 2);
    EXPECT_EQ(knocks, 1);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(Provider<CollisionCountDataProvider>().GetTotalCollisionCount(HumanBike()), knocks);
    EXPECT_EQ(Provider<FallCountDataProvider>().GetTotalFallCount(HumanBike()), falls);
}

// The player finishes mid-field. The leader slows once over the line and the second, over it after him, passes him
// before the race ends; the rider just behind the player, still out, lost less time to the leaders than the player at
// the last checkpoint that he passed, and yet is behind him. The results keep the order of the flag, and no one has a
// smaller time than a rider classified ahead of him.
TEST_F(FullRaceTest, TheResultsFollowTheFlagAndTimeThoseStillOutBehindTheRiderAhead) {
    GoToRace({.Riders = 5, .PlayerSlot = 2});
    RunUntilStart();
    const std::vector<Ref<VKZBike>> bikes = Bikes();
    ASSERT_EQ(bikes[2], HumanBike());
    const float speeds[] = {50.0f, 49.0f, 40.0f, 39.95f, 30.0f};
    const float sides[] = {4.0f, 2.0f, 0.0f, -2.0f, -4.0f};
    for (size_t rider = 0; rider < bikes.size(); ++rider)
        Carry(bikes[rider], speeds[rider], sides[rider]);
    const TimeDataProvider& times = Provider<TimeDataProvider>();
    const auto finished = [&](const Ref<VKZBike>& bike) { return !std::ranges::empty(times.LapRecordsOf(bike)); };
    const auto flag = [&](const Ref<VKZBike>& bike) { return (*times.LapRecordsOf(bike).begin()).timestamp; };
    ASSERT_TRUE(RunUntil([&] { return finished(bikes[0]); }, 200.0));
    Carry(bikes[0], 15.0f, sides[0]);
    RunUntilResults(60.0);

    ASSERT_TRUE(finished(bikes[1]) && !finished(bikes[3])) << "the player finished mid-field";
    const RaceDataProvider& ranking = Provider<RaceDataProvider>();
    ASSERT_LT(ranking.GetVehicleRanking(bikes[1]), ranking.GetVehicleRanking(bikes[0]))
        << "the second passed the first";
    ASSERT_LT(times.GetLastGapBetweenVehicles(bikes[3], bikes[1]), flag(HumanBike()) - flag(bikes[1]))
        << "the gap of the rider still out, where he passed last, is smaller than the player's at the flag";

    const RaceEventResults& results = Race()->GetResults();
    std::vector<ObjectId> order;
    for (const auto& result : results)
        order.push_back(result->Id);
    std::vector<ObjectId> expected;
    for (const int rider : {0, 1, 2, 3, 4})
        expected.push_back(Race()->GetCompetitors()[rider]->Id);
    EXPECT_EQ(order, expected);
    for (size_t place = 1; place < results.size(); ++place) {
        const auto ahead = std::dynamic_pointer_cast<LapsRaceEventResult>(results[place - 1]);
        const auto behind = std::dynamic_pointer_cast<LapsRaceEventResult>(results[place]);
        ASSERT_TRUE(ahead->RaceTime && behind->RaceTime);
        EXPECT_EQ(behind->Value(), static_cast<int>(place) + 1);
        EXPECT_LT(*ahead->RaceTime, *behind->RaceTime) << "place " << place + 1;
    }
}

// A mode with a countdown as well as laps, so that more rules and components run. The riders' minds run too, and
// their graphs switch behaviours and sensors on and off as the riders are carried along.
TEST_F(FullRaceTest, ASteadyStepOfTheFollowersProvidersRulesComponentsAndMindsAllocatesNothing) {
    GoToRace({.Mode = "SpeedCamera", .Riders = 3});
    RunUntilStart();
    ASSERT_FALSE(FindComponents<AIMind>().empty());
    const std::vector<Ref<VKZBike>> bikes = Bikes();
    for (size_t rider = 0; rider < bikes.size(); ++rider)
        Carry(bikes[rider], 30.0f + 2.0f * static_cast<float>(rider), 3.0f * static_cast<float>(rider) - 3.0f);
    RunSeconds(8.0); // past the recovery's first look, after its cooldown from the start

    const size_t before = AllocationCount();
    RunSeconds(2.0);
    EXPECT_EQ(AllocationCount(), before);
}

} // namespace
} // namespace Orvo::VKZ

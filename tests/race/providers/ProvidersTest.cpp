/*
 * Sets up small races on a ring and checks what the data providers report of ranking, laps, times,
 * surfaces, falls and speeds. Bikes are known by their index in the list of positions given to
 * Start, which can also take the configuration of further providers and comes before a race
 * provider is asked for. A test then either moves the bikes with Ride and Place, or raises
 * checkpoint touches itself without moving them. The first way exercises ranking and distance, the
 * second gives full control over the order and time of the gates.
 */
#include "race/RingTest.h"
#include "race/providers/checkpoints/CheckpointDistanceDataProvider.h"
#include "race/providers/checkpoints/CheckpointReachedTracker.h"
#include "race/providers/modes/LapsRaceDataProvider.h"
#include "race/providers/modes/SpeedCamDataProvider.h"
#include "race/providers/ranking/OvertakeDataProvider.h"
#include "race/providers/statistics/DistanceRunOnSurfaceDataProvider.h"
#include "race/providers/statistics/RidingCounters.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/components/CountdownComponents.h"
#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::VKZ {
namespace {

using testing::ElementsAre;

class ProvidersTest : public RingTest {
public:
    int RankingOf(int rider) { return Provider<RaceDataProvider>().GetVehicleRanking(Bikes[rider]); }
    int LapsOf(int rider) { return Provider<LapsRaceDataProvider>().GetDataForVehicle(Bikes[rider]).NumLapsCompleted; }

    // The event's vehicle and checkpoint are filled in before it is raised, since its listeners
    // get nothing else to tell them who touched what. The bike stays where it is, so gates can be
    // touched in an order that no ride would give.
    void Touch(int rider, int gate) {
        const auto touch = Assets().Load<CheckpointTouchedEvent>("events/checkpoints#LapTouched");
        touch->Vehicle = Bikes[rider];
        touch->Checkpoint = Ring->Checkpoints()[gate];
        touch->Raise();
    }
    // The timer is written first because the passage is stamped with the time it shows when the
    // touch is raised.
    void TouchAt(float seconds, int rider, int gate) {
        Provider<RaceTimer>().ElapsedSeconds = seconds;
        Touch(rider, gate);
    }

    static Asset<PhysicMaterial> Surface(const std::string& name) {
        return Assets().Load<PhysicMaterial>("physics/materials#" + name);
    }
    static TimeSpan Seconds(double seconds) { return TimeSpan::FromSeconds(seconds); }
};

TEST_F(ProvidersTest, PassingTwoRidersAtOnceAnnouncesEachChangeAndCountsTwoOvertakes) {
    Start({10, 20, 15}, "OldOvertakeDataProvider: {overtakeEvent: {}}");
    RunFrames();
    auto& overtakes = Provider<OldOvertakeDataProvider>();
    std::vector<std::pair<int, int>> changes;
    // Notes each change before handing it on to the provider, so the counts checked below can be
    // set against the very changes that led to them.
    Provider<RaceDataProvider>().rankingChangedEvent->Register(&overtakes, [&](RankingChangedEvent& change) {
        changes.emplace_back(change.PreviousRanking, change.Ranking);
        overtakes.RankingChangedEventRaised(change);
    });

    // From 10 to 30 in one jump, past rider 2 at 15 and rider 1 at 20, so both places change hands
    // within the same update.
    Place(0, 30.0f, 0.0f);
    Bikes[0]->SplineFollower->Reset();
    RunFrames(3);

    // Pairs of the old and the new place: rider 0 goes from 3 to 1, rider 1 from 1 to 2 and rider
    // 2 from 2 to 3. The overtaken are listed from the nearest one ahead, so rider 2 comes before
    // rider 1.
    EXPECT_THAT(changes, ElementsAre(std::pair(3, 1), std::pair(1, 2), std::pair(2, 3)));
    EXPECT_THAT(overtakes.overtakeEvent->OvertakenVehicles(), ElementsAre(Bikes[2], Bikes[1]));
    EXPECT_EQ(overtakes.GetEntry(Bikes[0])->NumberOfOvertakes, 2);
    EXPECT_EQ(overtakes.GetEntry(Bikes[1])->NumberOfTimesOvertaken, 1);
}

TEST_F(ProvidersTest, CrossingTheLineBackAndForthGainsNoLap) {
    Start({-5, -15});
    Ride(1, 40);
    Ride(0, 10);
    // Rider 1 stands at 25 while rider 0 swings between 5 and -5. A lap wrongly gained at a
    // crossing would put rider 0 a whole lap ahead, so the ranking shows it as well as the lap
    // count.
    for (int i = 0; i < 2; ++i) {
        Ride(0, -10);
        EXPECT_EQ(RankingOf(0), 2);
        Ride(0, 10);
        EXPECT_EQ(RankingOf(0), 2);
    }
    EXPECT_EQ(LapsOf(0), 0);

    // A full lap from 5 does count, and carries him past rider 1.
    Ride(0, Lap);
    EXPECT_EQ(LapsOf(0), 1);
    EXPECT_EQ(RankingOf(0), 1);
}

TEST_F(ProvidersTest, ARespawnBackOverTheLineGainsNoLap) {
    Start({-5, -15});
    Ride(1, 40);
    Ride(0, 10);

    Bikes[0]->SplineRepositioner->Reposition(295);
    RunSeconds(0.5);
    Place(0, -10.0f, 0.0f);
    // Ends at 10, over the line for a second time but still behind rider 1 at 25. Counting the
    // crossing as a lap would make him first.
    Ride(0, 20);

    EXPECT_EQ(RankingOf(0), 2);
    EXPECT_EQ(LapsOf(0), 0);
}

TEST_F(ProvidersTest, CheckpointsCountOnlyInOrderFromTheLine) {
    Start({10});
    std::vector<int> lapsAtEach;
    Provider<CheckpointDataProvider>().ReachedEvent->Register(
        State.Get(), [&](CheckpointReachedEvent& reached) { lapsAtEach.push_back(reached.NumberOfLaps); });

    // Seven of the twelve touches count: gate 0 opens the first lap, and from then on only the
    // gate after the last counted one is taken. Gates 1 and 2 before the line are ignored, and so
    // are 0, 2 and 0 while gate 1 is due.
    for (const int gate : {1, 2, /* counts: */ 0, /* skips one: */ 0, 2, 0, /* counts: */ 1, 2, 0, 1, 2, 0})
        Touch(0, gate);

    // The touch of gate 0 that closes a lap still carries the old number of laps, so the fourth
    // value is 0 and the last is 1, although two laps are complete by the end.
    EXPECT_THAT(lapsAtEach, ElementsAre(0, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(LapsOf(0), 2);
}

TEST_F(ProvidersTest, LapsSectorsAndGapsComeFromTheStampedCheckpoints) {
    Start({10, 20, 30});
    const TimeDataProvider& times = Provider<TimeDataProvider>();
    const Ref<Checkpoint> first = Ring->Checkpoints()[1];
    TouchAt(1, 0, 0);
    TouchAt(2, 1, 0);
    // Both have passed the line only to open their first lap, and that passage gives no gap yet.
    EXPECT_EQ(times.GetLastGapBetweenVehicles(Bikes[0], Bikes[1]), TimeSpan::Zero);

    struct Passage {
        float Seconds;
        int Rider, Gate;
    };
    // Listed in order of time across both riders, as the shared timer is set to each value in
    // turn.
    for (const Passage& passage : std::initializer_list<Passage>{{11, 1, 1},
                                                                 {12, 0, 1},
                                                                 {20, 0, 2},
                                                                 {22, 1, 2},
                                                                 {29, 1, 0},
                                                                 {30, 0, 0},
                                                                 {38, 0, 1},
                                                                 {40.5f, 1, 1},
                                                                 {49, 0, 2},
                                                                 {58, 0, 0}})
        TouchAt(passage.Seconds, passage.Rider, passage.Gate);

    // The first lap runs from the start of the race, not from the touch at 1 s, hence 30 and not
    // 29. The second is 58 - 30 = 28.
    EXPECT_THAT(times.GetLapTimesByVehicle(Bikes[0]), ElementsAre(Seconds(30), Seconds(28)));
    EXPECT_EQ(times.GetLapDeltaTime(Bikes[0], 2), Seconds(28));
    EXPECT_EQ(times.GetBestLap(Bikes[2]), std::nullopt);
    EXPECT_EQ(times.GetBestLapDeltaRankings(),
              (TimeDataProvider::VehicleTimes{{Bikes[0], Seconds(28)}, {Bikes[1], Seconds(29)}}));
    // Sectors run from the gate before, even on the first lap: 12 - 1 = 11, then 38 - 30 = 8,
    // which is the best. Rider 1's first is 11 - 2 = 9.
    EXPECT_EQ(times.GetBestCheckpointLapDeltaTime(Bikes[0], first), Seconds(8));
    EXPECT_EQ(times.GetCheckpointRankings(0, first),
              (TimeDataProvider::VehicleTimes{{Bikes[1], Seconds(11)}, {Bikes[0], Seconds(12)}}));
    EXPECT_EQ(times.GetCheckpointDeltaRankings(0, first).at(0).delta, Seconds(9));
    // Taken at the last gate that both have passed, gate 1 on the second lap: 38 - 40.5 = -2.5,
    // negative as rider 0 was there first. His later passages have no counterpart yet.
    EXPECT_EQ(times.GetLastGapBetweenVehicles(Bikes[0], Bikes[1]), Seconds(-2.5));
}

TEST_F(ProvidersTest, NothingChangesAfterTheRace) {
    Start({-5, -15});
    Ride(0, 10);
    Raise("StatePostRace");
    const TimeSpan end = Provider<TimeDataProvider>().RaceTime();

    // This takes rider 1 from -15 to 25, ahead of rider 0 at 5, and the touches would complete a
    // lap for rider 0. Neither may show once the race is over.
    Ride(1, 40);
    for (const int gate : {1, 2, 0})
        Touch(0, gate);

    EXPECT_EQ(end, Seconds(10 * FrameSeconds));
    EXPECT_EQ(Provider<TimeDataProvider>().RaceTime(), end);
    EXPECT_EQ(RankingOf(0), 1);
    EXPECT_EQ(LapsOf(0), 0);
}

TEST_F(ProvidersTest, ALoopingCountdownCallsOnceForEachLimitInAFrame) {
    // One frame adds 4.2 scaled seconds to 1.9. The resulting 6.1 holds the limit of 2 three
    // times, so the event is raised three times and 0.1 is carried over. AddOvertake serves merely
    // as a counter of the calls.
    const Ref<CountdownTimer> timer = Spawn<CountdownTimer>(R"(
        OvertakeDataProvider: {}
        CountdownTimer:
          ElapsedSeconds: 1.9
          localTimeScale: 210
          limit: 2
          looping: true
          limitReachedEvent: [{target: ., call: AddOvertake}])");
    RunFrames();
    EXPECT_EQ(timer->GetComponent<OvertakeDataProvider>()->GetOvertake(), 3);
    EXPECT_NEAR(timer->ElapsedSeconds, 0.1f, 1e-4f);
}

TEST_F(ProvidersTest, ACountdownTrackerWaitsForItsProvidersBeforeItsInitAndAfterItsUninit) {
    const auto tracker = Spawn<CountdownTrackerGameComponent>(
        "CountdownTrackerGameComponent: {timeLimitReachedEvent: events/race#TimeLimitReached}");
    int reached = 0;
    tracker->timeLimitReachedEvent->Register(tracker.Get(), [&] { ++reached; });
    // The tracker runs here with no race and no countdown provider to read. It has to wait
    // quietly, as a call made now would push the count below past 1.
    RunFrames(2);
    Start({10}, "CountdownDataProvider: {}");
    tracker->Init();
    RunFrames();
    EXPECT_EQ(reached, 1) << "no time was given";
    tracker->Uninit();
    RunFrames(2);
    EXPECT_EQ(reached, 1);
}

TEST_F(ProvidersTest, DistanceIsSplitBySurfaceAndCountedOnceWhateverIsRiddenOrRaisedTwice) {
    Start({270});
    // The bike goes from 270 to 290, back to 280 and on to 340. It covers 90 metres but only 70 of
    // new ground, which is the 30 of road and 40 of grass expected below; the stretch ridden again
    // is not added.
    Ride(0, 20);
    Ride(0, -10);
    Ride(0, 60);
    Raise("End");
    // A second end of the race must not add the distances again.
    Raise("End");

    const auto& surfaces = Provider<DistanceRunOnSurfaceDataProvider>();
    EXPECT_NEAR(surfaces.GetDistanceRunOnSurface(Bikes[0], Surface("Road")), 30.0f, 2.0f);
    EXPECT_NEAR(surfaces.GetDistanceRunOnSurface(Bikes[0], Surface("Grass")), 40.0f, 2.0f);
}

TEST_F(ProvidersTest, FallsCollisionsAndStuntsCountForTheHumanDuringTheRace) {
    Start({10, 20});
    // Each call offers one wheelie, begun and ended, one fall, and three impacts of which only the
    // first counts: grass is no collision, and the last wall is hit while the bike is fallen. Only
    // the human's first round is counted, as rider 1 is not the human and the last round comes
    // after the end.
    const auto misbehave = [&](VKZBike& bike) {
        VKZBikeVehicleDataProvider& telemetry = *bike.VehicleDataProvider;
        for (const bool begins : {true, false})
            telemetry.WheelieEvent.Raise(telemetry, begins);
        for (const char* surface : {"Wall", "Grass"})
            telemetry.ImpactEvent().Invoke(telemetry, {}, {}, {.surfaceMaterial = Surface(surface)});
        bike.BikeController->setState(Brightwhirl::Ibisco::BikeState::FALLEN);
        telemetry.ImpactEvent().Invoke(telemetry, {}, {}, {.surfaceMaterial = Surface("Wall")});
        bike.BikeController->setState(Brightwhirl::Ibisco::BikeState::RUNNING);
    };
    misbehave(*Bikes[0]);
    misbehave(*Bikes[1]);
    Raise("End");
    misbehave(*Bikes[0]);

    EXPECT_EQ(Provider<FallCountDataProvider>().GetTotalFallCount(Bikes[0]), 1);
    EXPECT_EQ(Provider<FallCountDataProvider>().GetTotalFallCount(Bikes[1]), 0);
    EXPECT_EQ(Provider<CollisionCountDataProvider>().GetTotalCollisionCount(Bikes[0]), 1);
    EXPECT_EQ(Provider<StoppiesAndWheeliesDataProvider>().GetTotalHumanWheeliesCount(), 1);
    EXPECT_EQ(Provider<StoppiesAndWheeliesDataProvider>().GetTotalHumanStoppiesCount(), 0);
}

TEST_F(ProvidersTest, SpeedCamerasNoteEachRidersSpeedOnEachLap) {
    Start({10, 20}, "SpeedCamDataProvider: {ReachedEvent: events/checkpoints#LapReached, speedCamRecordedEvent: {}}");
    Body(1).SetVelocity({0, 0, 50});
    Touch(1, 0);
    float speed = 0.0f;
    for (const int gate : {0, 1, 2, 0, 1}) {
        // The speeds are 5, 10, 15, 20 and 25 metres per second. The cameras keep km/h, so gate 1
        // on the second lap, index 1, reads 25 * 3.6 = 90, and the sum is 75 * 3.6 = 270, with
        // nothing from rider 1.
        Body(0).SetVelocity({0, 0, speed += 5.0f});
        Touch(0, gate);
    }

    const auto& cameras = Provider<SpeedCamDataProvider>();
    EXPECT_FLOAT_EQ(cameras.GetSpeedCam(Bikes[0], 1, Ring->Checkpoints()[1]).value(), 90.0f);
    EXPECT_FLOAT_EQ(cameras.GetSumOfSpeeds(Bikes[0]), 270.0f);
}

TEST_F(ProvidersTest, TheNextCheckpointIsKnownWithItsDistance) {
    Start({150, 20}, "TransformTrackerDataProvider: {trackedTransformStartedEvent: {}}, "
                     "CheckpointDistanceDataProvider: {checkpointDataProvider: ., transformTrackerDataProvider: .}");
    const Ref<Checkpoint> next = Ring->Checkpoints()[1];
    // Only gate 1 is given a tracked transform, and it shares the provider's event so that the
    // provider hears of it. Gate 2 stays untracked, which leaves rider 1 without a distance once
    // he has passed gate 1.
    next->Owner().AddComponent<TrackedTransformController>()->startedEvent =
        Provider<TransformTrackerDataProvider>().trackedTransformStartedEvent;
    const auto tracker = Ring->Owner().AddComponent<CheckpointReachedTracker>([&](CheckpointReachedTracker& made) {
        made.checkpointReachedEvent = Provider<CheckpointDataProvider>().ReachedEvent;
        made.trackLocalPlayerOnly = true;
    });
    Touch(0, 0);
    Touch(1, 0);
    Touch(1, 1);
    RunFrames(2);

    const auto& distances = Provider<CheckpointDistanceDataProvider>();
    EXPECT_NEAR(distances.GetVehicleData(Bikes[0])->Distance.value(), 50.0f, 2.1f);
    EXPECT_EQ(distances.GetVehicleData(Bikes[1])->Distance, std::nullopt) << "its next one is not tracked";
    Wrapped<bool> isNext;
    // Rider 1 has already gone through this gate, but the tracker follows the local player alone,
    // for whom it is still the next.
    tracker->IsNextCheckpoint(next->GetTransform(), isNext);
    EXPECT_TRUE(isNext.Value);
}

TEST_F(ProvidersTest, TheRaceStateIsReadWithoutRegardToCase) {
    Start({10});
    for (const char* state : {"postRACE", "Podium"})
        State->GameStateChangedEvents.push_back({state, MakeAsset<GameStateChangedEvent>()});
    State->SetState("postRACE");
    EXPECT_EQ(Provider<RaceDataProvider>().GetRaceState(), RaceDataProvider::RaceState::PostRace);
    // A state with no counterpart gives None and one error, rather than keeping the PostRace read
    // before.
    State->SetState("Podium");
    EXPECT_EQ(Provider<RaceDataProvider>().GetRaceState(), RaceDataProvider::RaceState::None);
    EXPECT_EQ(TakeErrors("Unable to map game state Podium to RaceState"), 1);
}

TEST_F(ProvidersTest, ALapWithOvertakesAllocatesNothing) {
    Start({-5, 100});
    // A warm-up lap past rider 1, so that whatever is allocated on first use is already there when
    // the count is taken.
    Ride(0, Lap + 10);

    const auto before = AllocationCount();
    // Rider 1 goes back in front and rider 0 then passes him again, so the measured stretch holds
    // line crossings and changes of place in both directions.
    Ride(1, Lap);
    Ride(0, Lap);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(LapsOf(0), 2);
}

} // namespace
} // namespace Orvo::VKZ

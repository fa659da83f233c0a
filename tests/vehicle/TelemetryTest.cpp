/*
 * Rides the player's bike into trouble and checks what its telemetry makes of it. Syncs watch the
 * bike for being dragged, stuck or upended, and the reposition controller combines their
 * conditions into one answer, which NeedsRecovery reads. Other tests cover the data provider that
 * supplies the syncs and the analyzers that measure a run. Most conditions need time to build up,
 * so the tests check both that nothing is reported too early and that the report does come.
 */
#include "PlayerBikeFixture.h"
#include "platform/physics/Physics.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "race/track/respawn/VehicleRepositionController.h"
#include "vehicle/analyzers/VehicleAnalyzers.h"
#include "vehicle/telemetry/VehicleSyncs.h"

namespace Orvo::VKZ {
namespace {

class TelemetryTest : public PlayerBikeTest {
public:
    TelemetryTest() { StartRiding(); }

    // True as soon as one condition holds, without telling which. Each test therefore has to bring
    // about just the trouble it means.
    bool NeedsRecovery() const {
        return Bike->GetComponentInChildren<VehicleRepositionController>()->IsAnyConditionVerified();
    }
    /// Reports a contact on every frame.
    void Scrape(const std::string& material, float height, double seconds) {
        const VehicleCollisionState state{false, Assets().Load<PhysicMaterial>("physics/materials[" + material + "]")};
        for (double time = 0.0; time < seconds; time += FrameSeconds) {
            // Raised by hand, so the bike itself need not touch anything. The height is the y of
            // the reported contact point.
            Bike->BikeController->IbiscoImpactEvent.Raise(*Bike->BikeController, Vec3(0, height, 0), Vec3(), state);
            RunFrames();
        }
    }
};

TEST_F(TelemetryTest, KeptDataIsFoundByIdAndType) {
    VehicleDataProvider& provider = *Bike->VehicleDataProvider;
    // Nine writes go to eight ids: 8 % 8 is 0, so the last one replaces the 0 kept under "0" with
    // 8, and the id "8" is never used.
    for (int i = 0; i < 9; ++i)
        provider.SetData(ObjectId(std::to_string(i % 8)), std::make_shared<int>(i));
    EXPECT_EQ(*provider.GetData<int>(ObjectId("7")), 7);
    EXPECT_EQ(*provider.GetData<int>(ObjectId("0")), 8);
    // The id exists but holds an int. Asking for another type gives null rather than a converted
    // value.
    EXPECT_FALSE(provider.GetData<float>(ObjectId("0")));
    EXPECT_FALSE(provider.GetData<int>(ObjectId("8")));
}

TEST_F(TelemetryTest, ReportsShiftsAndTricksAndOnlyABikesWheels) {
    VKZBikeVehicleDataProvider& provider = *Bike->VehicleDataProvider;
    std::vector<int> gears;
    std::vector<bool> wheelies;
    // The sign records the direction, so a shift down to second would appear as -2.
    provider.GearChangeEvent().Register(&provider,
                                        [&](auto&, bool up, int gear) { gears.push_back(up ? gear : -gear); });
    provider.WheelieEvent.Add(&provider, [&](auto&, bool started) { wheelies.push_back(started); });

    Input::Script().Press(Key::Up);
    RunSeconds(1.0);
    Input::Script().Press(Key::LeftShift);
    RunSeconds(1.0);
    Input::Script().Release(Key::LeftShift);
    Input::Script().Release(Key::Up);
    // With shift and throttle both released the front wheel comes down, which ends the wheelie
    // before the run up to third gear.
    RunSeconds(0.2);
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return provider.GetGearData().Gear == 3; }));
    EXPECT_THAT(gears, testing::ElementsAre(2, 3));
    EXPECT_THAT(wheelies, testing::ElementsAre(true, false));

    WheelState wheel;
    // Index 0 is not a wheel of a bike, so the call has to refuse it.
    EXPECT_FALSE(provider.GetWheelState(0, wheel));
    EXPECT_TRUE(provider.GetWheelState(static_cast<int>(BikeWheelsVehicleIndex::Rear), wheel) && wheel.isGrounded);
}

TEST_F(TelemetryTest, OnlyOneLongScrapeAlongTheRoadCountsAsBeingDragged) {
    // The touches add up to 6 s, far more than the 3.2 s that suffice in one piece below. The
    // pause of 0.2 s is what starts the count afresh.
    for (int touch = 0; touch < 3; ++touch) {
        Scrape("Road", -0.5f, 2.0);
        EXPECT_FALSE(NeedsRecovery()) << "separate touches must not add up";
        RunSeconds(0.2);
    }
    Scrape("Road", -0.5f, 3.2);
    EXPECT_TRUE(NeedsRecovery());
    // A contact at a height of 1 is no longer one of a bike lying on the road, and it ends the
    // condition straight away.
    Scrape("Road", 1.0f, 0.02);
    EXPECT_FALSE(NeedsRecovery());
    // The same height for even longer, but on a wall: the material decides as well.
    Scrape("Wall", -0.5f, 4.0);
    EXPECT_FALSE(NeedsRecovery());
}

TEST_F(TelemetryTest, ABikeIsStuckWhenTheThrottleFailsToMoveIt) {
    RunSeconds(6.0);
    EXPECT_FALSE(NeedsRecovery()) << "it may rest";
    Input::Script().Press(Key::Up);
    EXPECT_FALSE(RunUntil([&] { return NeedsRecovery(); }, 2.0)) << "and pull away again";

    // The throttle is still held, but in neutral with the handbrake on it cannot move the bike.
    Bike->InputTranslator->SetForceNeutralAndHandbrake(true);
    EXPECT_TRUE(RunUntil([&] { return NeedsRecovery(); }));
}

// Leaning on a barrier, the bike rubs along it at a walking pace for as long as the rider holds it there: faster than
// a stuck one, and no freer. With the barrier gone from its side, the same crawl is the rider's own affair.
TEST_F(TelemetryTest, ABikeHeldCrawlingAgainstABarrierNeedsRecovery) {
    const Ref<MeshCollider> barrier = AddBarrier(-1.0f);
    Input::Script().PlugPad();
    RigidBody& body = *Bike->BikeController->RigidBody;
    // The bike is turned before the launch, because Launch takes the direction from the body's
    // forward axis. It heads 25 degrees to the left, into a barrier one metre away.
    body.Teleport(body.Position(), Math::Euler(0, -25, 0));
    Launch(Bike->BikeController, 54);
    Input::Script().Set(PadAxis::RightTrigger, 0.3f);
    Input::Script().Set(PadAxis::LeftX, -1.0f);
    // The trouble has to last before it counts: not yet in the first 3 s, but within the 3 s after
    // that.
    EXPECT_FALSE(RunUntil([&] { return NeedsRecovery(); }, 3.0));
    EXPECT_TRUE(RunUntil([&] { return NeedsRecovery(); }, 3.0));
    EXPECT_GT(Speed(), 5.0f);
    EXPECT_LT(Speed(), 10.0f);

    // Only the barrier moves. The controls are still held, so the nearness of the barrier must be
    // part of the condition.
    barrier->GetTransform().SetPosition({-10, 0, 0});
    RunFrames();
    EXPECT_FALSE(NeedsRecovery());
}

class CountingRepositioner final : public SplineRepositioner {
public:
    // Overridden to do nothing, so the start-up of the base class does not run. The other
    // overrides move nothing either, which leaves the bike stuck and lets a second request follow
    // the first.
    void OnStart() override {}
    // Counts only the requests for the nearest side. The comparison adds 1 or 0.
    void Reposition(ESplineSide side, float) override { Count += side == ESplineSide::eNearest; }
    void Reposition(const Transform&) override {}
    void Reposition(int) override {}

    int Count = 0;
};
REFLECT(CountingRepositioner, SplineRepositioner) {}

TEST_F(TelemetryTest, AStuckBikeIsPutBackOnlyDuringTheRaceAndOnceForEachCoolDown) {
    const auto repositioner = Spawn<CountingRepositioner>("CountingRepositioner: {}");
    const auto recovery = Bike->GetComponentInChildren<VehicleRepositionController>();
    // Returns the running total, not the number of requests within the given seconds.
    const auto countAfter = [&](double seconds) {
        RunSeconds(seconds);
        return repositioner->Count;
    };
    Bike->SplineRepositioner = repositioner;
    Bike->InputTranslator->SetForceNeutralAndHandbrake(true);
    Input::Script().Press(Key::Up);

    EXPECT_EQ(countAfter(8.0), 0) << "revving on the grid";
    // The controller acts only between an enabling and a disabling event, although the bike has
    // been stuck for 8 s already.
    recovery->enablingEvents.at(0)->Raise();
    EXPECT_EQ(countAfter(4.5), 0);
    // The first request comes between 4.5 and 9 s after enabling, the second before 11 s.
    EXPECT_EQ(countAfter(4.5), 1);
    EXPECT_EQ(countAfter(2.0), 2);
    recovery->disablingEvents.at(0)->Raise();
    EXPECT_EQ(countAfter(10.0), 2);
}

TEST_F(TelemetryTest, ABikeIsUpendedAfterThreeSecondsOnItsBack) {
    // Physics would let the bike fall out of the roll it is given, so simulation stays off.
    Physics::SetAutoSimulation(false);
    // The limit lies between 100 and 125 degrees of roll and applies to either side. The middle
    // case also shows that the condition clears once the bike is less tilted.
    for (const auto [roll, upended] : {std::pair{-125.0f, true}, {100.0f, false}, {170.0f, true}}) {
        Bike->GetTransform().SetRotation(Math::Euler(0, 40, roll));
        RunSeconds(3.1);
        EXPECT_EQ(NeedsRecovery(), upended) << roll;
    }
}

TEST_F(TelemetryTest, ASyncWithoutAVehicleSaysSoAndSwitchesOff) {
    EXPECT_FALSE(Spawn<VehicleUpendedSync>("{name: Lost, VehicleUpendedSync: {}}")->IsEnabled());
    EXPECT_EQ(TakeErrors("No VehicleDataProvider set on Lost"), 1);
}

TEST_F(TelemetryTest, TheAnalyzersMeasureARunAndAStop) {
    // The speeds are in metres per second: 27.78 is 100 km/h. Braking is measured from between 27
    // and 28 down to 1, and the second analyzer ends at 100 m.
    WriteFile("instruments.yaml", R"(
        VehicleSpeedAnalyzer: {Configuration: {StartSamplingBounds: [0, 1], EndSamplingThreshold: 27.78}}
        VehicleSpeedAtDistanceAnalyzer: {Configuration: {StartSamplingBounds: [0, 1], EndSamplingThreshold: 100}}
        VehicleBrakeAnalyzer: {TagForCSV: Stop, Configuration: {StartSamplingBounds: [27, 28], EndSamplingThreshold: 1}}
        VehicleDataAnalyzer: {})");
    const auto instruments = Assets().Load<Template>("instruments")->Instantiate(Bike->Owner());
    const auto atDistance = instruments->GetComponent<VehicleSpeedAtDistanceAnalyzer>();
    const auto braking = instruments->GetComponent<VehicleBrakeAnalyzer>();
    EXPECT_EQ(braking->ResultToCsv(), "Stop\tSpeed\tSpace\tTime\n\t0\t0\t0");
    braking->Execute();
    EXPECT_EQ(TakeErrors("BrakeMeasurer::Execute() Measurer never started!"), 1);

    bool covered = false;
    atDistance->MeasureFinished.Add(Bike.Get(), [&] { covered = true; });
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return covered; }));
    EXPECT_NEAR(Bike->GetTransform().Position().z, 100.0f, 2.0f);
    EXPECT_NEAR(atDistance->GetResult().LastMeasure, Speed(), 2.0f);
    EXPECT_NEAR(instruments->GetComponent<VehicleSpeedAnalyzer>()->GetResult().Time, 3.05f, 0.35f);

    Input::Script().Release(Key::Up);
    Input::Script().Press(Key::Down);
    // 2 km/h is about 0.56 m/s, below the end threshold of 1, so the brake measurement has
    // finished by then.
    ASSERT_TRUE(RunUntil([&] { return Speed() < 2.0f; }));
    EXPECT_FALSE(braking->Started());
    EXPECT_NEAR(braking->GetResult().Space, 27.0f, 4.0f);
}

} // namespace
} // namespace Orvo::VKZ

// What a race makes of a player who rides the wrong way, turns back over the line, is put back behind it, cuts a
// corner or falls, on the shipped circuits.
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/providers/modes/LapsRaceDataProvider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/components/WrongWayGameComponent.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "race/session/penalties/PenaltyTrigger.h"
#include "race/track/SplineFollower.h"
#include "race/track/TrackManager.h"
#include "race/track/respawn/BikeGhostMode.h"
#include "race/track/respawn/BikeSplineRepositioner.h"
#include "support/game/RaceTest.h"
#include "vehicle/bike/BikeController.h"
#include "vehicle/input/VKZVehicleInputController.h"

namespace Orvo::VKZ {
namespace {

/// Moves its bike in a straight line, from where it is towards a point, at a speed in m/s.
class Crosser final : public Component {
public:
    // Places the bike afresh in every fixed step, Speed times the step length further on, so that
    // neither grip nor steering bends its path. The heading is worked out anew each time and would
    // turn round once the bike had passed To, so a test has to stop before that.
    void OnFixedStep() override {
        RigidBody& body = *GetComponent<RigidBody>();
        const Vec3 heading = Math::Normalized(To - body.Position());
        body.Teleport(body.Position() + Speed * Time::FixedDelta() * heading, Math::LookRotation(heading));
        // A teleport alone gives the body no velocity. It is set to match the movement, so that
        // whatever reads the speed sees the bike riding.
        body.SetVelocity(Speed * heading);
        body.SetAngularVelocity({});
    }

    Vec3 To;
    float Speed = 0.0f;
};

class RulesTest : public RaceTest {
public:
    static int Laps() { return Provider<LapsRaceDataProvider>().GetDataForVehicle(HumanBike()).NumLapsCompleted; }
};

TEST_F(RulesTest, RidingTheWrongWayWarnsAndNeitherTurningBackOverTheLineNorARespawnBehindItGainsALap) {
    GoToRace({.Riders = 2});
    const auto warning = Assets().Load<WrongWayEvent>("events/race#WrongWay");
    std::vector<bool> warnings;
    // Notes the flag at each raising, so the list shows the order as well as the number of
    // warnings: one on turning the wrong way and one on turning back.
    warning->Register(Human().Get(), [&] { warnings.push_back(warning->GoingWrongWay); });
    RunUntilStart();

    // At 20 m/s the bike goes about 40 m forward, then 30 m back without a warning, and a further
    // 60 m back to some 50 m behind where it began. The last 4 seconds bring it about 30 m ahead
    // again.
    Carry(HumanBike(), 20.0f);
    RunSeconds(2.0); // over the line
    Carry(HumanBike(), -20.0f);
    RunSeconds(1.5);
    EXPECT_TRUE(warnings.empty()) << "not at once";
    RunSeconds(3.0); // back over the line
    EXPECT_EQ(warnings, std::vector{true});
    Carry(HumanBike(), 20.0f);
    RunSeconds(4.0); // and over it again
    EXPECT_EQ(warnings, (std::vector{true, false}));
    // The line was crossed forwards twice and backwards once. Counting every forward crossing
    // after the first would give a lap here.
    EXPECT_EQ(Laps(), 0);

    // Put back a little behind the line, as a respawn after a fall there would.
    Release(HumanBike());
    RunFrames();
    // The highest indices lie just behind the line: with 1000 points this would be point 997,
    // three short of the wrap to 0.
    const int points = TrackManager::Instance()->Spline()->PointsCount();
    HumanBike()->GetSplineRepositioner()->Reposition(points - 3);
    RunFrames();
    Carry(HumanBike(), 20.0f);
    RunSeconds(3.0);
    EXPECT_EQ(Laps(), 0);
    EXPECT_EQ(Provider<RaceDataProvider>().GetVehicleRanking(HumanBike()), 2) << "behind the rival, who set off";
}

TEST_F(RulesTest, OneCutOfACornerIsOnePenaltyThatCapsTheThrottleForItsTime) {
    GoToRace({.Riders = 1});
    RunUntilStart();
    const Ref<PenaltyTrigger> zone = FindComponent<PenaltyTrigger>();
    ASSERT_TRUE(zone);
    Vec3 centre{};
    const auto& hull = zone->GetComponent<MeshCollider>()->Points;
    // The mean of the hull's corners, each taken from the zone's own space into the world's and
    // divided before it is added.
    for (const Vec3& point : hull)
        centre += zone->GetTransform().TransformPoint(point) / static_cast<float>(hull.size());
    SplinePoint nearest;
    // The direction of the track beside the zone gives the line of the cut, so the bike crosses
    // the zone parallel to the track.
    TrackManager::Instance()->MedianSpline()->GetClosestPointInterpolated(centre, nearest);
    const Vec3 along = Math::Normalized(nearest.Tangent());
    // Speed, throttle and time are taken from the shipped penalty, so the test follows the data
    // when these are tuned.
    const PenaltyConfig& cut = *zone->Penalty();
    const auto& penalties = Provider<PenaltyDataProvider>();
    const EventCounter started("events/race#PenaltyStarted");
    const EventCounter ended("events/race#PenaltyEnded");

    // Straight across the inside of the corner, with the throttle open.
    Input::Script().Press(Key::Up);
    // The threshold is in km/h and the speed in m/s, hence the 3.6. A threshold of 72 km/h would
    // give 1.5 * 72 / 3.6 = 30 m/s, well above it.
    const float speed = 1.5f * cut.activationSpeed / 3.6f;
    const float reach = 60.0f;
    HumanBike()->GetComponent<RigidBody>()->Teleport(centre - reach * along + 0.3f * Math::Up,
                                                     Math::LookRotation(along));
    const auto crosser = HumanBike()->Owner().AddComponent<Crosser>();
    crosser->To = centre + reach * along + 0.3f * Math::Up;
    crosser->Speed = speed;
    // The time allowed is what the 120 m from start to target take, 4 seconds at 30 m/s, so the
    // wait ends before the crosser could turn round.
    ASSERT_TRUE(RunUntil([&] { return started.Count > 0; }, 2.0 * reach / speed)) << "on leaving the zone";
    // And back on the track, where nothing slows the bike.
    crosser->DestroyComponent();
    RunFrames();
    Carry(HumanBike(), speed);
    RunSeconds(0.5);
    EXPECT_EQ(started.Count, 1);
    EXPECT_EQ(penalties.TotalPenaltyCount, 1);
    // The key is still held down, so the value is the cap at work and not a rider who has closed
    // the throttle.
    EXPECT_FLOAT_EQ(HumanBike()->InputController->GetThrottle(), cut.maxThrottle);

    // With the half second above, this goes past the end of the penalty. The total stays at 1
    // because it counts penalties given, not those still running.
    RunSeconds(cut.duration);
    EXPECT_EQ(ended.Count, 1) << "after its time";
    EXPECT_EQ(penalties.TotalPenaltyCount, 1);
    // Back to full without a new press, as the key was never let go.
    EXPECT_FLOAT_EQ(HumanBike()->InputController->GetThrottle(), 1.0f);
    Input::Script().Release(Key::Up);
}

TEST_F(RulesTest, AFallenPlayerReturnsToTheTrackClearOfARivalStandingThereAsAGhost) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    const Ref<VKZBike> rival = Bikes().front();
    // Read from the layer at each call, so the same check serves before the fall, after the return
    // and at the end.
    const auto isGhost = [] { return HumanBike()->Owner().GetLayer() == Layers::Find("Ghost"); };
    Carry(HumanBike(), 10.0f, 4.0f);
    Carry(rival, 10.0f);
    RunSeconds(3.0);
    ASSERT_LT(Math::Distance(HumanBike()->GetTransform().Position(), rival->GetTransform().Position()), 10.0f);

    Release(HumanBike());
    RunFrames();
    // The fall is set directly instead of being ridden into, which fixes the moment from which the
    // delay runs.
    HumanBike()->BikeController->setState(Brightwhirl::Ibisco::BikeState::FALLEN);
    EXPECT_TRUE(isGhost());
    // Just before the player returns, the rival stops on the line beside him, right where he would.
    const BikeSplineRepositioner& repositioner = *HumanBike()->GetComponent<BikeSplineRepositioner>();
    // Stops 0.2 seconds short of the return, so the spot is still free while the player waits and
    // is taken just in time.
    RunSeconds(repositioner.RepositionDelay - 0.2);
    Release(rival);
    RunFrames();
    const SplinePoint& spot = HumanBike()->SplineFollower->CurrentPoint();
    rival->GetComponent<RigidBody>()->Teleport(spot.Position() + 0.05f * Math::Up, Math::LookRotation(spot.Tangent()));
    // Carrying at zero speed holds the rival on the spot; otherwise he could ride off before the
    // player returns.
    Carry(rival, 0.0f);
    ASSERT_TRUE(
        RunUntil([] { return HumanBike()->BikeController->State() == Brightwhirl::Ibisco::BikeState::RUNNING; }, 1.0));
    // Shows that the first choice of place really was blocked. Without it the distance below might
    // be met by chance.
    EXPECT_GT(TakeWarnings("Respawn position blocked by a vehicle"), 0);
    RunFrames();
    EXPECT_TRUE(HumanBike()->SplineFollower->IsInsideSpline(0.0f, 0.0f)) << "on the track";
    EXPECT_GT(Math::Distance(HumanBike()->GetTransform().Position(), rival->GetTransform().Position()), 2.0f);
    EXPECT_TRUE(isGhost()) << "for a while after the return";
    const float duration = HumanBike()->GetComponent<EnableGhostModeAfterRespawn>()->duration;
    // One second of margin on top of the configured time. The state is checked again afterwards,
    // since the end of the ghost mode must leave the bike running.
    ASSERT_TRUE(RunUntil([&] { return !isGhost(); }, duration + 1.0));
    EXPECT_EQ(HumanBike()->BikeController->State(), Brightwhirl::Ibisco::BikeState::RUNNING);
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Rides bikes over test ground and measures them from outside: speed, lean, position, falls and
 * impacts. The tests set the levers with Hold(), or ask for a speed and a steer with Cruise(), let
 * simulated time pass and compare the outcome with figures that have a tolerance, so a change in
 * handling shows as a number out of range. Where a test compares several rides, it destroys or
 * repositions the bike or restarts the scene in between, so that a ride doesn't run into what the
 * last one left.
 */
#include "support/DrawnFrames.h"
#include "vehicle/RidingFixture.h"
#include "vehicle/bike/BikeGraphicController.h"

#include <random>

namespace Brightwhirl::Ibisco {
namespace {

using testing::ElementsAre;

TEST_F(RidingTest, StandsStillAndIsHeldOnASlopingGridWhileItRevs) {
    const Ref<MeshCollider> ground = AddGround("Road", {}, 100.0f);
    const Ref<BikeController> bike = AddBike();
    RunSeconds(10);
    EXPECT_THAT(bike->RigidBody->Position(), IsNear(Math::Zero, 0.02f));
    WheelState front;
    ASSERT_TRUE(bike->GetWheelState(BikeWheelsVehicleIndex::Front, front));
    EXPECT_NEAR(front.normalizedLoad, 1.0f, 0.02f);
    EXPECT_EQ(front.collision.groundMaterial, ground->Material);
    EXPECT_FALSE(bike->GetWheelState(static_cast<BikeWheelsVehicleIndex>(0), front));

    ground->GetTransform().SetEulerAngles({3.4f, 0, 0});
    bike->setNeutralAndBrake(true);
    // In neutral with the brake on, full throttle must rev the engine without moving the bike on
    // the 3.4 degree slope. The engine settles at 3000 + 0.4 * 14000 = 8600 rpm.
    Hold(bike, 1);
    RunSeconds(5);
    EXPECT_THAT(bike->RigidBody->Position(), IsNear(Math::Zero, 0.06f));
    EXPECT_NEAR(bike->Engine->currentRpm, 3000 + 0.4f * 14000, 10.0f);
}

TEST_F(RidingTest, AcceleratesThroughTheGearsAndBrakesLikeARacingBike) {
    AddGround();
    const Ref<BikeController> bike = AddBike({0, 0, -3000});
    std::vector<bool> shifts;
    bike->Engine->GearChanged.Add(bike.Get(), [&](bool up) { shifts.push_back(up); });

    Hold(bike, 1);
    const float toHundred = SecondsUntil([&] { return Kmh(bike) >= 100; });
    EXPECT_NEAR(toHundred, 3.05f, 0.15f);
    // SecondsUntil() counts from its own call, so the time to 200 is the sum of both waits, about
    // 3.05 + 2.9 s.
    EXPECT_NEAR(toHundred + SecondsUntil([&] { return Kmh(bike) >= 200; }), 5.95f, 0.3f);
    RunSeconds(30);
    EXPECT_NEAR(Kmh(bike), 295.0f, 5.0f);
    EXPECT_EQ(shifts, std::vector<bool>(5, true));

    Hold(bike, 0, 1);
    SecondsUntil([&] { return Kmh(bike) <= 200; });
    // 200 km/h is 55.6 m/s; stopping from it in 100 m takes 55.6 * 55.6 / 200 = 15.4 m/s², about
    // 1.6 g.
    const Vec3 from = bike->RigidBody->Position();
    SecondsUntil([&] { return Kmh(bike) < 1; });
    EXPECT_NEAR(Math::Distance(from, bike->RigidBody->Position()), 100.0f, 8.0f);

    // The brake stays held after the stop, which takes the bike into reverse until the throttle
    // brings it forwards again.
    RunSeconds(10);
    EXPECT_TRUE(bike->Engine->IsInReverse() && bike->IsMovingBackwards());
    EXPECT_NEAR(Kmh(bike), 14.0f, 1.5f);
    Hold(bike, 1);
    RunSeconds(5);
    EXPECT_FALSE(bike->IsMovingBackwards());
    EXPECT_EQ(Falls, 0);
}

TEST_F(RidingTest, IsSlowerOffTheRoadAlsoAfterGroundWithoutAMaterial) {
    const std::pair<const char*, float> cases[] = {{"Grass", 142.0f}, {"Gravel", 80.0f}};
    for (const auto& [material, topSpeed] : cases) {
        const Ref<MeshCollider> ground = AddGround(material);
        // This patch lies 1 cm above the ground and in the bike's path, so the wheels meet a
        // collider without a material and then the named one again, whose top speed must still
        // hold.
        const Ref<MeshCollider> bare = AddGround("", {0, 0.01f, 40}, 20.0f);
        const Ref<BikeController> bike = AddBike();
        Hold(bike, 1);
        RunSeconds(40);
        EXPECT_NEAR(Kmh(bike), topSpeed, 5.0f) << material;
        // Ground left here would lie under the next case's. The list spells out its element type
        // because the Refs in it are of different types.
        for (const Ref<Component>& done : std::initializer_list<Ref<Component>>{ground, bare, bike})
            done->Owner().DestroyNow();
    }
}

TEST_F(RidingTest, LeansIntoSteadyCorners) {
    AddGround();
    const struct {
        // A positive steer leans the bike to a negative roll; the third case mirrors the second.
        float Kmh, Steer, Roll, Radius;
    } cases[] = {{30, 1, -24, 7.3f}, {100, 1, -54, 50}, {100, -1, 54, 50}, {200, 1, -54, 257}};
    for (const auto& corner : cases) {
        const Ref<BikeController> bike = AddBike();
        Launch(bike, corner.Kmh);
        Cruise(bike, corner.Kmh, corner.Steer, 10);
        EXPECT_NEAR(bike->RollAngle(), corner.Roll, 2.0f) << corner.Kmh;
        // The radius is speed over yaw rate: 27.8 m/s on 50 m is 0.56 rad/s. The steer of 1 or -1
        // cancels the sign, so a turn to the wrong side comes out negative and fails.
        EXPECT_NEAR(corner.Steer * bike->GetSpeed() / bike->GetAngularVelocity().y, corner.Radius,
                    0.12f * corner.Radius);
        bike->Owner().DestroyNow();
    }
}

// The turn of a rolling wheel alone needs a steer that falls with the square of the speed, and the tyres' slip eats
// most of it at speed; the slip's own steer gives the lean back its turn.
TEST_F(RidingTest, TheSlipsSteerHoldsTheTurnOfALeanAtSpeed) {
    AddGround();
    const auto turn = [&](float slipPerG, float kmh) {
        const Ref<BikeController> bike = AddBike();
        bike->AIBike = true;
        bike->SteerSlipBySpeed = Platform::Curve::Constant(slipPerG);
        Launch(bike, kmh);
        Cruise(bike, kmh, 0.5f, 8);
        const float g = bike->GetSpeed() * std::abs(bike->GetAngularVelocity().y) / 9.81f;
        EXPECT_NEAR(Kmh(bike), kmh, 5.0f);
        EXPECT_EQ(Falls, 0);
        bike->Owner().DestroyNow();
        return g;
    };
    // This is 1.3 * 0.454 = 0.59 g. At 250 the turn must stay below 0.24 g without the slip's
    // steer and pass 0.41 g with it; at 100 it must stay below 0.68 g, so that the added steer
    // doesn't overshoot where less is lost.
    const float asked = 1.3f * std::sin(27.0f * Math::DegToRad); // the g of half the lean, as its steer asks
    const float slowWithout = turn(0.0f, 100), fastWithout = turn(0.0f, 250);
    const float slowWith = turn(0.3f, 100), fastWith = turn(0.3f, 250);
    EXPECT_LT(fastWithout, 0.4f * asked);
    EXPECT_GT(slowWithout, 0.75f * asked);
    EXPECT_GT(fastWith, 0.7f * asked);
    EXPECT_LT(slowWith, 1.15f * asked);
    EXPECT_GT(fastWith, 2.0f * fastWithout);
}

// Full throttle at full lean takes a share of the tyres' forward grip: the less it takes, the faster the bike can go
// round a fast corner.
TEST_F(RidingTest, HoldsMoreSpeedAtFullLeanTheLessOfItsGripTheThrottleTakes) {
    AddGround();
    const auto held = [&](float loss) {
        const Ref<BikeController> bike = AddBike();
        bike->AIBike = true;
        bike->SteerSlipBySpeed = Platform::Curve::Constant(0.3f);
        bike->ThrottleGripLossAtLean = loss;
        // Both rides start at 250 and ask for 250, so the speed missing at the end is what the
        // throttle's loss of grip cost.
        Launch(bike, 250);
        Cruise(bike, 250, 0.95f, 8);
        const float kmh = Kmh(bike);
        bike->Owner().DestroyNow();
        return kmh;
    };
    const float partOfTheGrip = held(0.65f), littleOfIt = held(0.3f);
    EXPECT_LT(partOfTheGrip, 235.0f);
    EXPECT_GT(littleOfIt, 245.0f);
    EXPECT_EQ(Falls, 0);
}

TEST_F(RidingTest, NeverFallsFromFlicksOrWildInput) {
    AddGround();
    const Ref<BikeController> bike = AddBike();
    const auto restart = [&](float kmh) {
        // The levers are let go first, so that the last ride's input doesn't act on the bike while
        // it is put back. The launch waits for RUNNING because a reposition passes through other
        // states on the way.
        Hold(bike, 0);
        bike->StartReposition({0, 0.02f, 0}, Math::Identity);
        SecondsUntil([&] { return bike->State() == BikeState::RUNNING; });
        Launch(bike, kmh);
    };

    // 6 speeds, 4 periods and 3 lever settings (coasting, full throttle, full brake) make 72 rides
    // of six flicks from lock to lock.
    for (const float kmh : {10.0f, 40.0f, 80.0f, 150.0f, 220.0f, 300.0f})
        for (const float period : {0.2f, 0.5f, 1.0f, 2.0f})
            for (const Vec2& levers : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}) {
                restart(kmh);
                for (int flick = 0; flick < 6; ++flick) {
                    Hold(bike, levers.x, levers.y, flick % 2 ? 1.0f : -1.0f);
                    RunSeconds(period);
                }
            }
    EXPECT_EQ(Falls, 0);

    // The fixed seed repeats the same ride, and minstd_rand with a plain % draws the same numbers
    // on any standard library, which the library's distributions don't promise.
    std::minstd_rand random(1);
    for (int minute = 0; minute < 20; ++minute) {
        restart(0);
        for (const float end = Time::Now() + 60; Time::Now() < end; RunFrames(5 + random() % 60)) {
            // Drawn into variables first: the order in which a call's arguments are evaluated is
            // unspecified, so draws made inside the call could swap places.
            const bool throttle = random() % 4 != 0;
            const bool brake = random() % 4 == 0;
            // The draw is unsigned. Taking 1.0f from it gives -1, 0 or 1; taking an integer 1 from
            // it would wrap round at 0.
            Hold(bike, throttle, brake, random() % 3 - 1.0f);
        }
    }
    EXPECT_EQ(Falls, 0);
}

TEST_F(RidingTest, WheeliesUntilTheBrakeIsTouched) {
    AddGround();
    const Ref<BikeController> bike = AddBike();
    std::vector<bool> changes;
    bike->onWheelieChanged.Add(bike.Get(), [&](bool on) { changes.push_back(on); });
    bike->inputController->SetWheelie(1);
    Hold(bike, 1);
    SecondsUntil([&] { return bike->IsWheelie(); });
    EXPECT_NEAR(bike->GetSpeed(), 10.0f, 0.5f);

    // The lever is needed to start the wheelie, not to hold it: two seconds after its release the
    // throttle still keeps the nose up by 35 degrees.
    bike->inputController->SetWheelie(0);
    RunSeconds(2);
    EXPECT_NEAR(bike->GetYawAngle(), 35.0f, 4.0f);
    Hold(bike, 1, 0.05f);
    RunSeconds(3);
    EXPECT_EQ(bike->GetNumGroundedWheels(), 2);
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_EQ(Falls, 0);
}

TEST_F(RidingTest, StoppiesAlikeOnEveryHeading) {
    AddGround();
    for (const float heading : {0.0f, 45.0f, 90.0f}) {
        const Ref<BikeController> bike = AddBike({}, heading);
        Launch(bike, 100);
        bike->inputController->SetStoppie(1);
        Hold(bike, 0, 1);
        float pitch = 0.0f;
        float roll = 0.0f;
        SecondsUntil([&] {
            // GetYawAngle() is positive with the nose up, as in a wheelie, so a stoppie shows in
            // its negative. The peaks are gathered while waiting, since the end of the stop says
            // nothing about them.
            pitch = std::max(pitch, -bike->GetYawAngle());
            roll = std::max(roll, std::abs(bike->RollAngle()));
            return Kmh(bike) < 2;
        });
        EXPECT_NEAR(pitch, 44.0f, 5.0f) << heading;
        EXPECT_LT(roll, 2.0f) << heading;
        bike->Owner().DestroyNow();
    }
    EXPECT_EQ(Falls, 0);
}

TEST_F(RidingTest, AHardHitFellsItAndARepositionPutsItBack) {
    AddGround();
    Spawn("{layer: TrackCollisionLayer, position: [0, 1, 11], BoxCollider: {Size: [50, 4, 2], Material: "
          "physics/materials#Wall}}");
    const Ref<BikeController> bike = AddBike();
    std::vector<VehicleCollisionState> impacts;
    std::vector<BikeState> states;
    bike->IbiscoImpactEvent.Add(bike.Get(), [&](auto&, Vec3, Vec3, const auto& hit) { impacts.push_back(hit); });
    bike->OnBikeStateChanged.Add(bike.Get(), [&](auto&, BikeState state) { states.push_back(state); });

    Launch(bike, 250);
    RunSeconds(3);
    // The wall is 2 m deep around z = 11, so its near face is at z = 10; a position past that
    // would mean the bike had gone into it.
    EXPECT_LT(bike->RigidBody->Position().z, 10.0f);
    EXPECT_EQ(impacts.at(0).ToString(), "isHardImpact True surfaceMaterial Wall");

    bike->StartReposition({0, 1, 8}, Math::Identity);
    RunSeconds(3);
    // The bike now stands 2 m before the wall's face. Clearing the list makes at(0) the soft touch
    // that follows, and at() throws if there was none.
    impacts.clear();
    Launch(bike, 15);
    RunSeconds(2);
    EXPECT_FALSE(impacts.at(0).isHardImpact);
    EXPECT_THAT(states, ElementsAre(BikeState::FALLEN, BikeState::SPAWNING, BikeState::SPAWNED, BikeState::RUNNING));
}

// Running wide into a barrier, upright or leaning away from it, the tyres stay on the road's side of it, a foot's width
// away (the rider's feet are 0.2 m to either side of them), and the bike rides on along it. The touch is an impact,
// whether the body's collider meets the barrier or only the wheels would.
TEST_F(RidingTest, SlidesAlongABarrierWithNoPartOfItInside) {
    constexpr float BarrierX = -1.0f;
    for (const float heading : {-10.0f, -25.0f})
        for (const float steer : {0.0f, 0.6f, 1.0f}) {
            Restart();
            Falls = 0;
            AddGround();
            AddBarrier(BarrierX);
            const Ref<BikeController> bike = AddBike({}, heading);
            int impacts = 0, hardImpacts = 0;
            bike->IbiscoImpactEvent.Add(bike.Get(), [&](auto&, Vec3, Vec3, const VehicleCollisionState& hit) {
                ++impacts;
                hardImpacts += hit.isHardImpact;
            });
            Launch(bike, 54);
            float nearest = Math::Infinity;
            // Counted from here, with the bike built and the handler added. The label for the
            // messages is formatted after the comparison because it may allocate.
            const size_t allocations = AllocationCount();
            for (int frame = 0; frame < 150; ++frame) {
                Hold(bike, 0.3f, 0.0f, steer);
                RunFrames();
                for (const Ref<Wheel>& wheel : {bike->FrontWheel, bike->RearWheel}) {
                    const auto& tyre = wheel->wheelCollider->wheel;
                    // The foot of the tyre is its centre less the radius along its own up, so a
                    // lean moves it sideways. Less BarrierX this is the distance to the barrier,
                    // negative once past it.
                    nearest = std::min(nearest, (tyre.worldPosition - tyre.up * tyre.tireRadius).x - BarrierX);
                }
            }
            EXPECT_EQ(AllocationCount(), allocations);
            const std::string what = fmt::format("heading {} steer {}", heading, steer);
            EXPECT_GT(nearest, 0.18f) << what;
            EXPECT_GT(Kmh(bike), 40.0f) << what;
            EXPECT_EQ(Falls, 0) << what;
            EXPECT_GE(impacts, 1) << what;
            EXPECT_EQ(hardImpacts, 0) << what;
        }
}

TEST_F(RidingTest, BikesShoveEachOtherAndAFallenOneFellsAnotherOnce) {
    AddGround();
    const Ref<BikeController> behind = AddBike();
    const Ref<BikeController> ahead = AddBike({0, 0, 3});
    Launch(behind, 100);
    Launch(ahead, 60);
    // The 3 m between them close at 40 km/h, or 11.1 m/s, in 0.27 s, so the bikes have met by the
    // end of this.
    RunSeconds(0.3);
    EXPECT_NEAR(Kmh(ahead) - Kmh(behind), 4.0f, 2.0f);
    EXPECT_EQ(Falls, 0);

    // Setting the state counts as one fall and the bike running into it adds the second; the
    // contact that follows must not add a third.
    ahead->setState(BikeState::FALLEN);
    Launch(behind, 100);
    RunSeconds(5);
    EXPECT_TRUE(behind->isFallen());
    EXPECT_EQ(Falls, 2);
}

TEST_F(RidingTest, ASingleRayWheelStandsStill) {
    AddGround();
    const Ref<BikeController> bike = AddBike();
    bike->FrontWheel->wheelCollider->singleRay = bike->RearWheel->wheelCollider->singleRay = true;
    RunSeconds(3);
    EXPECT_LT(Kmh(bike), 0.1f);
    EXPECT_EQ(bike->GetNumGroundedWheels(), 2);
}

TEST_F(RidingTest, AFieldOfBikesRidesTheSameTwiceAndAllocatesNothing) {
    const auto race = [&] {
        Restart();
        AddGround();
        std::vector<Ref<BikeController>> bikes;
        for (int i = 0; i < 6; ++i)
            bikes.push_back(AddBike({1.5f * i, 0, 0}));
        // Opposite steers turn the bikes towards each other in pairs, 0 with 1, 2 with 3 and 4
        // with 5, so that contact can be part of what has to repeat.
        for (int i = 0; i < 6; ++i)
            Hold(bikes[i], 1, 0, i % 2 ? -0.3f : 0.3f);
        // The start may still allocate, so the count begins a second into the race.
        RunSeconds(1);
        const size_t allocations = AllocationCount();
        RunSeconds(8);
        EXPECT_EQ(AllocationCount(), allocations);
        return bikes[3]->RigidBody->Position();
    };
    EXPECT_EQ(race(), race());
}

TEST_F(RidingTest, TheVisibleBikeSquatsUnderPowerAndKeepsItsWheelsOnTheHubs) {
    DrawFrames();
    AddGround();
    const Ref<BikeController> bike = AddBike();
    const auto rig = bike->GetComponent<BikeGraphicController>();
    rig->GraphicChassis = SceneObject::Create("Chassis")->GetTransform();
    rig->FrontGraphicWheel = SceneObject::Create("Wheel")->GetTransform();
    Hold(bike, 1);
    RunSeconds(3, 1.0 / 60);
    // The y of a unit forward vector is the sine of the pitch: 5.2 degrees nose up is about 0.09.
    EXPECT_NEAR(Math::Asin(rig->GraphicChassis->Forward().y) * Math::RadToDeg, 5.2f, 0.6f);
    EXPECT_THAT(rig->FrontGraphicWheel->Position() - rig->GraphicChassis->Position(),
                IsNear(Vec3(0, 0.31f, 0.72f), 0.03f));
}

} // namespace
} // namespace Brightwhirl::Ibisco

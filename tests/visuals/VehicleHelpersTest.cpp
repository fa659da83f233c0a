/*
 * Places helper objects around a fake vehicle and checks where they end up: rain ahead of it, a
 * ground plane fitted to its wheels, a shadow that fades by corner, and the asphalt's mirror
 * plane. The tests write speed and wheel states straight into the fake, then run frames or call
 * the provider's update, and read the result back. The plane tests share one car and one provider,
 * built in the fixture's constructor, and each changes the wheel states it needs from that common
 * slope.
 */
#include "race/track/TrackManager.h"
#include "support/MathMatchers.h"
#include "visuals/FakeWheels.h"
#include "visuals/reflection/PlanarReflection.h"
#include "visuals/vehicle/CarShadowPlaneController.h"
#include "visuals/vehicle/VehicleRainController.h"

namespace Orvo::Velmora {
namespace {

class VehicleHelpersTest : public RuntimeTest {
public:
    /// A vehicle at the origin heading along x (turned 90 degrees about up), and tipped up a little.
    Ref<FakeWheels> SpawnVehicle() {
        return Spawn<FakeWheels>("{FakeWheels: {}, FakeWheeledVehicle: {}, rotation: [-10, 90, 0]}");
    }
};

// The vehicle's nose is tipped by 10 degrees on purpose. Were the rain to follow the full
// rotation, it would leave the ground line and its height would no longer be 0.
TEST_F(VehicleHelpersTest, TheRainRidesAheadOfTheVehicleAlongItsHeadingBySpeed) {
    const Ref<FakeWheels> vehicle = SpawnVehicle();
    const Ref<VehicleRainController> rain = Spawn<VehicleRainController>(R"(
        VehicleRainController: {RainParticle: ./Drops, VelocityMax: [0, -2, -20], ForwardMaxOffset: 10, SpeedMax: 40}
        children: {Drops: {ParticleSystem: {}}})");
    RunFrames();
    rain->BindToVehicle(*vehicle->GetComponent<FakeWheeledVehicle>());
    // One share drives everything: the distance ahead, out of 10, and the particle velocity, out
    // of VelocityMax. Speed is written first and a frame run, since the rain reads it while
    // updating.
    const auto expect = [&](float speed, float share) {
        vehicle->Speed = speed;
        RunFrames();
        EXPECT_FLOAT_EQ(rain->GetSpeedFraction(), share);
        EXPECT_THAT(rain->GetTransform().Position(), IsNear(Vec3(10.0f * share, 0, 0)));
        EXPECT_THAT(rain->GetTransform().Rotation(), TurnsLike(Math::Euler(0, 90, 0))) << "by the heading alone";
        EXPECT_THAT(rain->RainParticle->VelocityOverLifetime.Velocity, IsNear(Vec3(0, -2, -20) * share));
    };
    // 20 of a SpeedMax of 40 gives 0.5, so the rain sits 5 ahead and falls at (0, -1, -10). The
    // next call asks for twice the maximum, which stops at 1 and leaves the rain 10 ahead.
    expect(20.0f, 0.5f);
    expect(80.0f, 1.0f);

    rain->UnbindFromVehicle();
    // The speed drops to 0 after the unbinding, so rain that still listened to the vehicle would
    // fall back to a share of 0.
    vehicle->Speed = 0.0f;
    RunFrames();
    EXPECT_FLOAT_EQ(rain->GetSpeedFraction(), 1.0f) << "unbound, it stays as it was";
}

/// Four wheels of a car on a slope that rises along z, the corners 1 m apart.
class PlaneTest : public VehicleHelpersTest {
public:
    PlaneTest() {
        Car = Spawn<FakeWheels>("{FakeWheels: {}, FakeWheeledVehicle: {}, CarVehiclePlaneProvider: {Vehicle: .}}");
        Provider = Car->GetComponent<CarVehiclePlaneProvider>();
        for (const auto& [wheel, x, z] : {std::tuple(CarWheelsVehicleIndex::FrontLeft, -0.5f, 0.5f),
                                          {CarWheelsVehicleIndex::FrontRight, 0.5f, 0.5f},
                                          {CarWheelsVehicleIndex::RearLeft, -0.5f, -0.5f},
                                          {CarWheelsVehicleIndex::RearRight, 0.5f, -0.5f}}) {
            // Each wheel touches the ground right at its bottom.
            const Ref<SceneObject> hub = SceneObject::Create("Wheel", Ref<SceneObject>(Car->Owner()));
            // Height equals z, so the front corners lie at 0.5 and the rear ones at -0.5: a slope
            // of 45 degrees whose middle is the origin.
            hub->GetTransform().SetPosition({x, z, z});
            WheelState& state = Car->Ground(static_cast<int>(wheel), {x, z, z});
            // With a radius of 0 the hub itself is the bottom of the wheel, and it coincides with
            // the contact point given to Ground.
            state.visualRadius = 0.0f;
            state.transform = hub->GetTransform();
        }
        // Init comes last because the first expectations read the target without an UpdatePlane
        // call, so it has to find the wheels already in place.
        Provider->Init();
    }

    Ref<FakeWheels> Car;
    Ref<CarVehiclePlaneProvider> Provider;
};

TEST_F(PlaneTest, ThePlaneFollowsThreeGroundedWheelsAndKeepsItsPlaceWithTwo) {
    // The forward axis runs up the slope and the second vector is its normal; their dot product is
    // 1 - 1 = 0.
    const Quat slope = Math::LookRotation({0, 1, 1}, {0, 1, -1});
    EXPECT_THAT(Provider->TargetRotation(), TurnsLike(slope));
    EXPECT_THAT(Provider->TargetPosition(), IsNear(Vec3(0, 0, 0)));

    Car->Wheels[static_cast<int>(CarWheelsVehicleIndex::RearLeft)].isGrounded = false;
    Provider->UpdatePlane(0.02f);
    EXPECT_THAT(Provider->TargetRotation(), TurnsLike(slope)) << "three wheels still make a plane";

    Car->Wheels[static_cast<int>(CarWheelsVehicleIndex::RearRight)].isGrounded = false;
    // The contact points are lifted by 5 so that a plane fitted anew would visibly move. Without
    // the lift, a kept plane and a recomputed one would look the same.
    for (auto& [index, wheel] : Car->Wheels)
        wheel.collision.point += Vec3(0, 5, 0);
    Provider->UpdatePlane(0.02f);
    EXPECT_THAT(Provider->TargetPosition(), IsNear(Vec3(0, 0, 0))) << "two wheels do not";
    EXPECT_EQ(Provider->GetPlaneVertices()[0].ToString().substr(0, 4), "pos:");
}

TEST_F(PlaneTest, TheShadowFadesEachCornerWithItsWheelsHeight) {
    const Ref<CarShadowPlaneController> shadow =
        Spawn<CarShadowPlaneController>("{CarShadowPlaneController: {ShadowPlane: ./Quad, MaxGroundDistance: 2}, "
                                        "children: {Quad: {MeshRenderer: {}}}}");
    shadow->SetVehiclePlaneProvider(Provider);
    // With a MaxGroundDistance of 2, a height of 1 gives 1 - 1/2 = 0.5, and a height of 3 stops at
    // 0 instead of going negative. The offset still reports the full 3.
    Car->Wheels[static_cast<int>(CarWheelsVehicleIndex::FrontRight)].groundDistance = 1.0f;
    Car->Wheels[static_cast<int>(CarWheelsVehicleIndex::RearLeft)].groundDistance = 3.0f;
    RunFrames(2);
    EXPECT_EQ(shadow->GetOffset(), Vec4(1, 0, 3, 0)) << "front right, rear right, rear left, front left";
    EXPECT_EQ(shadow->GetAlpha(), Vec4(0.5f, 1, 0, 1));
    EXPECT_EQ(shadow->ShadowPlane->Values.GetVector("_Alpha"), Vec4(0.5f, 1, 0, 1));
}

// The asphalt's mirror takes the smoothed ground plane out of a vehicle that has one, where it stays in the world and
// goes on being moved by its provider; a vehicle without a provider, as every bike, leaves the circuit's fixed plane.
TEST_F(PlaneTest, TheAsphaltsReflectionTakesTheSmoothedPlaneOutOfAVehicleThatHasOne) {
    const Ref<TrackManager> track = Spawn<TrackManager>(R"(
        TrackManager: {AsphaltPlanarReflection: ./Mirror}
        children:
          Mirror:
            PlanarReflection: {enabled: false, PlaneTransform: ./Fixed}
            children: {Fixed: {}})");
    const Ref<PlanarReflection> mirror = track->AsphaltPlanarReflection.As<PlanarReflection>();
    const Ref<Transform> fixed = mirror->PlaneTransform;

    const Ref<FakeWheels> bike = SpawnVehicle();
    track->SetLocalHumanVehicle(bike->GetComponent<FakeWheeledVehicle>());
    EXPECT_EQ(mirror->PlaneTransform, fixed);

    // The child hangs 0.3 below a car at height 1, so its world position is (4, 0.7, 0). That is
    // what must survive when it loses its parent.
    Car->GetTransform().SetPosition({4, 1, 0});
    const Ref<SceneObject> smooth = SceneObject::Create("Smooth", Ref<SceneObject>(Car->Owner()));
    smooth->GetTransform().SetLocalPosition({0, -0.3f, 0});
    Provider->SmoothPlaneTransform = smooth->GetTransform();
    Provider->PlaneTransform = nullptr; // a car whose provider moves the smoothed plane alone
    track->SetLocalHumanVehicle(Car->GetComponent<FakeWheeledVehicle>());
    EXPECT_EQ(mirror->PlaneTransform, Ref<Transform>(smooth->GetTransform()));
    EXPECT_FALSE(smooth->GetTransform().Parent()) << "out of the car";
    EXPECT_THAT(smooth->GetTransform().Position(), IsNear(Vec3(4, 0.7f, 0))) << "where it was";
    // The place is checked before this call, because the update moves the plane to the provider's
    // target.
    Provider->UpdatePlane(0.02f);
    EXPECT_THAT(smooth->GetTransform().Position(), IsNear(Provider->TargetPosition())) << "still following the car";
}

} // namespace
} // namespace Orvo::Velmora

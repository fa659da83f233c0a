/*
 * Records and plays back a bike's physical state and its input, and steps the physics by hand. The
 * rewind test keeps its own copy of what it records after a frame, so a restored state can be
 * compared with the one that was live then.
 */
#include "vehicle/RidingFixture.h"
#include "vehicle/bike/PhysicsStepping.h"
#include "vehicle/recording/InputRecorder.h"

namespace Brightwhirl::Ibisco {
namespace {

using BikeRecordingTest = RidingTest;

TEST_F(BikeRecordingTest, RestoringGoesBackTenStatesAndThenLetsGo) {
    AddGround();
    const Ref<BikeController> bike = AddBike();
    PhysicsStateRecorder& recorder = bike->_physicsStateRecorder;
    Launch(bike, 100);
    const Korrin::Rollvane::WheelController& rear = *bike->RearWheel->wheelCollider;
    // The wheel and the engine come back with the body: what they held then, not what they hold now.
    const auto wheelAndEngine = [&] {
        // std::tuple copies the values here, so an entry in kept stays put while the ride goes on.
        return std::tuple(rear.wheel.rotationAngle, rear.wheel.angularVelocity, rear.spring.length,
                          bike->Engine->currentRpm, bike->Engine->currentGear);
    };
    std::vector<Vec3> positions;
    std::vector<decltype(wheelAndEngine())> kept;
    for (int i = 0; i < 12; ++i) {
        if (i == 9) {
            // Nine states are recorded by now, one short of ten, so this call must not start a
            // restore.
            recorder.Restore(*bike);
            EXPECT_FALSE(recorder.restoring);
        }
        RunFrames();
        recorder.Record(*bike, Math::Zero);
        positions.push_back(bike->RigidBody->Position());
        kept.push_back(wheelAndEngine());
    }
    // Ten back from the end of twelve states is index 12 - 10 = 2. If it equalled the last, the
    // comparisons below would pass without a restore.
    ASSERT_NE(kept[2], kept.back());

    Hold(bike, 1);
    // The second call lands on the same state, not ten further back, and the held throttle reads 0
    // meanwhile.
    for (int call = 0; call < 2; ++call) {
        recorder.Restore(*bike);
        EXPECT_EQ(bike->RigidBody->Position(), positions[2]);
        EXPECT_EQ(wheelAndEngine(), kept[2]);
        RunFrames();
        EXPECT_EQ(bike->rawInputThrottle(), 0.0f);
    }
    recorder.Restore(*bike);
    recorder.Restore(*bike);
    RunFrames();
    EXPECT_EQ(bike->rawInputThrottle(), 1.0f);
}

TEST_F(BikeRecordingTest, InputPlaysBackClampedToItsEndAndInterpolates) {
    const Ref<InputRecorder> recorder = Spawn<InputRecorder>(R"(
        BikeInputData: {}
        InputRecorder: {inputController: ., readData: true, recordedInputData: {inputData: [{steer: 1}, {steer: -3}]}}
    )");
    // Five frames outlast the two samples: the last one stays, -3 clamped to -1, and readData goes
    // off.
    RunFrames(5);
    EXPECT_EQ(recorder->inputController->Steer(), -1.0f);
    EXPECT_FALSE(recorder->readData);

    InputDataInterpolator interpolator;
    interpolator.Init({{.throttle = 0.0f}, {.throttle = 1.0f}, {.throttle = 0.5f}}, 0.5f);
    // With samples 0.5 s apart, 0.125 s is a quarter of the way from 0 to 1, 1.0 s is the third
    // sample, and 9.0 s still gives that one.
    for (const auto& [time, throttle] : {std::pair(0.125f, 0.25f), {1.0f, 0.5f}, {9.0f, 0.5f}}) {
        CachedInputData input;
        interpolator.UpdateInput(time, input);
        EXPECT_FLOAT_EQ(input.throttle, throttle);
    }
}

TEST_F(BikeRecordingTest, SteppingByHandTakesOneStepAFrame) {
    const Ref<PhysSimulate> stepper = Spawn<PhysSimulate>("PhysSimulate: {AutoSim: true}");
    RunFrames();
    stepper->AutoSim = false;
    RunFrames();
    const Ref<RigidBody> body = Spawn<RigidBody>("RigidBody: {}");
    // These frames are two fixed steps long and would make 20 steps by themselves; the speed
    // gained in 10 shows one step a frame.
    RunFrames(10, 2 * Time::FixedDelta());
    EXPECT_NEAR(body->Velocity().y, -9.81f * 10 * Time::FixedDelta(), 1e-4f);
}

} // namespace
} // namespace Brightwhirl::Ibisco

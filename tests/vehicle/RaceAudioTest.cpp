/*
 * Hears a race through an audio device that mixes into memory and judges it by peak level. Each
 * simulated frame is followed by mixing the same length of sound, so game time and audio time
 * advance together. The test first checks the wiring of the bikes, then the loudness of the race,
 * then the silence of a pause.
 */
#include "platform/audio/AudioOutput.h"
#include "platform/fsm/StateMachine.h"
#include "support/game/RaceTest.h"
#include "vehicle/audio/VehicleAudio.h"

namespace Orvo::VKZ {
namespace {

/// A race heard through a device that mixes into memory.
class RaceAudioTest : public RaceTest {
public:
    // Device has its member initializer, which runs before this body, so the device is already
    // open when it is installed.
    RaceAudioTest() { Runtime::Install<AudioOutput>(Device); }

    /// The highest level of the mix over some seconds of frames.
    float Peak(double seconds) {
        float peak = 0.0f;
        for (double time = 0.0; time < seconds; time += FrameSeconds) {
            RunFrames();
            for (const float level : Device->Mix(FrameSeconds))
                peak = std::max(peak, std::abs(level));
        }
        return peak;
    }

    std::shared_ptr<LoopbackAudioDevice> Device = OpenLoopback();
};

TEST_F(RaceAudioTest, AFullGridIsHeardFromThePlayersSaddleWithoutClippingAndAPauseSilencesIt) {
    GoToRace({.Riders = 20, .PlayerSlot = 10});
    for (const Ref<VKZBike>& bike : Bikes()) {
        const Ref<VehicleAudio> audio = bike->GetComponentInChildren<VehicleAudio>();
        ASSERT_TRUE(audio);
        EXPECT_TRUE(audio->engineAudio->IsEnabled() && audio->environmentAudio->IsEnabled());
        EXPECT_EQ(static_cast<bool>(bike->GetComponent<AudioListener>()), bike == HumanBike());
    }
    RunUntilStart();
    // No keys are scripted here, so the player's bike is handed to the AI before the ten seconds
    // are measured.
    Human()->SetAIControlled(true);
    const float racing = Peak(10.0);
    EXPECT_GT(racing, 0.2f);
    EXPECT_LT(racing, 1.0f);

    const auto pause = Spawn<StateMachine>(R"(
        StateMachine:
          Graph:
            start: Paused
            states:
              Paused:
                actions:
                  - PauseGameFsmAction: {}
                  - MuteEnvironmentSFXFsmAction: {UnmuteOnExit: true}
                on: {Resume: Racing}
              Racing: {})");
    Peak(0.1); // while the device glides to the new gains
    // Exactly zero, because a pause has to mute every source rather than turn it down.
    EXPECT_EQ(Peak(1.0), 0.0f);
    pause->SendEvent("Resume");
    EXPECT_GT(Peak(1.0), 0.2f);
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Asks for vibrations and judges the haptics by the pulses that arrive at a scripted pad: how many
 * in a stretch of time, and how strong the last one was. The first group of tests sends requests
 * straight to the haptics system and covers how they compete, run out and wait while the clock,
 * the setting or the focus holds them back. The second puts the player's bike on a chosen ground
 * and lets impacts, gear shifts and kerbs make the requests.
 */
#include "PlayerBikeFixture.h"
#include "support/game/PlayerData.h"
#include "vehicle/haptics/BindHapticsComposer.h"
#include "vehicle/haptics/HapticsSystem.h"
#include "vehicle/haptics/VehicleHaptics.h"

namespace Orvo::VKZ {
namespace {

using Velmora::Haptics::HapticsSystem;
using Velmora::Haptics::VehicleHaptics;

/// The shipped haptics system, and a pad that counts its pulses.
class HapticsTest : public RuntimeTest {
public:
    HapticsTest() {
        Input::Script().PlugPad();
        Haptics = Spawn<HapticsSystem>("base: systems/haptics");
        RunFrames();
    }

    /// The pulses of that many seconds of frames of 0.01 s.
    int PulsesIn(double seconds) {
        const int before = Pad().PulseCount();
        RunSeconds(seconds, 0.01);
        return Pad().PulseCount() - before;
    }

    static ScriptedInputDevice& Pad() { return Input::Script(); }
    /// The strength of the last pulse: the emphasis has both motors alike.
    static float Strength() {
        EXPECT_EQ(Pad().LastPulse().Heavy, Pad().LastPulse().Light);
        return Pad().LastPulse().Heavy;
    }

    Ref<HapticsSystem> Haptics;
};

TEST_F(HapticsTest, TheStrongestRequestPlaysAsOftenAsItsFrequencyAllows) {
    // Of equal strength the more frequent wins; a pulse at most every 1/30 s, on frames of 0.01 s every fourth.
    Haptics->Vibration(1.0f, 0.4f, 0.5f);
    Haptics->Vibration(1.0f, 0.4f, 1.0f);
    // Four frames are 0.04 s, which makes 1 / 0.04 = 25 pulses in the second.
    EXPECT_NEAR(PulsesIn(1.0), 25, 1);
    EXPECT_FLOAT_EQ(Strength(), 0.4f);
    EXPECT_EQ(PulsesIn(0.5), 0) << "both have run out";

    // A stronger one wins whatever its frequency: 0.5 allows a pulse every 1/15 s.
    Haptics->Vibration(1.0f, 0.3f, 1.0f);
    Haptics->Vibration(1.0f, 0.8f, 0.5f);
    // 1/15 s is 0.067 s, reached on the seventh frame of 0.01 s: 1 / 0.07 is about 14 pulses.
    EXPECT_NEAR(PulsesIn(1.0), 14, 1);
    EXPECT_FLOAT_EQ(Strength(), 0.8f);
}

TEST_F(HapticsTest, ARequestOfNoTimeCountsForOneFrameAndOneOfNothingPlaysNothing) {
    RunSeconds(0.5);
    Haptics->Vibration(0.0f, 0.6f, 1.0f);
    EXPECT_EQ(PulsesIn(0.5), 1);

    // This request is still running when the next ones come, but with a strength of 0 it loses to
    // them.
    Haptics->Vibration(1.0f, 0.0f, 1.0f);
    EXPECT_EQ(PulsesIn(0.5), 0);
    // A continuous request without a frequency is not cleared, and outweighs weaker timed ones.
    Haptics->Vibration(0.7f, 0.0f);
    Haptics->Vibration(0.5f, 0.5f, 1.0f);
    EXPECT_EQ(PulsesIn(0.5), 0);
    // At 0.9 this one beats the continuous 0.7, which had silenced the 0.5 before it.
    Haptics->Vibration(0.5f, 0.9f, 1.0f);
    EXPECT_GT(PulsesIn(0.5), 0);
    EXPECT_FLOAT_EQ(Strength(), 0.9f);
}

TEST_F(HapticsTest, AStoppedClockHoldsTheRequests) {
    Haptics->Vibration(0.5f, 0.6f, 1.0f);
    Time::SetScale(0.0f);
    EXPECT_EQ(PulsesIn(1.0), 0);
    Time::SetScale(1.0f);
    // At a pulse every 0.04 s, half a second holds about 12; had the request run on while the
    // clock stood, there would be none.
    EXPECT_NEAR(PulsesIn(1.0), 12, 1) << "the half second is still to come";
}

TEST_F(HapticsTest, TheSettingSwitchesHapticsAndHoldsWhatWasAskedMeanwhile) {
    const Ref<SettingsData> settings = LoadPlayerSettings(*this);
    const auto haptics = Assets().Load<BoolSettingsVariable>("settings/variables[Haptics]");
    settings->SetValue(haptics, false);
    EXPECT_FALSE(Haptics->HapticsEnabled);
    Haptics->Vibration(0.5f, 0.6f, 1.0f);
    // A full second passes with the setting off, twice the length of the request, and it must
    // still play in full afterwards.
    EXPECT_EQ(PulsesIn(1.0), 0);
    settings->SetValue(haptics, true);
    EXPECT_NEAR(PulsesIn(1.0), 12, 1);
}

TEST_F(HapticsTest, LosingTheFocusPausesTheBikesHaptics) {
    int pauses = 0;
    int resumes = 0;
    Haptics->hapticsEnterPauseEvent->Register(Haptics.Get(), [&] { ++pauses; });
    Haptics->hapticsExitPauseEvent->Register(Haptics.Get(), [&] { ++resumes; });
    Pad().SetFocus(false);
    // The change of focus is taken up in a frame, so one has to run before the state is read.
    RunFrames();
    EXPECT_EQ(Haptics->State, HapticsSystem::EState::Paused);
    Haptics->SetPaused(true); // already so: nothing to announce
    Pad().SetFocus(true);
    RunFrames();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(HapticsTest, ChosenGameEventsVibrate) {
    Assets().Load<GameEvent>("events/race[LightsOut]")->Raise();
    EXPECT_GT(PulsesIn(0.1), 0);
    EXPECT_FLOAT_EQ(Strength(), 0.8f);
    // A pairing with an intensity but no event is refused on loading, not skipped at play time.
    EXPECT_THROW(LoadText<Template>("GameEventHapticsTrigger: {pairings: [{intensity: 1}]}"), DataError);
}

/// The player's bike with its haptics object, made as the race makes it.
class VehicleHapticsTest : public PlayerBikeTest {
public:
    void Start(const std::string& ground) {
        Haptics = Spawn<HapticsSystem>("base: systems/haptics");
        AddGround(ground);
        SetBike(Spawn("base: bikes/bike_open_ground"));
        UseLayout("keyboard");
        RunSeconds(0.5);
        const auto composer = Spawn<BindHapticsComposer>("BindHapticsComposer: {hapticsTemplate: bikes/haptics}");
        // Compose() is run twice on the same bike: without a pad it adds no haptics, and once a
        // pad is plugged in it does.
        RunStep(composer->Compose(Bike, nullptr));
        EXPECT_FALSE(Bike->GetComponentInChildren<VehicleHaptics>()) << "no pad, no haptics";
        Input::Script().PlugPad();
        RunStep(composer->Compose(Bike, nullptr));
        BikeHaptics = Bike->GetComponentInChildren<VehicleHaptics>();
        // A failed ASSERT returns from Start() alone; the test that called it carries on.
        ASSERT_TRUE(BikeHaptics && BikeHaptics->IsEnabled());
        EXPECT_EQ(BikeHaptics->vehicle, Bike->VehicleDataProvider);
    }

    int PulsesIn(double seconds) {
        const int before = Input::Script().PulseCount();
        RunSeconds(seconds, 0.01);
        return Input::Script().PulseCount() - before;
    }
    static float Strength() { return Input::Script().LastPulse().Heavy; }

    Ref<HapticsSystem> Haptics;
    Ref<VehicleHaptics> BikeHaptics;
};

TEST_F(VehicleHapticsTest, ImpactsAndShiftsKnockAndTheRoadIsSmooth) {
    Start("Road");
    EXPECT_EQ(PulsesIn(0.5), 0) << "at rest on the road";
    // The event is raised by hand, so the strength depends on a known speed: (16 - 2) / (30 - 2) =
    // 0.5 of the range.
    Bike->BikeController->IbiscoImpactEvent.Raise(*Bike->BikeController, Vec3(), Vec3(0, 0, 16.0f),
                                                  VehicleCollisionState{});
    EXPECT_GT(PulsesIn(0.05), 0);
    EXPECT_NEAR(Strength(), 0.6f, 1e-5f) << "16 m/s is halfway from 2 to 30";

    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return Bike->VehicleDataProvider->GetGearData().Gear == 2; }));
    EXPECT_FLOAT_EQ(Strength(), 0.25f);
    // The knock of the shift gets time to run out. Another shift within the second measured next
    // would show up as pulses.
    RunSeconds(0.1);
    EXPECT_EQ(PulsesIn(1.0), 0) << "at speed on the road";
}

TEST_F(VehicleHapticsTest, AKerbRumblesHarderWithSpeedAndNotWhilePaused) {
    Start("Kerb");
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return Speed() > 60.0f; }));
    RunFrames();
    const float slow = Strength();
    ASSERT_TRUE(RunUntil([&] { return Speed() > 120.0f; }));
    RunFrames();
    // At 120 this is 0.7 * 100 / 130 = 0.54, and at 60 it is 0.22. The margin allows for a last
    // pulse that is a few frames older than the speed read here.
    EXPECT_NEAR(Strength(), 0.7f * Math::InverseLerp(20.0f, 150.0f, Speed()), 0.03f);
    EXPECT_GT(Strength(), slow);

    Haptics->SetPaused(true);
    // Pausing the system also disables the bike's own haptics; with the throttle still held, they
    // must rumble again after the pause.
    EXPECT_FALSE(BikeHaptics->IsEnabled());
    EXPECT_EQ(PulsesIn(0.5), 0);
    Haptics->SetPaused(false);
    EXPECT_GT(PulsesIn(0.5), 0);
}

} // namespace
} // namespace Orvo::VKZ

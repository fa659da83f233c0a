/*
 * Checks how volume settings, state machine actions and cross-fades end up in the mixer and in the
 * audio sources. Settings are changed through the player's settings data and read back from the
 * mixer as decibels, so the whole path between the two is covered. The state machine tests spawn a
 * small graph whose actions mute the mixer or start the soundtrack. The fade tests work on a
 * CrossfadeSources of their own and follow the volumes of its two sources, which take turns as the
 * active one.
 */
#include "vehicle/audio/AudioSystem.h"
#include "platform/device/Preferences.h"
#include "platform/fsm/StateMachine.h"
#include "support/RuntimeTest.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

class AudioSystemTest : public RuntimeTest {
public:
    // Runs frames after the spawn, so the audio system has started before a test reads the mixer
    // or changes a setting.
    Ref<AudioSystem> StartAudio() {
        const auto audio = Spawn<AudioSystem>("base: systems/audio");
        RunFrames();
        return audio;
    }

    // Takes the value without a check, so the parameter has to be one the mixer knows.
    static float Decibels(std::string_view parameter) {
        return Assets().Load<AudioMixer>("audio/mixer[Mixer]")->Decibels(parameter).value();
    }

    static Asset<FloatSettingsVariable> Variable(const std::string& name) {
        return Assets().Load<FloatSettingsVariable>("settings/variables[" + name + "]");
    }

    // A constant signal at 44100 samples a second. The default of ten seconds outlasts the fades
    // below, so a source does not stop because its clip ran out.
    static Asset<AudioClip> Tone(float seconds = 10.0f) {
        return MakeAsset<AudioClip>(Wave{.Samples = std::vector<int16_t>(Math::RoundToInt(seconds * 44100), 100)});
    }
};

TEST_F(AudioSystemTest, AVolumeOfNothingIsTheMixersSilence) {
    // The logarithm of zero has no finite value, so silence is a fixed floor. Above it the formula
    // is 20 * log10(volume), and each halving takes off about 6.02 dB.
    EXPECT_EQ(AudioSystem::LinearToDecibel(0.0f), -144.0f);
    EXPECT_EQ(AudioSystem::LinearToDecibel(1.0f), 0.0f);
    EXPECT_NEAR(AudioSystem::LinearToDecibel(0.5f), -6.0206f, 1e-4f);
    EXPECT_NEAR(AudioSystem::LinearToDecibel(0.25f), -12.0412f, 1e-4f);
}

TEST_F(AudioSystemTest, VolumesFollowTheSettingsAndTheNextRunStartsFromTheirStoredCopies) {
    StartAudio();
    for (const char* parameter : {"MasterVolume", "MusicVolume", "EffectsVolume"})
        EXPECT_EQ(Decibels(parameter), 0.0f) << parameter << " before any setting or stored copy";

    const Ref<SettingsData> settings = LoadPlayerSettings(*this);
    settings->SetValue(Variable("MusicVolume"), 0.25f);
    settings->SetValue(Variable("EffectsVolume"), 0.0f);
    // No frame runs between the change and this check: the mixer follows a setting at once.
    EXPECT_NEAR(Decibels("MusicVolume"), -12.04f, 0.01f);
    EXPECT_EQ(Decibels("EffectsVolume"), -144.0f);
    EXPECT_EQ(Decibels("MasterVolume"), 0.0f);
    // The next run reads the stored copies from the preferences, so they have to be written out
    // before the restart.
    ASSERT_TRUE(Preferences::Save());

    Restart();
    StartAudio();
    EXPECT_NEAR(Decibels("MusicVolume"), -12.04f, 0.01f) << "the settings are not loaded yet";
    EXPECT_EQ(Decibels("EffectsVolume"), -144.0f);
    // The changed settings themselves were not saved, only the copies. Loading therefore brings
    // back the defaults and replaces the volumes the run started with.
    LoadPlayerSettings(*this);
    EXPECT_NEAR(Decibels("MusicVolume"), AudioSystem::LinearToDecibel(Variable("MusicVolume")->DefaultValue), 0.01f)
        << "the saved settings, which kept their defaults, win once loaded";
}

TEST_F(AudioSystemTest, AGraphMutesAndLeavingTheStateRestoresTheCurrentSettings) {
    StartAudio();
    // Half volume is about -6.02 dB. Leaving the state must bring back this value, and a restore
    // to plain full volume would show up as 0.
    LoadPlayerSettings(*this)->SetValue(Variable("MasterVolume"), 0.5f);
    const auto machine = Spawn<StateMachine>(R"(
        StateMachine:
          Graph:
            start: Muted
            states:
              Muted:
                actions:
                  - ToggleMasterVolumeFsmAction: {Value: false, RestoreOnExit: true}
                  - MuteEnvironmentSFXFsmAction: {UnmuteOnExit: true}
                on: {Go: Free}
              Free: {})");
    RunFrames();
    EXPECT_EQ(Decibels("MasterVolume"), -144.0f);
    EXPECT_EQ(Decibels("EnvironmentVolume"), -144.0f);
    machine->SendEvent("Go");
    RunFrames();
    EXPECT_NEAR(Decibels("MasterVolume"), -6.02f, 0.01f);
    EXPECT_EQ(Decibels("EnvironmentVolume"), 0.0f);
}

TEST_F(AudioSystemTest, ACrossFadeTradesVolumesOverGameTimeAndOneOfNoTimeSwitchesAtOnce) {
    const auto fader = Spawn<CrossfadeSources>("CrossfadeSources: {}");
    // The data names no sources, so the component has to provide two of its own, and they must
    // differ for a fade between them to work.
    ASSERT_TRUE(fader->source0 && fader->source1 && fader->source0 != fader->source1);
    const Asset<AudioClip> first = Tone();
    const Asset<AudioClip> second = Tone();

    // The arguments are the clip, its full volume, the fade's length and its delay. The first fade
    // goes to source1, and half of one second towards 0.8 gives 0.4.
    fader->CrossFade(first, 0.8f, 1.0f, 0.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(fader->source1->Volume, 0.4f, 0.02f);
    EXPECT_TRUE(fader->IsPlayingClip(first));
    Time::SetScale(0.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(fader->source1->Volume, 0.4f, 0.02f) << "a paused game holds the fade";
    Time::SetScale(1.0f);
    // Brings the game time to 1.1 seconds, past the end of the fade. The volume must stop at
    // exactly 0.8 and not overshoot.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(fader->source1->Volume, 0.8f);

    fader->CrossFade(second, 1.0f, 0.0f, 0.0f);
    // Read with no frame in between: a fade of no length is complete when the call returns.
    EXPECT_EQ(fader->source0->Volume, 1.0f);
    EXPECT_EQ(fader->source1->Volume, 0.0f);
    EXPECT_TRUE(fader->IsPlayingClip(second));
    EXPECT_TRUE(fader->source1->IsPlaying()) << "the outgoing source plays on, silent";
    // A negative length counts as none, and the roles of the two sources swap back.
    fader->CrossFade(first, 1.0f, -1.0f, 0.0f);
    EXPECT_EQ(fader->source1->Volume, 1.0f);
    EXPECT_EQ(fader->source0->Volume, 0.0f);
}

TEST_F(AudioSystemTest, ADelayedCrossFadeLetsTheRunningOneGoOnUntilItBegins) {
    const auto fader = Spawn<CrossfadeSources>("CrossfadeSources: {}");
    const Asset<AudioClip> first = Tone();
    fader->CrossFade(first, 1.0f, 1.0f, 0.0f);
    // Requested at once but due in half a second. Until then the first fade keeps rising and its
    // clip still counts as the playing one.
    fader->CrossFade(Tone(), 1.0f, 1.0f, 0.5f);
    RunSeconds(0.4);
    EXPECT_NEAR(fader->source1->Volume, 0.4f, 0.03f);
    EXPECT_TRUE(fader->IsPlayingClip(first));
    RunSeconds(0.3);
    EXPECT_FALSE(fader->IsPlayingClip(first));
    // The fade in had reached about 0.5 when the second one began. 0.2 seconds later the source is
    // on its way down from there, not from full volume.
    EXPECT_LT(fader->source1->Volume, 0.5f) << "the earlier fade in stopped where it was and turned";
    // 1.9 seconds in all, past the 1.5 at which the delayed fade ends.
    RunSeconds(1.2);
    EXPECT_EQ(fader->source1->Volume, 0.0f);
    EXPECT_FLOAT_EQ(fader->source0->Volume, 1.0f);
}

TEST_F(AudioSystemTest, TheSoundtrackActionLeavesAClipThatAlreadyPlays) {
    const Ref<CrossfadeSources> soundtrack = StartAudio()->SoundtrackSource();
    // The pool has a single clip, so both states pick the same one.
    const auto machine = Spawn<StateMachine>(R"(
        StateMachine:
          Graph:
            start: Play
            states:
              Play:
                actions: [PlaySoundtrackFsmAction: {AudioClipPool: [audio/music.wav], MaxVolume: 0.7}]
                on: {Again: Again}
              Again:
                actions: [PlaySoundtrackFsmAction: {AudioClipPool: [audio/music.wav], MaxVolume: 0.7}])");
    RunFrames();
    EXPECT_TRUE(soundtrack->IsPlayingClip(Assets().Load<AudioClip>("audio/music.wav")));
    // The flag flips with each fade. It is false after the first, and a second fade would turn it
    // true again.
    EXPECT_FALSE(soundtrack->firstSourceActive);
    machine->SendEvent("Again");
    RunFrames();
    EXPECT_FALSE(soundtrack->firstSourceActive) << "no second fade of the same clip";
    EXPECT_FLOAT_EQ(soundtrack->source1->Volume, 0.7f);
    EXPECT_EQ(soundtrack->source1->Group, Assets().Load<AudioMixerGroup>("audio/mixer[Music]"));
}

} // namespace
} // namespace Orvo::VKZ

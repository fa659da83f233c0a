/*
 * Plays generated sine waves through a loopback device and measures the resulting mix, then checks
 * playback without a device and the reading of WAV data. MixTest starts a looping source, and
 * Listen turns one second of stereo samples into two peaks and a frequency. Levels are mostly
 * compared as ratios between two such measurements.
 */
#include "platform/audio/AudioOutput.h"

#include "support/RuntimeTest.h"

namespace Platform {
namespace {

Wave Sine(float hz, float seconds) {
    Wave wave;
    for (int i = 0; i < Math::RoundToInt(seconds * 44100.0f); ++i)
        wave.Samples.push_back(ToSample(0.5f * std::sin(Math::TwoPi * hz * static_cast<float>(i) / 44100.0f)));
    return wave;
}

class AudioTest : public RuntimeTest {
protected:
    // 400 Hz fits 200 whole periods into half a second, so the looped clip has no jump at its
    // seam.
    Asset<AudioClip> Clip = MakeAsset<AudioClip>(Sine(400.0f, 0.5f));
};

class MixTest : public AudioTest {
protected:
    struct Heard {
        float Left = 0.0f; ///< Peak levels.
        float Right = 0.0f;
        float Hz = 0.0f;
    };

    MixTest() {
        Runtime::Install<AudioOutput>(Device);
        Source = Spawn<AudioSource>("AudioSource: {Loop: true, Group: 'audio/mixer#Environment'}");
        Source->Clip = Clip;
        Source->Play();
    }

    /// A second of the mix, once changes of gain have settled.
    Heard Listen() {
        RunFrames();
        Device->Mix(0.1);
        const std::vector<float> mix = Device->Mix(1.0);
        Heard heard;
        for (size_t i = 2; i < mix.size(); i += 2) {
            heard.Left = std::max(heard.Left, std::abs(mix[i]));
            heard.Right = std::max(heard.Right, std::abs(mix[i + 1]));
            // Each rise of the left channel through zero counts as one period, so over one second
            // the count is the frequency in hertz.
            heard.Hz += mix[i - 2] < 0.0f && mix[i] >= 0.0f;
        }
        return heard;
    }

    std::shared_ptr<LoopbackAudioDevice> Device = OpenLoopback();
    Ref<AudioSource> Source;
};

TEST_F(MixTest, PitchVolumeAndStopAreHeard) {
    const Heard plain = Listen();
    EXPECT_NEAR(plain.Hz, 400.0f, 2.0f);
    EXPECT_GT(plain.Left, 0.2f);

    Source->Pitch = 1.5f;
    Source->Volume = 0.5f;
    const Heard changed = Listen();
    EXPECT_NEAR(changed.Hz, 600.0f, 2.0f);
    EXPECT_NEAR(changed.Left / plain.Left, 0.5f, 0.02f);

    Source->Owner().DestroyNow();
    EXPECT_LT(Listen().Left, 1e-4f);
}

TEST_F(MixTest, TheVolumesOfAllGroupsAboveASourceMultiply) {
    const auto mixer = Assets().Load<AudioMixer>("audio/mixer[Mixer]");
    const float full = Listen().Left;
    // -6.02 dB is a factor of about 0.5, so two groups in the chain give 0.25. The music group is
    // not above this source, so silencing it must change nothing.
    mixer->SetDecibels("MasterVolume", -6.02f);
    mixer->SetDecibels("EffectsVolume", -6.02f);
    mixer->SetDecibels("MusicVolume", -144.0f);
    EXPECT_NEAR(Listen().Left / full, 0.25f, 0.01f);

    mixer->SetDecibels("EnvironmentVolume", -144.0f);
    EXPECT_EQ(Listen().Left, 0.0f);
    mixer->SetDecibels("Treble", 0.0f);
    EXPECT_EQ(TakeErrors("Treble"), 1);
}

TEST_F(MixTest, APlacedSourceIsHeardFromItsSideAndFadesWithDistance) {
    Source->SpatialBlend = 1.0f;
    EXPECT_EQ(Listen().Right, 0.0f) << "nobody listens yet";

    // A half turn about the vertical axis puts negative x on the listener's right.
    Spawn("{rotation: [0, 180, 0], AudioListener: {}}");
    Source->GetTransform().SetPosition({-8.0f, 0.0f, 0.0f});
    const Heard near = Listen();
    EXPECT_GT(near.Right, 2.0f * near.Left);
    Source->GetTransform().SetPosition({-16.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Listen().Right / near.Right, 0.5f, 0.03f);
    Source->GetTransform().SetPosition({-300.0f, 0.0f, 0.0f});
    EXPECT_EQ(Listen().Right, 0.0f);
}

TEST_F(MixTest, EndedOneShotsGiveTheirVoicesBack) {
    Source->Stop();
    // Each shot lasts 0.01 s and 0.02 s are mixed, so it has ended before the next begins. Voices
    // kept after their end would pile up and could leave none for Play.
    for (int shot = 0; shot < 300; ++shot) {
        Source->PlayOneShot(MakeAsset<AudioClip>(Sine(400.0f, 0.01f)));
        RunFrames(2);
        Device->Mix(0.02);
    }
    Source->Play();
    EXPECT_GT(Listen().Left, 0.2f);
}

TEST_F(AudioTest, WithoutADeviceClipsStillPlayForTheirLengthInRealTime) {
    const auto source = Spawn<AudioSource>("AudioSource: {Loop: true, Pitch: 2}");
    // Pitch 2 plays the 0.5 s clip in 0.25 s, between the checks at 0.2 and 0.3 s. Scaled time
    // stands still meanwhile.
    Time::SetScale(0.0f);
    source->PlayOneShot(Clip, 0.75f);
    RunSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying()) << "a one-shot never loops";

    source->Clip = Clip;
    source->Play();
    RunSeconds(2.0);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ADamagedFileIsNamedAndReplaced) {
    WriteFile("audio/broken.wav", "RIFF....WAVEnonsense");
    EXPECT_GT(Assets().Load<AudioClip>("audio/broken.wav")->Seconds(), 0.0f);
    EXPECT_EQ(TakeErrors("audio/broken.wav"), 1);
}

TEST(Wav, SurvivesARoundTripAndIsRefusedWhenCutAnywhere) {
    const Wave wave{.SampleRate = 22050, .Channels = 2, .Samples = {0, -32768, 32767, -1}};
    const std::string file = EncodeWav(wave);
    EXPECT_EQ(DecodeWav(file), wave);
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_THROW(DecodeWav(file.substr(0, size)), WavError) << size;
}

TEST(Wav, ReadsEachKindOfSample) {
    // Overwrites the low bytes of the format tag, bits per sample and data size in an empty wave's
    // header, so the samples must be few enough for a one-byte size.
    const auto decode = [](char encoding, char bits, std::string samples) {
        std::string file = EncodeWav({});
        file[20] = encoding;
        file[34] = bits;
        file[40] = static_cast<char>(samples.size());
        return DecodeWav(file + samples).Samples;
    };
    using namespace std::string_literals;
    // 8-bit samples are unsigned around 128: (64 - 128) * 256 = -16384.
    EXPECT_THAT(decode(1, 8, "\x40"), testing::ElementsAre(-16384));
    // Little-endian 0xC00011 keeps its upper 16 bits, 0xC000, which is -16384. The s suffix keeps
    // the zero byte, where a plain literal would end.
    EXPECT_THAT(decode(1, 24, "\x11\x00\xC0"s), testing::ElementsAre(-16384));
    EXPECT_THAT(decode(3, 32, "\x00\x00\x00\xBF"s), testing::ElementsAre(-16384));
    EXPECT_THROW(decode(2, 16, ""), WavError);
    EXPECT_THROW(decode(1, 0, ""), WavError);
}

} // namespace
} // namespace Platform

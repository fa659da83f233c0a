/*
 * Checks the shipped sounds and the recipes they are made from. Some tests measure the baked
 * waves, one makes a shipped sound again and compares the two, and the rest give Synthesize small
 * recipes written here. Strength finds how much of a frequency a wave holds, and Bend finds
 * clicks.
 */
#include "bake/sound/Synthesis.h"

#include "platform/audio/AudioClip.h"
#include "support/RuntimeTest.h"

#include <complex>

namespace Orvo::Bake {
namespace {

using namespace Platform;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SoundTest : public RuntimeTest {
protected:
    static DataNode Description(const std::string& file) { return DataNode::ParseYaml(Assets().ReadFile(file), file); }
    static Wave Baked(const std::string& name) { return *Assets().Load<AudioClip>("audio/" + name + ".wav")->Sound(); }
};

double Strength(const Wave& wave, double hz) {
    // One term of a Fourier transform, not scaled by length, so it serves only to compare
    // frequencies within one wave.
    std::complex<double> sum;
    for (size_t i = 0; i < wave.Samples.size(); ++i)
        sum +=
            static_cast<double>(wave.Samples[i]) * std::polar(1.0, 2.0 * std::numbers::pi * hz * i / wave.SampleRate);
    return std::abs(sum);
}

/// How sharply the first channel bends at a frame, going round the loop. A click is a sharp bend.
int Bend(const Wave& wave, size_t frame) {
    const auto at = [&](size_t index) { return wave.Samples[index % wave.FrameCount() * wave.Channels]; };
    // The second difference: 100, 200, 300 gives 0, and 0, 900, 0 gives 1800. Adding FrameCount()
    // - 1 steps back one frame without an unsigned index going below zero.
    return std::abs(at(frame + wave.FrameCount() - 1) - 2 * at(frame) + at(frame + 1));
}

TEST_F(SoundTest, ShippedSoundsAreAudibleUnclippedAndFreeOfClicksAtTheirEnds) {
    int checked = 0;
    for (const std::string file : {"engine", "surfaces", "effects", "music"}) {
        const DataNode description = Description("audio/synth/" + file + ".yaml");
        for (const DataNode& entry : description.Entries()) {
            SCOPED_TRACE(entry.Key());
            const Wave wave = Baked(entry.Key());
            const auto [low, high] = std::ranges::minmax(wave.Samples);
            EXPECT_LT(std::max<int>(-low, high), 30000);
            EXPECT_GT(high, 2000);
            // Effects must start near silence and end in it; the others are loops, whose last
            // frame runs into the first.
            if (file == "effects") {
                EXPECT_LT(std::abs(wave.Samples.front()), 100);
                EXPECT_EQ(wave.Samples.back(), 0);
            } else {
                // The seam must not stand out: in a loop of 48,000 frames, at least 48 others must
                // bend as sharply.
                const int seam = std::max(Bend(wave, 0), Bend(wave, wave.FrameCount() - 1));
                const auto frames = std::views::iota(size_t{1}, wave.FrameCount() - 1);
                const auto sharper = std::ranges::count_if(frames, [&](size_t i) { return Bend(wave, i) >= seam; });
                EXPECT_GT(sharper, std::ssize(frames) / 1000);
            }
            ++checked;
        }
    }
    // Keeps the test from passing when the descriptions list few sounds or none.
    EXPECT_GE(checked, 20);
}

TEST_F(SoundTest, AnEngineLoopSoundsAtTheFiringRateOfItsName) {
    for (const int rpm : {3000, 5000, 7500, 10500, 14000}) {
        const Wave wave = Baked(fmt::format("engine_{}", rpm));
        // Two firings in each turn: 3000 rpm gives 100 Hz.
        const double firingHz = rpm / 30.0;
        EXPECT_GT(Strength(wave, firingHz), 10.0 * Strength(wave, firingHz * 1.01)) << rpm;
        EXPECT_GT(Strength(wave, firingHz), Strength(wave, firingHz / 2.0)) << rpm;
    }
}

TEST_F(SoundTest, ASoundIsTheSameEachTimeAndWhateverWasMadeBeforeIt) {
    const DataNode description = Description("audio/synth/surfaces.yaml");
    // Only this entry is made here, so a match shows that nothing carries over from sounds made
    // before it in the bake.
    EXPECT_TRUE(Synthesize(description, description.At("roll_gravel")) == Baked("roll_gravel"));
}

TEST_F(SoundTest, ASongPlaysItsNotesInTune) {
    const DataNode description = DataNode::ParseYaml(
        "s: {Shape: Loop, Song: {Chords: [C4 F#4], Parts: {p: {Pattern: 2 - - - - - - - - - - - - - - -}}}}", "s.yaml");
    const Wave wave = Synthesize(description, description.At("s"));
    EXPECT_DOUBLE_EQ(wave.Seconds(), 2.0);
    // With the samples of two channels taking turns, F#4 at 369.99 Hz is found at about 185 Hz.
    // The other, 349.23 Hz, is the F a semitone below.
    const double bothChannels = 0.5; // Read as one channel, the frames take twice as long.
    EXPECT_GT(Strength(wave, 369.99 * bothChannels), 20.0 * Strength(wave, 349.23 * bothChannels));
}

TEST_F(SoundTest, ABadRecipeIsRefusedWithItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"s: {Seconds: 1}", "silent"},
        {"s: {Seconds: -1, Layers: [{}]}", "Seconds"},
        {"s: {base: s}", "earlier"},
        {"s: {Layers: [{Filters: [{Hz: 30000}]}]}", "filter"},
        {"s: {Shape: Loop, Engine: {Rpm: 0}}", "Rpm"},
        {"s: {Shape: Loop, Song: {Chords: [H4], Parts: {p: {Pattern: 1 . . . . . . . . . . . . . . .}}}}", "H4"},
        {"../s: {Layers: [{}]}", "name"},
    };
    for (const auto& [text, complaint] : cases) {
        const DataNode description = DataNode::ParseYaml(text, "bad.yaml");
        EXPECT_THAT([&] { Synthesize(description, description.Entries().front()); },
                    ThrowsMessage<DataError>(AllOf(HasSubstr("bad.yaml:1"), HasSubstr(complaint))));
    }
}

} // namespace
} // namespace Orvo::Bake

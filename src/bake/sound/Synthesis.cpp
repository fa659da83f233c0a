/*
 * Turns each entry of a YAML description into a WAV file. Synthesize reads the entry over its
 * bases into a SoundRecipe, RenderChannels makes raw samples from it, and Master brings them to
 * their level and interleaves them. What the renderers reject as std::invalid_argument is reported
 * as a failure of the entry.
 */
#include "bake/sound/Synthesis.h"

#include "bake/driver/Generator.h"
#include "platform/reflect/Values.h"

namespace Orvo::Bake {

using namespace Platform;

namespace {

constexpr float HighestPeak = 0.89f; ///< A decibel of room for the overshoot of resampling.
constexpr float FadeOutSeconds = 0.02f;
constexpr SoundFilter RemoveOffset{.Type = SoundFilter::Kind::HighPass, .Hz = 25.0f};

// Fills the oldest base first and then each heir over it, so that a field the heir gives replaces
// the inherited one. The test compares addresses: entry must be an element of description itself,
// not a copy. Since a base must lie before its heir, no entry can reach itself and the recursion
// ends.
void ReadRecipe(SoundRecipe& recipe, const DataNode& description, const DataNode& entry) {
    if (const DataNode* base = entry.Find("base")) {
        const DataNode* earlier = description.Find(base->AsText());
        if (!earlier || earlier >= &entry)
            base->Fail("a base is an earlier sound of the same file");
        ReadRecipe(recipe, description, *earlier);
    }
    ReadContext context;
    ClassInfo::Get(typeid(SoundRecipe)).ReadFields(&recipe, entry, context, {"base"});
}

std::vector<Samples> RenderChannels(const SoundRecipe& recipe) {
    // Made afresh for each sound, so that its samples do not depend on what was baked before. The
    // renderers share it, so another order of their calls gives other noise.
    RandomGenerator random;
    Require(recipe.Seconds > 0.0f && recipe.Seconds <= LongestSoundSeconds, "Seconds is out of range");
    Require(recipe.Shape == SoundShape::Loop || !(recipe.Song || recipe.Engine), "songs and engines are loops");
    std::vector<Samples> channels = recipe.Song ? RenderSong(*recipe.Song, random)
                                    : recipe.Engine
                                        ? std::vector<Samples>{RenderEngine(*recipe.Engine, recipe.Seconds, random)}
                                        : std::vector<Samples>{Samples(SampleCount(recipe.Seconds))};
    for (Samples& channel : channels) {
        MixInto(channel, RenderLayers(recipe.Layers, channel.size(), recipe.Shape, random), 1.0f, 0, recipe.Shape);
        if (recipe.Drive > 0.0f)
            Saturate(channel, recipe.Drive);
        for (const SoundFilter& filter : recipe.Filters)
            ApplyFilter(channel, filter, recipe.Shape);
        ApplyFilter(channel, RemoveOffset, recipe.Shape);
        // A loop has to run on from its end to its start, so it is not faded.
        if (recipe.Shape == SoundShape::Once)
            FadeOut(channel, FadeOutSeconds);
    }
    return channels;
}

Wave Master(const std::vector<Samples>& channels, float decibels) {
    Samples frames;
    for (size_t i = 0; i < channels.front().size(); ++i)
        for (const Samples& channel : channels)
            frames.push_back(channel[i]);
    const float rms = Rms(frames);
    Require(rms > 0.0f && std::isfinite(rms), "the sound is silent, or grows without bound");

    // One gain for all channels keeps their balance. At -14 decibels the wanted RMS is about 0.2:
    // a sound with an RMS of 0.1 and a peak of 0.6 asks for a gain of 2, but its peak allows 0.89
    // / 0.6, about 1.48, and the smaller wins.
    const float gain = std::min(FromDecibels(decibels) / rms, HighestPeak / PeakLevel(frames));
    Wave wave{.SampleRate = SoundSampleRate, .Channels = static_cast<int>(channels.size())};
    for (const float level : frames)
        wave.Samples.push_back(ToSample(level * gain));
    return wave;
}

void BakeSounds(Job& job) {
    const DataNode description = DataNode::ParseYaml(job.Read(job.Name()), job.Name());
    for (const DataNode& entry : description.Entries())
        job.Write("audio/" + entry.Key() + ".wav", EncodeWav(Synthesize(description, entry)));
}

const Generator Sounds({
    .Name = "sound",
    .Sources = {"bake/sound", "platform/audio/Wave.cpp"},
    .Descriptions = {"audio/synth/*.yaml"},
    .Plan = [](JobList& jobs) { jobs.AddForEach("audio/synth/*.yaml", BakeSounds); },
});

} // namespace

Wave Synthesize(const DataNode& description, const DataNode& entry) {
    if (entry.Key().empty() || entry.Key().find_first_of("/.") != std::string::npos)
        entry.Fail("a sound's name is that of its file, without folder or extension");
    SoundRecipe recipe;
    ReadRecipe(recipe, description, entry);
    try {
        return Master(RenderChannels(recipe), recipe.Decibels);
    } catch (const std::invalid_argument& error) {
        entry.Fail(error.what());
    }
}

} // namespace Orvo::Bake

// A small step sequencer: filtered saw waves and drums over a round of chords, in a hall.
#include "bake/sound/Synthesis.h"

#include <fmt/format.h>

#include <iterator>
#include <sstream>

namespace Orvo::Bake {

using namespace Platform;

namespace {

constexpr size_t StepsPerBar = 16;
// Makes a step a quarter of a beat and a bar four beats.
constexpr double StepsPerBeat = 4.0;
// At a tempo of 120 a step lasts 0.125 s, so the echo comes after 0.375 s, between the beats.
constexpr double EchoSteps = 3.0;
constexpr float EchoDamping = 0.5f;
constexpr float DrumSeconds = 0.5f;
constexpr float PluckSeconds = 0.07f;
constexpr float HighestCutoff = 12000.0f;
constexpr std::array HallSizes{1.0f, 1.13f};

// Splits at white space of any length, so a pattern can be laid out in groups; blank text gives no
// words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

/// Of a note such as "A4", "F#3" or "Bb2".
float NoteHz(std::string_view name, int transpose) {
    // The place of a letter is its distance from C in semitones, and the blanks stand for the
    // black keys: E is at 4, F at 5, A at 9. Names come from Words and so never hold a blank,
    // which would be found here.
    constexpr std::string_view Semitones = "C D EF G A B";
    constexpr int TuningNote = 4 * 12 + 9;
    constexpr float TuningHz = 440.0f;

    const size_t letter = Semitones.find(name.front());
    // Three characters without a sharp or flat in the middle give 0, and the length check below
    // then refuses them.
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    Require(letter != std::string_view::npos && name.size() == (accidental ? 3u : 2u) && std::isdigit(name.back()),
            fmt::format("\"{}\" is not a note", name));
    // "Bb2" is 2 * 12 + 11 - 1 = 34, which is 23 semitones below A4 at 57, so about 116.5 Hz.
    const int note = (name.back() - '0') * 12 + static_cast<int>(letter) + accidental;
    return TuningHz * std::exp2((static_cast<float>(note - TuningNote) + static_cast<float>(transpose)) / 12.0f);
}

// A "*" plays the whole chord, a single character picks one of its notes counted from 1, and
// anything longer is a note by name.
std::vector<std::string> NotesOf(const std::string& word, const std::string& chord) {
    std::vector<std::string> notes = Words(chord);
    if (word == "*")
        return notes;
    if (word.size() > 1)
        return {word};
    // A character below '1' wraps round to a huge number, so the one check refuses it as well.
    const auto place = static_cast<size_t>(word.front() - '1');
    Require(place < notes.size(), fmt::format("the chord \"{}\" has no note {}", chord, word));
    return {notes[place]};
}

/// A saw wave whose drop is rounded over two samples, which keeps its overtones from folding back.
class Saw {
public:
    Saw(float hz, float phase) : m_step(hz / SoundSampleRate), m_phase(phase) {}

    // Within a sample of the drop the squares pull the wave towards 0, so it passes through the
    // middle instead of leaping from 1 to -1. With a step of 0.1, a phase of 0.95 gives 0.9 - 0.25
    // = 0.65 and one of 0.05 gives -0.65. The step is a divisor and must be above 0.
    float Next() {
        m_phase = std::fmod(m_phase + m_step, 1.0f);
        const float afterDrop = std::max(1.0f - m_phase / m_step, 0.0f);
        const float beforeDrop = std::max(1.0f - (1.0f - m_phase) / m_step, 0.0f);
        return 2.0f * m_phase - 1.0f + Math::Square(afterDrop) - Math::Square(beforeDrop);
    }

private:
    float m_step;
    float m_phase;
};

// Two saws lie Detune apart: at 440 Hz and 0.01 they run at 437.8 and 442.2 Hz and beat 4.4 times
// a second.
Samples PlayNote(const SongPart& part, float hz, double seconds, RandomGenerator& random) {
    Saw low(hz * (1.0f - part.Detune / 2.0f), 0.0f);
    Saw high(hz * (1.0f + part.Detune / 2.0f), part.Detune > 0.0f ? random.Range(0.0f, 0.3f) : 0.0f);
    std::array<float, 3> poles{};
    // The release is added to the held time, and the fade at the end covers just this addition.
    Samples note(SampleCount(seconds + part.Release));
    for (size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) / SoundSampleRate;
        // The filter opens to 1 + Pluck times the Cutoff and closes towards it, with 37 % of the
        // excess left after PluckSeconds.
        const float cutoff =
            std::min(part.Cutoff * (1.0f + part.Pluck * std::exp(-time / PluckSeconds)), HighestCutoff);
        // Stays below 1 for any cutoff, so the poles cannot overshoot: at 12000 Hz it is about
        // 0.82.
        const float follow = 1.0f - std::exp(-Math::TwoPi * cutoff / SoundSampleRate);
        float level = low.Next() + high.Next();
        // Each pole smooths the output of the one before, so the order matters and the last one's
        // value is what is heard.
        for (float& pole : poles)
            level = pole += follow * (level - pole);
        note[i] = level * Math::Clamp01(time / part.Attack) * std::exp(-time / part.Decay);
    }
    FadeOut(note, part.Release);
    return note;
}

// Bars count from 1 and both ends of a span belong to it; a part without spans plays throughout.
bool PlaysIn(const SongPart& part, int bar) {
    return part.Bars.empty() ||
           std::ranges::any_of(part.Bars, [&](const auto& span) { return span.first <= bar && bar <= span.second; });
}

Samples PlayPart(const SongPart& part, const SongRecipe& song, double stepSeconds, RandomGenerator& random) {
    const std::vector<std::string> pattern = Words(part.Pattern);
    Require(!pattern.empty() && pattern.size() % StepsPerBar == 0, "a pattern is whole bars of 16 steps");
    Require(part.Attack > 0.0f && part.Decay > 0.0f && part.Release > 0.0f && part.Release < LongestSoundSeconds,
            "a part's Attack, Decay or Release is out of range");
    // Rendered once, outside the loop, so that every hit of the part is the same sound.
    Samples drum = RenderLayers(part.Drum, SampleCount(DrumSeconds), SoundShape::Once, random);
    FadeOut(drum, part.Release);

    const size_t steps = song.Chords.size() * StepsPerBar;
    Samples track(SampleCount(static_cast<double>(steps) * stepSeconds));
    for (size_t step = 0; step < steps; ++step) {
        // A pattern shorter than the song starts over: one of 32 steps returns every two bars.
        const std::string& word = pattern[step % pattern.size()];
        const size_t bar = step / StepsPerBar;
        // A "-" was already counted into the length of the note before it.
        if (word == "." || word == "-" || !PlaysIn(part, static_cast<int>(bar) + 1))
            continue;
        // Worked out from the step's number each time, so that rounding errors do not add up along
        // the song.
        const size_t offset = SampleCount(static_cast<double>(step) * stepSeconds);
        if (!part.Drum.empty()) {
            MixInto(track, drum, part.Gain, offset, SoundShape::Loop);
            continue;
        }
        // "A3 - - ." holds the note for 3 steps. The search runs on past the pattern's end and
        // stops at the latest at the note itself, which is no "-".
        size_t held = 1;
        while (pattern[(step + held) % pattern.size()] == "-")
            ++held;
        for (const std::string& name : NotesOf(word, song.Chords[bar])) {
            const Samples note =
                PlayNote(part, NoteHz(name, part.Transpose), static_cast<double>(held) * stepSeconds, random);
            MixInto(track, note, part.Gain, offset, SoundShape::Loop);
        }
    }
    if (part.Echo > 0.0f)
        ApplyEcho(track, EchoSteps * stepSeconds, part.Echo, EchoDamping, SoundShape::Loop);
    return track;
}

} // namespace

std::vector<Samples> RenderSong(const SongRecipe& song, RandomGenerator& random) {
    // At a tempo of 120 a step is 60 / 120 / 4 = 0.125 s, and eight chords of one bar each last 16
    // s.
    const double stepSeconds = 60.0 / song.Tempo / StepsPerBeat;
    const double seconds = static_cast<double>(song.Chords.size() * StepsPerBar) * stepSeconds;
    // Comes before the buffers are made: a tempo of 0 gives an endless song and an empty round of
    // chords no song at all, and both are refused.
    Require(seconds >= DrumSeconds && seconds <= LongestSoundSeconds,
            "the song's tempo and chords make it too short or too long");

    std::vector<Samples> sides(2, Samples(SampleCount(seconds)));
    Samples intoHall(SampleCount(seconds));
    for (const auto& [name, part] : song.Parts) {
        const Samples track = PlayPart(part, song, stepSeconds, random);
        // The squares of the two gains add up to 1, so a part keeps its power wherever it stands:
        // a Pan of 0 gives 0.707 on both sides, -1 the first side only.
        MixInto(sides[0], track, std::sqrt(Math::Clamp01(0.5f - part.Pan / 2.0f)), 0, SoundShape::Loop);
        MixInto(sides[1], track, std::sqrt(Math::Clamp01(0.5f + part.Pan / 2.0f)), 0, SoundShape::Loop);
        MixInto(intoHall, track, part.Reverb, 0, SoundShape::Loop);
    }
    // The parts share one hall, run once for each side after all of them are in, so its cost does
    // not grow with their number.
    for (size_t side = 0; side < sides.size(); ++side)
        MixInto(sides[side], Reverberate(intoHall, HallSizes[side], SoundShape::Loop), 1.0f, 0, SoundShape::Loop);
    return sides;
}

} // namespace Orvo::Bake

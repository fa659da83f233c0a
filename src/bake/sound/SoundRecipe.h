// The descriptions in data/audio/synth/, from which every sound of the game is made. Times are in seconds.
#pragma once

#include "bake/sound/Samples.h"

#include <map>
#include <optional>
#include <string>

namespace Orvo::Bake {

/// One ingredient: a source, shaped by filters, brought to a standard level, then shaped in time.
struct SoundLayer {
    enum class Kind { Noise, Tone, Grains };

    Kind Source = Kind::Noise;
    float Gain = 1.0f;
    float Hz = 440.0f;                  ///< A tone's pitch, or how many grains fall in a second.
    std::optional<float> GlideFrom;     ///< A tone that is played once falls or rises to Hz from here...
    float GlideSeconds = 0.03f;         ///< ...with this time constant.
    std::vector<float> Harmonics{1.0f}; ///< Of a tone, from the fundamental up.
    float Waver = 0.0f;                 ///< How far a tone's pitch wanders, as a share of it.
    float Flutter = 0.0f;               ///< How far the level wanders, as a share of it.
    float WanderHz = 8.0f;              ///< The pace of both.
    std::vector<SoundFilter> Filters;
    float Start = 0.0f; ///< This and the rest are only for a sound that is played once.
    float Attack = 0.001f;
    float Hold = 0.0f;
    float Decay = 0.1f; ///< Time constant.
};

/// A four-stroke engine at a steady speed: a train of exhaust pulses that rings in a pipe.
struct EngineRecipe {
    struct Cylinder {
        float Degrees = 0.0f; ///< When it fires, within the cycle's 720.
        float Strength = 1.0f;
    };

    float Rpm = 6000.0f;
    std::vector<Cylinder> Cylinders;
    float PulseDegrees = 40.0f; ///< How far the crank turns until a pulse peaks: less is harsher.
    float Roughness = 0.1f;     ///< How much one firing differs from the next.
    float Rasp = 0.3f;          ///< The rush of gas within each pulse.
    float PipeHz = 170.0f;      ///< The exhaust's lowest resonance.
    float PipeEcho = 0.5f;
    float WhineOrder = 0.0f; ///< Gear teeth that meet in a turn of the crank.
    float Whine = 0.0f;
};

/// A voice of a song. Its pattern is repeated to fill the bars that it plays in; each word is a sixteenth:
/// a note ("F#4"), a note of the bar's chord ("1" is the lowest), "*" for the chord, "-" to hold and "." to rest.
struct SongPart {
    std::string Pattern;
    std::vector<std::pair<int, int>> Bars; ///< First and last, from 1. None: all.
    float Gain = 1.0f;
    float Pan = 0.0f;
    float Echo = 0.0f;   ///< The feedback of a dotted-eighth echo.
    float Reverb = 0.0f; ///< The level of the hall.

    std::vector<SoundLayer> Drum; ///< When given, every note is this sound.

    int Transpose = 0;      ///< Semitones.
    float Detune = 0.0f;    ///< Between the two saw waves of a note, as a share of its pitch.
    float Cutoff = 2000.0f; ///< Hz.
    float Pluck = 0.0f;     ///< How many times brighter a note begins.
    float Attack = 0.005f;
    float Decay = 1.0f; ///< Time constant.
    float Release = 0.05f;
};

struct SongRecipe {
    float Tempo = 120.0f;            ///< Beats a minute, four to the bar.
    std::vector<std::string> Chords; ///< The notes of each bar's chord.
    std::map<std::string, SongPart> Parts;
};

struct SoundRecipe {
    SoundShape Shape = SoundShape::Once;
    float Seconds = 1.0f;    ///< An engine takes the nearest whole number of cycles, and a song its own length.
    float Decibels = -14.0f; ///< The RMS level, or less where the peaks would otherwise come near clipping.
    std::vector<SoundLayer> Layers;
    std::optional<EngineRecipe> Engine;
    std::optional<SongRecipe> Song;
    float Drive = 0.0f;               ///< Overdrives the sum; 0 leaves it clean.
    std::vector<SoundFilter> Filters; ///< After the drive.
};

} // namespace Orvo::Bake

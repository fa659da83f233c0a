// An engine is heard mostly through its exhaust. Each firing sends a pulse of gas down the pipe; their rate gives the
// note, the differences between cylinders the growl below it, and the pipe a voice that stays put as the revs change.
#include "bake/sound/Synthesis.h"

namespace Orvo::Bake {

using namespace Platform;

namespace {

constexpr double CycleDegrees = 720.0;
constexpr double DegreesPerSecondPerRpm = 6.0;
constexpr double PulseSpan = 12.0;           ///< In times to the peak; by then a pulse has died away.
constexpr float TimingJitterDegrees = 30.0f; ///< At a roughness of 1.
constexpr float PipeDamping = 0.45f;
constexpr SoundFilter RaspBand{.Type = SoundFilter::Kind::BandPass, .Hz = 2200.0f, .Q = 0.5f};
constexpr SoundFilter RemoveSteadyFlow{.Type = SoundFilter::Kind::HighPass, .Hz = 40.0f};

/// Rises sharply as the valve opens and falls as the cylinder empties. It need not start on a sample.
void AddPulse(Samples& pressure, double start, double samplesToPeak, float strength) {
    for (double at = std::ceil(start); at < start + PulseSpan * samplesToPeak; ++at) {
        const double time = (at - start) / samplesToPeak;
        pressure[static_cast<size_t>(at) % pressure.size()] +=
            strength * static_cast<float>(time * std::exp(1.0 - time));
    }
}

Samples ExhaustPressure(const EngineRecipe& engine, int cycles, size_t count, RandomGenerator& random) {
    const double samplesPerDegree = static_cast<double>(count) / (cycles * CycleDegrees);
    Samples pressure(count);
    // Counted from 1, so that jitter cannot move a pulse before the start; the last cycle wraps round to fill the gap.
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        for (const EngineRecipe::Cylinder& cylinder : engine.Cylinders) {
            const float jitter = engine.Roughness * TimingJitterDegrees * random.Range(-1.0f, 1.0f);
            const float strength = cylinder.Strength * (1.0f + engine.Roughness * random.Range(-1.0f, 1.0f));
            AddPulse(pressure, (cycle * CycleDegrees + cylinder.Degrees + jitter) * samplesPerDegree,
                     engine.PulseDegrees * samplesPerDegree, strength);
        }
    }
    return pressure;
}

Samples Rasp(const Samples& pressure, RandomGenerator& random) {
    Samples rasp = WhiteNoise(pressure.size(), random);
    ApplyFilter(rasp, RaspBand, SoundShape::Loop);
    for (size_t i = 0; i < rasp.size(); ++i)
        rasp[i] *= Math::Square(pressure[i]);
    Normalize(rasp);
    return rasp;
}

} // namespace

Samples RenderEngine(const EngineRecipe& engine, float seconds, RandomGenerator& random) {
    const double cycleSeconds = CycleDegrees / (DegreesPerSecondPerRpm * engine.Rpm);
    Require(IsAudible(engine.Rpm) && cycleSeconds <= seconds, "Rpm is out of range");
    Require(IsAudible(engine.PipeHz) && std::abs(engine.PipeEcho) < 1.0f, "PipeHz or PipeEcho is out of range");
    Require(engine.Roughness >= 0.0f && engine.Roughness <= 1.0f, "Roughness goes from 0 to 1");
    Require(engine.PulseDegrees > 0.0f && engine.PulseDegrees < CycleDegrees, "PulseDegrees is out of range");
    for (const EngineRecipe::Cylinder& cylinder : engine.Cylinders)
        Require(cylinder.Degrees >= 0.0f && cylinder.Degrees < CycleDegrees, "a cylinder fires from 0 to 720 degrees");

    const auto cycles = static_cast<int>(std::lround(seconds / cycleSeconds));
    Samples sound = ExhaustPressure(engine, cycles, SampleCount(cycles * cycleSeconds), random);
    const Samples rasp = Rasp(sound, random);
    ApplyFilter(sound, RemoveSteadyFlow, SoundShape::Loop);
    Normalize(sound);
    MixInto(sound, rasp, engine.Rasp, 0, SoundShape::Loop);

    // The open end sends each pulse back upside down.
    ApplyEcho(sound, 0.5 / engine.PipeHz, -engine.PipeEcho, PipeDamping, SoundShape::Loop);
    Normalize(sound);

    if (engine.Whine > 0.0f) {
        const SoundLayer whine{
            .Source = SoundLayer::Kind::Tone, .Hz = engine.WhineOrder * engine.Rpm / 60.0f, .Flutter = 0.4f};
        MixInto(sound, RenderLayers({whine}, sound.size(), SoundShape::Loop, random), engine.Whine, 0,
                SoundShape::Loop);
    }
    return sound;
}

} // namespace Orvo::Bake

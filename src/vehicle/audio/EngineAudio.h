// The engine's sound, made of loops that were each recorded at one engine speed. The two recordings nearest the
// present rpm play together, faded against each other at equal power and pitched to the rpm by a frequency curve. A
// second set, recorded off load, can be blended in by a simulated engine load.
//
// Sources come from the pool and stay with their recording until it falls silent.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/math/Curve.h"
#include "vehicle/audio/AudioSourcePool.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

#include <limits>

namespace Orvo::VKZ {

class EngineAudio final : public Component {
public:
    struct Sample {
        Asset<AudioClip> Clip;
        float Frequency = 0.0f; ///< The clip's own, in the unit of the frequency curves.
        float Rpm = 0.0f;       ///< At which the clip was recorded.
    };

    void OnWake() override;
    void OnFrame() override;

    Ref<VehicleDataProvider> DataProvider;
    Ref<AudioSourcePool> Pool;
    std::vector<Sample> OnSamples; ///< In ascending Rpm, as is the other set.
    std::vector<Sample> OffSamples;
    bool UseOffSamples = false;
    Vec2 LoadCrossFadeRange{0.4f, 0.5f}; ///< Of the load: off-load alone below x, on-load alone above y.
    // The rpm range of the sound, onto which the engine's own range is laid.
    float minRpm = std::numeric_limits<float>::max();
    float maxRpm = std::numeric_limits<float>::lowest();
    Curve onRpmFrequencyCurve; ///< From the sound's rpm to a frequency.
    Curve offRpmFrequencyCurve;

private:
    /// The load, 0.01 to 0.99, that a change of rpm suggests: it rises with the rpm and settles at 0.5.
    float EngineLoadSimulator(float desiredRpm);
    void UpdateSamples(const std::vector<Sample>& samples, const Curve& frequencyCurve, float rpm, float loadFactor);
    /// How much of the sample sounds at this rpm, 0 to 1.
    float Weight(const std::vector<Sample>& samples, size_t index, float rpm) const;

    PooledLoops<const Sample*> sources;
    float smoothedRPM = 0.0f;
    float smoothedLoad = 0.0f;
};

} // namespace Orvo::VKZ

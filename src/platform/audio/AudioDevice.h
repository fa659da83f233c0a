// What the game needs of a sound card: voices that play a wave at a gain, a pitch and a place between the speakers.
//
// A device is only ever told things. How long a clip plays is counted by the game's own clock (AudioSource), so that
// a race goes the same way with any device or none.
#pragma once

#include "platform/audio/Wave.h"

#include <memory>

namespace Platform {

enum class VoiceId : uint32_t { None = 0 };

struct VoiceMix {
    float Gain = 1.0f;  ///< Linear.
    float Pitch = 1.0f; ///< Speed of playback, above zero.
    float Pan = 0.0f;   ///< From -1 (left) to 1 (right).
    bool Loop = false;

    bool operator==(const VoiceMix&) const = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// None when the sound will not be heard; the other operations accept that.
    virtual VoiceId Start(const std::shared_ptr<const Wave>& wave, const VoiceMix& mix) = 0;
    virtual void Adjust(VoiceId voice, const VoiceMix& mix) = 0;
    /// Silences the voice and ends the use of its id.
    virtual void Stop(VoiceId voice) = 0;
    /// Ends the use of the id, but lets the voice play to the end of its wave: the card lags behind the game's clock.
    virtual void Release(VoiceId voice) = 0;
    /// False where nobody hears it: how loud a voice is and where it comes from is then of no use to it.
    virtual bool IsHeard() const { return true; }
};

class SilentAudioDevice final : public AudioDevice {
public:
    VoiceId Start(const std::shared_ptr<const Wave>&, const VoiceMix&) override { return VoiceId::None; }
    void Adjust(VoiceId, const VoiceMix&) override {}
    void Stop(VoiceId) override {}
    void Release(VoiceId) override {}
    bool IsHeard() const override { return false; }
};

/// Plays into memory, and only as far as it is asked to.
class LoopbackAudioDevice : public AudioDevice {
public:
    static constexpr int SampleRate = 44100;

    /// The next stretch of the mix in stereo, left before right. Nothing is clipped: levels may leave -1..1.
    virtual std::vector<float> Mix(double seconds) = 0;
};

/// The default sound card, or a silent device (and a warning) where there is none.
std::unique_ptr<AudioDevice> OpenSpeakers();
/// The same mixer as the speakers'. Throws when it cannot be had.
std::unique_ptr<LoopbackAudioDevice> OpenLoopback();

} // namespace Platform

// Where sounds come from, and where they are heard. AudioOutput passes a source's fields on to the device once a
// frame, so they can be written freely. Sounds run on real time: a paused game mutes them through the mixer.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace Platform {

/// The ears. Of several, the one enabled last counts; with none, sources that have a place in the world are silent.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

class AudioSource final : public Component {
public:
    void OnEnable() override;
    /// Stops every sound.
    void OnDisable() override;

    /// Plays Clip from its start, in place of what an earlier Play began. A disabled source plays nothing.
    void Play();
    /// Plays a clip once, over whatever else this source plays.
    void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1.0f);
    /// One-shots too.
    void Stop();
    /// One-shots count.
    bool IsPlaying() const { return !m_playing.empty(); }

    Asset<AudioClip> Clip;
    Asset<AudioMixerGroup> Group;
    bool Loop = false;
    bool PlayOnEnable = false;
    float Volume = 1.0f;        ///< Linear, 0..1.
    float Pitch = 1.0f;         ///< Speed of playback.
    float SpatialBlend = 0.0f;  ///< 0: heard alike from anywhere. 1: heard from where the object is.
    float MinDistance = 4.0f;   ///< Metres. Beyond it the volume halves as the distance doubles...
    float MaxDistance = 250.0f; ///< ...and dies away altogether here.

private:
    friend class AudioOutput;

    struct Playback {
        std::shared_ptr<const Wave> Sound;
        bool IsOneShot = false;
        float VolumeScale = 1.0f;
        double Position = 0.0;        ///< Seconds into the wave.
        std::optional<VoiceId> Voice; ///< Asked for at the first update, when the caller has set the volume.
        VoiceMix Sent;
    };

    void Begin(const Asset<AudioClip>& clip, bool isOneShot, float volumeScale);
    void StopWhere(std::predicate<const Playback&> auto shouldStop);
    void Update(AudioDevice& device, const Transform* listener, float realSeconds);
    VoiceMix HeardFrom(const Transform* listener) const;

    std::vector<Playback> m_playing;
};

} // namespace Platform

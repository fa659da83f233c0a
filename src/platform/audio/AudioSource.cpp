#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"

namespace Platform {

namespace {

constexpr float LowestPitch = 0.05f;
constexpr float HighestPitch = 8.0f;
/// The sounds that a source is made ready to play at once: its clip and a few one-shots over it.
constexpr size_t UsualPlaybacks = 4;

/// Unlike a clamp, this also keeps NaN from reaching the device.
float Limited(float value, float min, float max) {
    return std::fmin(std::fmax(value, min), max);
}

} // namespace

REFLECT(AudioListener, Component) {}

REFLECT(AudioSource, Component) {
    FIELD(Clip);
    FIELD(Group);
    FIELD(Loop);
    FIELD(PlayOnEnable);
    FIELD(Volume);
    FIELD(Pitch);
    FIELD(SpatialBlend);
    FIELD(MinDistance);
    FIELD(MaxDistance);
    METHOD(Play);
    METHOD(Stop);
}

void AudioListener::OnEnable() {
    Runtime::Use<AudioOutput>().m_listeners.Add(*this);
}

void AudioListener::OnDisable() {
    Runtime::Use<AudioOutput>().m_listeners.Remove(*this);
}

// Room for the usual sounds up front, so that starting one in a race allocates nothing.
void AudioSource::OnEnable() {
    m_playing.reserve(UsualPlaybacks);
    Runtime::Use<AudioOutput>().m_sources.Add(*this);
    if (PlayOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    Runtime::Use<AudioOutput>().m_sources.Remove(*this);
}

void AudioSource::StopWhere(std::predicate<const Playback&> auto shouldStop) {
    for (const Playback& playback : m_playing)
        if (playback.Voice && shouldStop(playback))
            Runtime::Use<AudioOutput>().Device().Stop(*playback.Voice);
    std::erase_if(m_playing, shouldStop);
}

void AudioSource::Play() {
    StopWhere([](const Playback& playback) { return !playback.IsOneShot; });
    Begin(Clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip, float volumeScale) {
    Begin(clip, true, volumeScale);
}

void AudioSource::Stop() {
    StopWhere([](const Playback&) { return true; });
}

void AudioSource::Begin(const Asset<AudioClip>& clip, bool isOneShot, float volumeScale) {
    if (clip && clip->Seconds() > 0.0f && IsActiveAndEnabled())
        m_playing.push_back({.Sound = clip->Sound(), .IsOneShot = isOneShot, .VolumeScale = volumeScale});
}

void AudioSource::Update(AudioDevice& device, const Transform* listener, float realSeconds) {
    if (m_playing.empty())
        return;
    // Unheard, a sound still runs at its pitch: its clock is the game's, whatever the device.
    const VoiceMix heard = device.IsHeard()
                               ? HeardFrom(listener)
                               : VoiceMix{.Gain = 0.0f, .Pitch = Limited(Pitch, LowestPitch, HighestPitch)};
    for (Playback& playback : m_playing) {
        VoiceMix mix = heard;
        mix.Gain = Limited(mix.Gain * playback.VolumeScale, 0.0f, 1.0f);
        mix.Loop = Loop && !playback.IsOneShot;
        if (!playback.Voice) {
            playback.Voice = device.Start(playback.Sound, mix);
        } else {
            playback.Position += realSeconds * playback.Sent.Pitch;
            if (mix != playback.Sent)
                device.Adjust(*playback.Voice, mix);
        }
        if (mix.Loop)
            playback.Position = std::fmod(playback.Position, playback.Sound->Seconds());
        playback.Sent = mix;
    }
    std::erase_if(m_playing, [&](const Playback& playback) {
        const bool hasEnded = playback.Position >= playback.Sound->Seconds();
        if (hasEnded)
            device.Release(*playback.Voice);
        return hasEnded;
    });
}

VoiceMix AudioSource::HeardFrom(const Transform* listener) const {
    float carry = 0.0f;
    float side = 0.0f;
    if (listener && SpatialBlend > 0.0f) {
        const Vec3 offset = GetTransform().Position() - listener->Position();
        // Measured from no nearer than MinDistance, so that a source at the listener's side does not jump from ear to
        // ear.
        const float distance = std::fmax(Math::Length(offset), std::fmax(MinDistance, Math::TinyLength));
        carry = MinDistance / distance * (1.0f - Math::InverseLerp(MinDistance, MaxDistance, distance));
        side = Math::Dot(offset, listener->Right()) / distance;
    }
    return {.Gain = Math::Clamp01(Volume) * (Group ? Group->Gain() : 1.0f) * Math::Lerp(1.0f, carry, SpatialBlend),
            .Pitch = Limited(Pitch, LowestPitch, HighestPitch),
            .Pan = Limited(side * SpatialBlend, -1.0f, 1.0f)};
}

} // namespace Platform

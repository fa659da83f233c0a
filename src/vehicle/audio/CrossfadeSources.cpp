/*
 * Fades between two audio sources by letting them swap roles. CrossFade starts RunCrossFade, which
 * waits out the delay, starts the new clip silently on the idle source and runs one Fade on each
 * of the two. firstSourceActive, flipped as the fades begin, tells which source holds the current
 * clip.
 */
#include "vehicle/audio/CrossfadeSources.h"

namespace Orvo::VKZ {

REFLECT(CrossfadeSources, Component) {}

void CrossfadeSources::OnEnable() {
    const std::vector<Ref<AudioSource>> own = Owner().GetComponents<AudioSource>();
    source0 = own.size() > 0 ? own[0] : Owner().AddComponent<AudioSource>();
    source1 = own.size() > 1 ? own[1] : Owner().AddComponent<AudioSource>();
}

void CrossfadeSources::OnDisable() {
    StopAllSteps();
}

void CrossfadeSources::CrossFade(Asset<AudioClip> clipToPlay, float maxVolume, float fadingTime, float delay) {
    StartStep(RunCrossFade(std::move(clipToPlay), maxVolume, fadingTime, delay));
}

bool CrossfadeSources::IsPlaying() const {
    return source0 && source1 && (source0->IsPlaying() || source1->IsPlaying());
}

bool CrossfadeSources::IsPlayingClip(const Asset<AudioClip>& clip) const {
    return IsPlaying() && Active().Clip == clip;
}

Step<> CrossfadeSources::RunCrossFade(Asset<AudioClip> clipToPlay, float maxVolume, float fadingTime, float delay) {
    if (delay > 0.0f)
        co_await WaitSeconds(delay);
    // The roles are read after the delay, so they are those of the moment the fade begins and not
    // of the call.
    const Ref<AudioSource> outgoing = firstSourceActive ? source0 : source1;
    const Ref<AudioSource> incoming = firstSourceActive ? source1 : source0;
    incoming->Clip = std::move(clipToPlay);
    incoming->Volume = 0.0f;
    incoming->Play();

    // Both old fades must end first: the last fade in may still be raising the source that now
    // goes out, and would overwrite the new fade's volume.
    currentRoutine.Stop();
    nextRoutine.Stop();
    // The outgoing source plays on, silent, until its clip is replaced.
    currentRoutine = StartStep(Fade(outgoing, outgoing->Volume, 0.0f, fadingTime));
    nextRoutine = StartStep(Fade(incoming, 0.0f, maxVolume, fadingTime));
    firstSourceActive = !firstSourceActive;
}

Step<> CrossfadeSources::Fade(Ref<AudioSource> source, float start, float end, float fadingTime) {
    if (fadingTime <= 0.0f) {
        source->Volume = Math::Clamp01(end);
        co_return;
    }
    const float startTime = Time::Now();
    while (!Math::Approximately(source->Volume, end)) {
        // From 0.6 to 0 over 2 seconds, half a second in gives 0.45.
        source->Volume = Math::Clamp01(Math::Lerp(start, end, (Time::Now() - startTime) / fadingTime));
        co_await NextFrame();
    }
}

} // namespace Orvo::VKZ

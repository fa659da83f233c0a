// Two audio sources that take turns: a new clip fades in on the idle one while the active one fades out. The fades
// and their delay run on game time, so they stand still while the game is paused.
#pragma once

#include "core/Namespaces.h"
#include "platform/audio/AudioSource.h"

namespace Orvo::VKZ {

class CrossfadeSources final : public Component {
public:
    /// Takes the object's first two sources, adding what is missing.
    void OnEnable() override;
    /// Stops the fades where they are.
    void OnDisable() override;

    /// A fade that is still running when this one begins, after its delay, stops where it is. A fading time of 0 or
    /// less switches at once.
    void CrossFade(Asset<AudioClip> clipToPlay, float maxVolume, float fadingTime, float delay);

    /// Either source plays.
    bool IsPlaying() const;
    bool IsPlayingClip(const Asset<AudioClip>& clip) const;

    Ref<AudioSource> source0;
    Ref<AudioSource> source1;
    bool firstSourceActive = true; ///< source0 is the active one.

private:
    Step<> RunCrossFade(Asset<AudioClip> clipToPlay, float maxVolume, float fadingTime, float delay);
    static Step<> Fade(Ref<AudioSource> source, float start, float end, float fadingTime);
    AudioSource& Active() const { return *(firstSourceActive ? source0 : source1); }

    StepHandle currentRoutine; ///< The fade out.
    StepHandle nextRoutine;    ///< The fade in.
};

} // namespace Orvo::VKZ

// The actions through which graphs mute the game and choose its music.
#include "platform/fsm/FsmAction.h"
#include "platform/math/Random.h"
#include "vehicle/audio/AudioSystem.h"

namespace Orvo::VKZ {

/// Switches the master volume on or off, and back on leaving the state if asked.
class ToggleMasterVolumeFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        AudioSystem::Instance()->ToggleMasterVolume(Value);
        Finish();
    }

    void OnExit() override {
        if (RestoreOnExit)
            AudioSystem::Instance()->ToggleMasterVolume(!Value);
    }

    bool Value = false;
    bool RestoreOnExit = false;
};

REFLECT(ToggleMasterVolumeFsmAction, FsmAction) {
    FIELD(Value);
    FIELD(RestoreOnExit);
}

/// Silences engines, tyres and impacts, and lets them be heard again on leaving the state if asked.
class MuteEnvironmentSFXFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        AudioSystem::Instance()->ToggleEnvironmentVolume(false);
        Finish();
    }

    void OnExit() override {
        if (const Ref<AudioSystem> audio = AudioSystem::Instance(); UnmuteOnExit && audio)
            audio->ToggleEnvironmentVolume(true);
    }

    bool UnmuteOnExit = false;
};

REFLECT(MuteEnvironmentSFXFsmAction, FsmAction) {
    FIELD(UnmuteOnExit);
}

/// Fades to a clip drawn from the pool, unless the soundtrack already plays it.
class PlaySoundtrackFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const Asset<AudioClip>& clip =
            AudioClipPool.at(static_cast<size_t>(Random::Range(0, static_cast<int>(AudioClipPool.size()))));
        CrossfadeSources& soundtrack = *AudioSystem::Instance()->SoundtrackSource();
        if (!soundtrack.IsPlayingClip(clip))
            soundtrack.CrossFade(clip, MaxVolume, FadingTime, Delay);
        Finish();
    }

    std::vector<Asset<AudioClip>> AudioClipPool; ///< At least one.
    float MaxVolume = 1.0f;
    float FadingTime = 0.0f; ///< Seconds.
    float Delay = 0.0f;      ///< Seconds.
};

REFLECT(PlaySoundtrackFsmAction, FsmAction) {
    FIELD(AudioClipPool);
    FIELD(MaxVolume);
    FIELD(FadingTime);
    FIELD(Delay);
}

} // namespace Orvo::VKZ

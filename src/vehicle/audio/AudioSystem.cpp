/*
 * Turns the player's volume settings into decibels on the mixer. On starting it registers for the
 * outcome of the settings load and for changes to three volumes, then applies the levels it can
 * already get. These come from the settings container when there is one and otherwise from the
 * preferences, where each change is also stored.
 */
#include "vehicle/audio/AudioSystem.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "platform/device/Preferences.h"

namespace Orvo::VKZ {

REFLECT(AudioSystem, BaseSystem<AudioSystem>) {
    FIELD(masterVolumeId);
    FIELD(musicVolumeId);
    FIELD(effectsVolumeId);
    FIELD(environmentVolumeId);
    FIELD(masterVolumeVariable);
    FIELD(musicVolumeVariable);
    FIELD(effectsVolumeVariable);
    FIELD(settingsLoadSucceededEvent);
    FIELD(settingsLoadFailedEvent);
    FIELD(masterVolumeChangedEvent);
    FIELD(musicVolumeChangedEvent);
    FIELD(effectsVolumeChangedEvent);
    FIELD(requestPauseEvent);
    FIELD(requestQuitEvent);
    FIELD(requestRestartEvent);
    FIELD(requestFinishEvent);
    FIELD(mixer);
    FIELD(soundtrackSource);
}

void AudioSystem::OnStart() {
    // A failed load leaves the defaults, which must be applied as much as loaded values.
    GameEvent::Register(settingsLoadSucceededEvent, this, &AudioSystem::OnSettingsLoadFinished);
    GameEvent::Register(settingsLoadFailedEvent, this, &AudioSystem::OnSettingsLoadFinished);
    GameEvent::Register(masterVolumeChangedEvent, this, &AudioSystem::OnMasterVolumeChanged);
    GameEvent::Register(musicVolumeChangedEvent, this, &AudioSystem::OnMusicVolumeChanged);
    GameEvent::Register(effectsVolumeChangedEvent, this, &AudioSystem::OnEffectsVolumeChanged);
    // Applied without waiting for an event, since the load may already be over; until the
    // container exists, the levels come from the preferences.
    OnSettingsLoadFinished();
}

void AudioSystem::OnDestroy() {
    BaseSystem::OnDestroy();
    // Mirrors OnStart: a registration added there needs its counterpart here, because each one
    // refers to this object.
    GameEvent::Unregister(settingsLoadSucceededEvent, this, &AudioSystem::OnSettingsLoadFinished);
    GameEvent::Unregister(settingsLoadFailedEvent, this, &AudioSystem::OnSettingsLoadFinished);
    GameEvent::Unregister(masterVolumeChangedEvent, this, &AudioSystem::OnMasterVolumeChanged);
    GameEvent::Unregister(musicVolumeChangedEvent, this, &AudioSystem::OnMusicVolumeChanged);
    GameEvent::Unregister(effectsVolumeChangedEvent, this, &AudioSystem::OnEffectsVolumeChanged);
}

float AudioSystem::LinearToDecibel(float linear) {
    // Zero has no finite logarithm, so it maps to the silence level. Otherwise 1 gives 0 dB, 0.5
    // about -6 dB and 0.1 gives -20 dB. The input must not be negative.
    return linear == 0.0f ? AudioMixerGroup::SilenceDecibels : 20.0f * std::log10(linear);
}

Ref<SettingsData> AudioSystem::Settings() {
    // An empty result is not kept, so each call looks again until the container exists.
    if (!settings)
        settings = PlayerDataSystem::GetContainer<SettingsData>();
    return settings;
}

float AudioSystem::SafeGetVolume(const Asset<FloatSettingsVariable>& variable) {
    if (const Ref<SettingsData> loaded = Settings())
        return loaded->GetValue<float>(variable->Id());
    // The settings are keyed by the variable's id but the preferences by its asset name, so
    // renaming the asset loses the stored value. With nothing stored, the volume is full.
    return Preferences::GetFloat(variable->AssetName(), 1.0f);
}

void AudioSystem::ToggleMasterVolume(bool value) {
    // Muting leaves the setting alone, so switching back on works out the level afresh and takes
    // in a change made meanwhile.
    mixer->SetDecibels(masterVolumeId,
                       value ? LinearToDecibel(SafeGetVolume(masterVolumeVariable)) : AudioMixerGroup::SilenceDecibels);
}

void AudioSystem::ToggleEnvironmentVolume(bool value) {
    // No setting stands behind this volume, so on means 0 dB, with no attenuation.
    mixer->SetDecibels(environmentVolumeId, value ? 0.0f : AudioMixerGroup::SilenceDecibels);
}

void AudioSystem::OnSettingsLoadFinished() {
    ApplyVolume(masterVolumeVariable, masterVolumeId);
    ApplyVolume(musicVolumeVariable, musicVolumeId);
    ApplyVolume(effectsVolumeVariable, effectsVolumeId);
}

void AudioSystem::OnVolumeChanged(const Asset<FloatSettingsVariable>& variable, const std::string& parameter) {
    // Needs the settings container, with no fallback as in SafeGetVolume.
    const float volume = Settings()->GetValue<float>(variable->Id());
    Preferences::SetFloat(variable->AssetName(), volume);
    mixer->SetDecibels(parameter, LinearToDecibel(volume));
}

void AudioSystem::ApplyVolume(const Asset<FloatSettingsVariable>& variable, const std::string& parameter) {
    // Unlike OnVolumeChanged, this writes nothing to the preferences, so a fallback value is not
    // stored as if the player had chosen it.
    mixer->SetDecibels(parameter, LinearToDecibel(SafeGetVolume(variable)));
}

} // namespace Orvo::VKZ

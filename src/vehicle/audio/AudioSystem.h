// The game's sound as a whole: the player's three volumes on the mixer, the mutes that the graphs ask for, and the
// soundtrack. Each volume is also kept in the stored preferences, so that the next run starts at the right level
// before the settings have loaded. Volumes are linear, 0 to 1; the mixer's parameters are in decibels.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/playerdata/DataController.h"
#include "core/settings/SettingsData.h"
#include "platform/audio/AudioMixer.h"
#include "vehicle/audio/CrossfadeSources.h"

namespace Orvo::VKZ {

class AudioSystem final : public BaseSystem<AudioSystem> {
public:
    void OnStart() override;
    void OnDestroy() override;

    /// -144, the mixer's silence, for exactly 0.
    static float LinearToDecibel(float linear);
    /// The setting once the settings are loaded, and until then the stored preference, or 1.
    float SafeGetVolume(const Asset<FloatSettingsVariable>& variable);
    /// On: the master volume of the settings. Off: silence.
    void ToggleMasterVolume(bool value);
    /// On: full. Off: silence. The environment has no setting of its own.
    void ToggleEnvironmentVolume(bool value);

    Ref<CrossfadeSources> SoundtrackSource() const { return soundtrackSource; }
    /// None while the settings are not loaded.
    Ref<SettingsData> Settings();

    // The names of the mixer's parameters.
    std::string masterVolumeId;
    std::string musicVolumeId;
    std::string effectsVolumeId;
    std::string environmentVolumeId;
    Asset<FloatSettingsVariable> masterVolumeVariable;
    Asset<FloatSettingsVariable> musicVolumeVariable;
    Asset<FloatSettingsVariable> effectsVolumeVariable;
    Asset<DataControllerEvent> settingsLoadSucceededEvent;
    Asset<DataControllerEvent> settingsLoadFailedEvent;
    Asset<SettingChangedEvent> masterVolumeChangedEvent;
    Asset<SettingChangedEvent> musicVolumeChangedEvent;
    Asset<SettingChangedEvent> effectsVolumeChangedEvent;
    // Not used by the system itself.
    Asset<GameEvent> requestPauseEvent;
    Asset<GameEvent> requestQuitEvent;
    Asset<GameEvent> requestRestartEvent;
    Asset<GameEvent> requestFinishEvent;
    Asset<AudioMixer> mixer;
    Ref<CrossfadeSources> soundtrackSource;

private:
    void OnSettingsLoadFinished();
    void OnMasterVolumeChanged() { OnVolumeChanged(masterVolumeVariable, masterVolumeId); }
    void OnMusicVolumeChanged() { OnVolumeChanged(musicVolumeVariable, musicVolumeId); }
    void OnEffectsVolumeChanged() { OnVolumeChanged(effectsVolumeVariable, effectsVolumeId); }
    void OnVolumeChanged(const Asset<FloatSettingsVariable>& variable, const std::string& parameter);
    void ApplyVolume(const Asset<FloatSettingsVariable>& variable, const std::string& parameter);

    Ref<SettingsData> settings;
};

} // namespace Orvo::VKZ

// The device's vibration. Whoever wants the pad to shake asks for an intensity (the amplitude, 0 to 1) and a frequency
// (emissions per ideal frame of 1/30 s: 1 emits at most every 1/30 s, 0.1 every 1/3 s), for a time or for this frame
// alone. Once a frame the strongest request is played as one short "emphasis" pulse, as often as its frequency
// allows. The system follows the player's haptics setting and pauses while the window is out of focus.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/settings/SettingsData.h"

namespace Orvo::Velmora::Haptics {

class HapticsSystem final : public BaseSystem<HapticsSystem> {
public:
    static constexpr float hps = 30.0f; ///< The ideal frames per second, by which the frequency counts.

    enum class EState { None = 0, NotPaused = 1, Paused = 2 };

    struct ActiveHaptic {
        float intensity = 0.0f;
        float frequency = 0.0f;
        float timeLeft = 0.0f; ///< Seconds of game time.
    };

    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    void OnFocusChanged(bool focused) override { SetPaused(!focused); }

    /// For some seconds. One of 0 counts in one frame.
    void Vibration(float duration, float intensity, float frequency);
    /// For this frame; the strongest of the timed requests may still win.
    void Vibration(float intensity, float frequency);
    /// Announces a change with the pause events.
    void SetPaused(bool paused);
    void OnHapticsToggle();

    /// None while the settings are not loaded.
    static Ref<SettingsData> Settings();

    Asset<BoolSettingsVariable> hapticsSetting;
    Asset<SettingChangedEvent> hapticsToggleEvent;
    Asset<GameEvent> hapticsEnterPauseEvent;
    Asset<GameEvent> hapticsExitPauseEvent;
    Asset<GameEvent> settingsReadyEvent;
    bool HapticsEnabled = true;
    EState State = EState::None;

private:
    struct Request {
        float intensity = 0.0f;
        float frequency = 0.0f;
    };

    /// Picks the strongest timed request, and ages them all by the frame.
    void CollectTimedRequests();
    void Emit();

    std::vector<ActiveHaptic> activeHaptics;
    Request currentHaptic;
    float lastHapticTime = 0.0f;
    float elapsedIdealFrames = 0.0f; ///< Since the last emission.
};

} // namespace Orvo::Velmora::Haptics

/*
 * Gathers vibration requests during the frame and plays at most one pulse in the late frame. Timed
 * requests wait in activeHaptics, while a request for this frame goes straight into currentHaptic.
 * OnLateFrame lets the timed ones compete with it, hands the winner to Emit and clears it. Losing
 * focus does not stop this loop: it only raises the pause events, to which the senders react.
 */
#include "vehicle/haptics/HapticsSystem.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "platform/input/Input.h"

namespace Orvo::Velmora::Haptics {

namespace {

/// The pulse is always of the middle frequency: the request's frequency sets how often it comes.
constexpr float EmphasisFrequency = 0.5f;
/// Room for the requests of a busy moment, so that asking does not allocate.
constexpr size_t TypicalRequests = 16;

} // namespace

REFLECT(HapticsSystem, BaseSystem<HapticsSystem>) {
    FIELD(hapticsSetting);
    FIELD(hapticsToggleEvent);
    FIELD(hapticsEnterPauseEvent);
    FIELD(hapticsExitPauseEvent);
    FIELD(settingsReadyEvent);
    FIELD(HapticsEnabled);
}

void HapticsSystem::OnAwake() {
    activeHaptics.reserve(TypicalRequests);
}

void HapticsSystem::OnStart() {
    // Without the toggle event neither event is registered, and HapticsEnabled keeps the value it
    // was loaded with.
    if (!hapticsToggleEvent)
        return;
    hapticsToggleEvent->Register(this, &HapticsSystem::OnHapticsToggle);
    lastHapticTime = Time::Now();
    // The same handler reads the stored setting once the settings are ready, without waiting for
    // the player to toggle it.
    GameEvent::Register(settingsReadyEvent, this, &HapticsSystem::OnHapticsToggle);
}

void HapticsSystem::OnDestroy() {
    BaseSystem::OnDestroy();
    GameEvent::Unregister(hapticsToggleEvent, this, &HapticsSystem::OnHapticsToggle);
    GameEvent::Unregister(settingsReadyEvent, this, &HapticsSystem::OnHapticsToggle);
}

Ref<SettingsData> HapticsSystem::Settings() {
    return PlayerDataSystem::GetContainer<SettingsData>();
}

void HapticsSystem::Vibration(float duration, float intensity, float frequency) {
    activeHaptics.push_back({.intensity = intensity, .frequency = frequency, .timeLeft = duration});
}

void HapticsSystem::Vibration(float intensity, float frequency) {
    // Replaces an earlier request of the same frame, even a stronger one: the last caller wins.
    currentHaptic = {intensity, frequency};
}

void HapticsSystem::SetPaused(bool paused) {
    const EState state = paused ? EState::Paused : EState::NotPaused;
    // State starts as None, so the first call raises an event whichever way it goes.
    if (state == State)
        return;
    State = state;
    GameEvent::RaiseIfSet(paused ? hapticsEnterPauseEvent : hapticsExitPauseEvent);
}

void HapticsSystem::OnHapticsToggle() {
    HapticsEnabled = Settings()->GetValue(hapticsSetting);
}

void HapticsSystem::OnLateFrame() {
    if (!HapticsEnabled)
        return; // Requests wait, unaged, until haptics are on again.
    CollectTimedRequests();
    // Also keeps a zero frequency away from the division in Emit.
    if (Math::Approximately(currentHaptic.intensity, 0.0f) || Math::Approximately(currentHaptic.frequency, 0.0f))
        return;
    Emit();
    // A sender of untimed requests must therefore ask again every frame.
    currentHaptic = {};
}

void HapticsSystem::CollectTimedRequests() {
    for (ActiveHaptic& request : activeHaptics) {
        if (request.intensity > currentHaptic.intensity ||
            (request.intensity == currentHaptic.intensity && request.frequency > currentHaptic.frequency))
            currentHaptic = {request.intensity, request.frequency};
        // Ageing follows the comparison, so a request counts before it can expire. A duration of
        // 0.05 at frames of 0.02 leaves 0.03, 0.01 and -0.01, and so counts in three frames.
        request.timeLeft -= Time::Delta();
    }
    std::erase_if(activeHaptics, [](const ActiveHaptic& request) { return request.timeLeft <= 0.0f; });
}

void HapticsSystem::Emit() {
    elapsedIdealFrames = (Time::Now() - lastHapticTime) * hps;
    // A frequency of 0.5 needs more than 2 ideal frames, about 0.067 s, since the last pulse.
    // Until then nothing plays and lastHapticTime stays, so the wait goes on.
    if (currentHaptic.intensity > 0.0f && elapsedIdealFrames > 1.0f / currentHaptic.frequency) {
        lastHapticTime = Time::Now();
        Input::PlayHaptic(currentHaptic.intensity, EmphasisFrequency);
    }
}

} // namespace Orvo::Velmora::Haptics

/*
 * Polls the conditions each frame while enabled, and has the vehicle's repositioner act on the
 * first one that holds. The enabling event and every reposition start the cool-down, which holds
 * back both the polling and direct calls to Reposition.
 */
#include "race/track/respawn/VehicleRepositionController.h"

#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::Velmora {

REFLECT(VehicleRepositionController, Component) {
    FIELD(vehicle);
    FIELD_AS("conditions", ConditionsRoot);
    FIELD(cooldownTime);
    FIELD(enablingEvents);
    FIELD(disablingEvents);
    METHOD(Reposition);
}

void VehicleRepositionController::OnWake() {
    conditions.SetRootGameObject(ConditionsRoot);
    // The handlers stay registered from waking to destruction, not just while enabled: the
    // enabling event has to reach a disabled component.
    GameEvent::Register(enablingEvents, this, &VehicleRepositionController::EnablingEventRaised);
    GameEvent::Register(disablingEvents, this, &VehicleRepositionController::DisablingEventRaised);
    SetEnabled(false);
}

void VehicleRepositionController::OnDestroy() {
    GameEvent::Unregister(enablingEvents, this, &VehicleRepositionController::EnablingEventRaised);
    GameEvent::Unregister(disablingEvents, this, &VehicleRepositionController::DisablingEventRaised);
}

void VehicleRepositionController::OnFrame() {
    // The cool-down is tested first, so no condition is evaluated while it runs.
    if (IsRepositionAvailable() && IsAnyConditionVerified())
        Reposition();
}

bool VehicleRepositionController::IsAnyConditionVerified() const {
    const auto& all = conditions.Components();
    // Goes from the last condition to the first and stops at the first that holds. Empty entries
    // and disabled conditions are passed over.
    return vehicle && std::any_of(all.rbegin(), all.rend(), [&](const auto& condition) {
               return condition && condition->IsEnabled() && condition->IsVerified(vehicle);
           });
}

void VehicleRepositionController::Reposition() {
    // Tested again because calls can come from outside OnFrame, for one through reflection.
    if (!IsRepositionAvailable() || !vehicle)
        return;
    if (const Ref<SplineRepositioner> repositioner = vehicle->GetSplineRepositioner()) {
        StartCooldown();
        repositioner->Reposition(ESplineSide::eNearest, 0.0f);
    }
}

void VehicleRepositionController::EnablingEventRaised() {
    SetEnabled(true);
    StartCooldown();
}

void VehicleRepositionController::StartCooldown() {
    // Restarting counts the full time anew: with 5 seconds, a restart after 3 ends the cool-down
    // at 8.
    m_cooldown.Stop();
    m_cooldown = StartStep([seconds = cooldownTime]() -> Step<> { co_await WaitSeconds(seconds); });
}

} // namespace Orvo::Velmora

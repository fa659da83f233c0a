/*
 * Runs two families of driving aids on one pattern: on waking, a controller collects the aids that
 * sit on HelpersRoot, and its own enabling and disabling then drive them. Explicit aids are
 * switched on and off together with their object, while implicit aids are asked on each fixed step
 * whether they apply. A controller without a root disables itself and keeps an empty list.
 */
#include "vehicle/aids/DrivingHelpControllers.h"

#include "core/playerdata/PlayerDataSystem.h"

namespace Orvo::Velmora {

REFLECT(BaseExplicitDrivingHelpBehaviour, Component) {
    FIELD(m_SettingChangedEvent);
}

REFLECT(ExplicitDrivingHelpController, Component) {
    FIELD(Vehicle);
    FIELD(HelpersRoot);
}

REFLECT(BaseImplicitDrivingHelpBehaviour, Component) {
    FIELD(InputConfigurations);
    FIELD(AvailableForTouchInputType);
    FIELD(m_OnControlSettingChangedEvent);
}

REFLECT(ImplicitDrivingHelpController, Component) {
    FIELD(Vehicle);
    FIELD(HelpersRoot);
}

void BaseExplicitDrivingHelpBehaviour::Initialize(Ref<Vehicle> vehicle) {
    // An aid that overrides this must still call it, or it has neither vehicle nor settings.
    m_Vehicle = vehicle;
    settings = PlayerDataSystem::GetContainer<SettingsData>();
}

void ExplicitDrivingHelpController::OnWake() {
    if (HelpersRoot)
        mHelpers = HelpersRoot->GetComponents<BaseExplicitDrivingHelpBehaviour>();
    else
        SetEnabled(false);
}

void ExplicitDrivingHelpController::OnEnable() {
    for (const auto& helper : mHelpers) {
        helper->Owner().SetActive(true);
        helper->SetEnabled(true);
        helper->Initialize(Vehicle);
    }
}

void ExplicitDrivingHelpController::OnDisable() {
    for (const auto& helper : mHelpers) {
        // Skips an aid that no longer exists by the time the controller is disabled.
        if (!helper)
            continue;
        // Uninitialize comes last, so it must work on a disabled aid whose object is already
        // inactive.
        helper->Owner().SetActive(false);
        helper->SetEnabled(false);
        helper->Uninitialize();
    }
}

void ExplicitDrivingHelpController::Initialize() {
    for (const auto& helper : mHelpers)
        helper->Initialize(Vehicle);
}

void ExplicitDrivingHelpController::Uninitialize() {
    for (const auto& helper : mHelpers)
        helper->Uninitialize();
}

void BaseImplicitDrivingHelpBehaviour::Initialize(Ref<Vehicle> vehicle) {
    mVehicle = vehicle;
    m_OnControlSettingChangedEvent->Register(this, &BaseImplicitDrivingHelpBehaviour::OnControlSettingChanged);
}

void BaseImplicitDrivingHelpBehaviour::OnDestroy() {
    // The listener added in Initialize stays until here; disabling the controller only removes the
    // help.
    GameEvent::Unregister(m_OnControlSettingChangedEvent, this,
                          &BaseImplicitDrivingHelpBehaviour::OnControlSettingChanged);
}

void ImplicitDrivingHelpController::OnWake() {
    if (HelpersRoot)
        mHelpers = HelpersRoot->GetComponents<BaseImplicitDrivingHelpBehaviour>();
    else
        SetEnabled(false);
}

void ImplicitDrivingHelpController::OnEnable() {
    for (const auto& helper : mHelpers)
        helper->Initialize(Vehicle);
}

void ImplicitDrivingHelpController::OnFixedStep() {
    for (const auto& helper : mHelpers) {
        // IsApplicable is not virtual and returns false, so each step takes the RemoveHelp branch.
        // RemoveHelp must therefore bear being called repeatedly, and without an ApplyHelp before
        // it.
        if (helper->IsApplicable())
            helper->ApplyHelp();
        else
            helper->RemoveHelp();
    }
}

void ImplicitDrivingHelpController::OnDisable() {
    for (const auto& helper : mHelpers)
        if (helper)
            helper->RemoveHelp();
}

} // namespace Orvo::Velmora

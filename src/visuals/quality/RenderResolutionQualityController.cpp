/*
 * Applies a level's resolution settings to the listed camera targets. SetQuality sets the filter
 * and then either fixes the scale or goes through ApplyDynamic, which configures the scaler and
 * switches it on. From then on the scaler's updates arrive through HandleDynamicResolutionUpdate
 * and end in SetResolution, as the fixed scale does. OnWake makes that subscription and OnDestroy
 * takes it back.
 */
#include "visuals/quality/RenderResolutionQualityController.h"

#include "visuals/quality/FPSQualityController.h"

namespace Orvo::Velmora {

REFLECT(RenderResolutionQualityController, QualityController) {
    FIELD(m_CameraRenderTargetData);
    FIELD(DynamicResolutionScaler);
}

void RenderResolutionQualityController::OnWake() {
    if (DynamicResolutionScaler) {
        // The scaler stays off until a level asks for it, so it does not steer the targets with
        // settings that no level has given.
        SetDynamicResolutionScalerEnabled(false);
        RegisterToDynamicResolutionScaler(true);
    }
}

void RenderResolutionQualityController::OnDestroy() {
    QualityController::OnDestroy();
    RegisterToDynamicResolutionScaler(false);
}

void RenderResolutionQualityController::SetQuality(const DBQualitySettings& level) {
    const Ref<QualitySystem> system = QualitySystem::Instance();
    const RenderResolutionSettings& settings =
        system && system->OverrideActive ? system->OverrideResolutionScaleSettings : level.ResolutionSettings;
    // Each target hears of the filter, changed or not.
    for (const Ref<CameraRenderTargetData>& target : m_CameraRenderTargetData)
        target->SetFilterMode(settings.Filtering);
    // Switched off for both modes. In fixed mode a later update would overwrite the scale; in
    // dynamic mode the scaler is set up while idle, and ApplyDynamic switches it on again.
    SetDynamicResolutionScalerEnabled(false);
    if (settings.Mode == RenderResolutionSettings::ResolutionMode::Fixed)
        SetResolution(settings.FixedResolutionScale);
    else
        ApplyDynamic(settings);
}

void RenderResolutionQualityController::ApplyDynamic(const RenderResolutionSettings& settings) {
    if (!DynamicResolutionScaler) {
        Log::Error("Can't use Dynamic Resolution Scale cause is null!");
        return;
    }
    DynamicResolutionScaler->SetSettings(settings.DynamicResolutionSettings);
    if (settings.UseFPSSettingsAsDynamicResolutionScalerTargetFPS) {
        // The frame rate as that controller has it now: from the previous level, if it hears of this one later.
        if (const Ref<FPSQualityController> rate = GetQualityController<FPSQualityController>())
            DynamicResolutionScaler->SetTargetFPS(rate->GetFPS());
        else
            Log::Warning("{}: no frame-rate controller gives the dynamic resolution its target; it keeps {}",
                         Describe(), DynamicResolutionScaler->GetSettings().TargetFPS);
    }
    // The targets take the scaler's present scale at once instead of waiting for its next update.
    // Enabling comes last, when the settings and the target rate are in place.
    SetResolution(DynamicResolutionScaler->GetResolutionScale());
    SetDynamicResolutionScalerEnabled(true);
}

void RenderResolutionQualityController::SetResolution(float inResolutionScale) {
    for (const Ref<CameraRenderTargetData>& target : m_CameraRenderTargetData)
        target->SetResolution(inResolutionScale);
}

void RenderResolutionQualityController::SetDynamicResolutionScalerEnabled(bool inEnabled) {
    if (DynamicResolutionScaler)
        DynamicResolutionScaler->SetEnabled(inEnabled);
}

// Add and Remove must name the same object and method, or the handler would stay behind after
// OnDestroy.
void RenderResolutionQualityController::RegisterToDynamicResolutionScaler(bool inEnabled) {
    if (!DynamicResolutionScaler)
        return;
    if (inEnabled)
        DynamicResolutionScaler->OnResolutionScaleUpdate.Add(
            this, &RenderResolutionQualityController::HandleDynamicResolutionUpdate);
    else
        DynamicResolutionScaler->OnResolutionScaleUpdate.Remove(
            this, &RenderResolutionQualityController::HandleDynamicResolutionUpdate);
}

} // namespace Orvo::Velmora

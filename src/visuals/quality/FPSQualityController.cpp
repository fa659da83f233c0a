/*
 * Picks the frame rate from the debug override or from the level, then records it and hands it to
 * the application.
 */
#include "visuals/quality/FPSQualityController.h"

#include "platform/device/Application.h"
#include "platform/scene/Scene.h"

namespace Orvo::Velmora {

REFLECT(FPSQualityController, QualityController) {}

void FPSQualityController::SetQuality(const DBQualitySettings& level) {
    const Ref<QualitySystem> system = QualitySystem::Instance();
    // A negative override counts as set, so it replaces the level's rate too.
    if (system && system->OverrideActive && system->FPSOverride != 0)
        SetFPS(system->FPSOverride);
    else
        SetFPS(level.FPSSettings.GetFPS(Scenes::Active().Name()));
}

void FPSQualityController::SetFPS(int fps) {
    FPS = fps;
    Application::SetTargetFrameRate(fps);
}

} // namespace Orvo::Velmora

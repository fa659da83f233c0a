/*
 * Drives the race's debug panel: it shows the bike's speed and switches physics rate, time scale,
 * gyroscope, AI control and post-processing passes. OnWake finds the local player and bike that
 * the other methods rely on. The first frame fills in the check marks and later frames refresh
 * only the speed, while opening the panel fills in everything again. Check marks are set from the
 * state read back after a change, not from the click.
 */
#include "game/devtools/RaceDebugViewController.h"

#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"
#include "core/gamemode/GameState.h"
#include "core/math/MathUtils.h"
#include "core/travel/SceneSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/text/Label.h"
#include "race/session/cast/RacePlayerController.h"
#include "render/camera/views/PlayerCameraController.h"
#include "render/postprocess/PostProcessCameraData.h"
#include "ui/views/HUD.h"
#include "vehicle/VKZBike.h"

#include <array>

namespace Orvo::VKZ {
namespace {

/// Writes the text without allocating: a label that has held one as long takes it as it stands.
template<class... Args>
void Show(UI::Label& label, fmt::format_string<Args...> pattern, Args&&... args) {
    std::array<char, 32> buffer;
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), pattern, std::forward<Args>(args)...);
    // format_to_n returns the length of the untruncated text, so it is capped at the 32 characters
    // that were really written.
    label.SetText({buffer.data(), std::min(written.size, buffer.size())});
}

} // namespace

REFLECT(RaceDebugViewController, ViewController) {
    FIELD(VirtualControllID);
    FIELD(DebugViewRoot);
    FIELD(PhysFPSSlider);
    FIELD(TimescaleSlider);
    FIELD(PhysFPSText);
    FIELD(TimeScaleText);
    FIELD(VehicleSpeedText);
    FIELD(m_GyroEnabledCheckBox);
    FIELD(colorGradingCheckBox);
    FIELD(motionBlurCheckBox);
    FIELD(fxaaCheckBox);
    FIELD(hudVC);
    METHOD(ToggleDebugView);
    METHOD(SetPhysTimeStep);
    METHOD(SetTimescale);
    METHOD(ToggleGyroControlled);
    METHOD(ToggleAIControlled);
    METHOD(ToggleAIInputDebug);
    METHOD(ToggleColorGrading);
    METHOD(ToggleMotionBlur);
    METHOD(ToggleFXAA);
    METHOD(ToggleAiTimesCheat);
}

void RaceDebugViewController::OnWake() {
    LocalHumanPlayerController = RacePlayerController::LocalHuman();
    // The cast gives none if the vehicle is not a VKZBike.
    BikeReference = LocalHumanPlayerController ? LocalHumanPlayerController->GetVehicle().As<VKZBike>() : nullptr;
}

void RaceDebugViewController::OnFrame() {
    if (!mInited)
        InitView();
    else
        UpdateValues();
}

void RaceDebugViewController::InitView() {
    mInited = true;
    m_GyroEnabledCheckBox->SetEnabled(Input::IsGyroscopeEnabled());
    // Without a camera or its post-processing data, the three pass marks stay as they are.
    if (const Ref<PostProcessCameraData> data = FindPostProcessCameraData()) {
        colorGradingCheckBox->SetEnabled(HasAll(data->EnabledPasses, PostProcessPassType::ColorGrading));
        motionBlurCheckBox->SetEnabled(HasAll(data->EnabledPasses, PostProcessPassType::MotionBlur));
        fxaaCheckBox->SetEnabled(HasAll(data->EnabledPasses, PostProcessPassType::FXAA));
    }
    UpdateValues();
}

void RaceDebugViewController::UpdateValues() {
    if (DebugViewRoot->IsActive())
        Show(*VehicleSpeedText, "{:.2f}", BikeReference->GetVehicleDataProvider()->GetSpeed() * MathUtils::MS_TO_KMH);
}

void RaceDebugViewController::ToggleDebugView() {
    const Ref<GameState> state = SceneSystem::Instance()->CurrentGameState;
    // Outside the Race state the call does nothing, so the panel can then be neither opened nor
    // closed here.
    if (!state || state->State() != "Race")
        return;
    if (!DebugViewRoot) {
        Log::Error("RaceDebugViewController has no DebugViewRoot reference!");
        return;
    }
    const bool open = !DebugViewRoot->IsActiveSelf();
    DebugViewRoot->SetActive(open);
    // The gyroscope and the passes may have changed while the panel was closed, so the marks are
    // read afresh.
    if (open)
        InitView();
    // The virtual controls are hidden while the panel is open and come back when it closes.
    if (Hud)
        if (const Ref<ViewController> controls = Hud->GetViewById(VirtualControllID))
            controls->Owner().SetActive(!open);
}

void RaceDebugViewController::SetPhysTimeStep(float) {
    // Maps the slider to a step in seconds: 0 gives 0.02, shown as 50.00, and 1 gives 0.01, shown
    // as 100.00. The value must stay below 2 for the step to be positive.
    const float step = PhysFPSSlider->Value * -0.01f + 0.02f;
    Time::SetFixedDelta(step);
    Show(*PhysFPSText, "{:.2f}", 1.0f / step);
}

void RaceDebugViewController::SetTimescale(float timeScale) {
    Time::SetScale(TimescaleSlider->Value);
    Show(*TimeScaleText, "{}", timeScale);
}

void RaceDebugViewController::ToggleGyroControlled() {
    Input::SetGyroscopeEnabled(!Input::IsGyroscopeEnabled());
    // Asks Input again, so the mark shows the state that it reports.
    m_GyroEnabledCheckBox->SetEnabled(Input::IsGyroscopeEnabled());
}

void RaceDebugViewController::ToggleAIControlled() {
    LocalHumanPlayerController->DebugToggleAIControlled();
}

void RaceDebugViewController::ToggleAIInputDebug() {
    // If the player, the bike or the filter is missing, the toggle quietly does nothing.
    const Ref<Vehicle> bike = LocalHumanPlayerController ? LocalHumanPlayerController->GetVehicle() : nullptr;
    if (const auto filter = bike ? bike->GetComponentInChildren<AIMotorbikeRidingStyleInputFilter>() : nullptr)
        filter->ToggleInputDebug();
}

void RaceDebugViewController::TogglePass(PostProcessPassType pass, const Ref<UI::Image>& checkMark) {
    const Ref<PostProcessCameraData> data = FindPostProcessCameraData();
    if (!data)
        return;
    // Clears the pass if it is on and adds it if it is off; the other passes keep their state.
    data->EnabledPasses = HasAll(data->EnabledPasses, pass) ? data->EnabledPasses & ~pass : data->EnabledPasses | pass;
    checkMark->SetEnabled(HasAll(data->EnabledPasses, pass));
}

Ref<PostProcessCameraData> RaceDebugViewController::FindPostProcessCameraData() {
    const Ref<PlayerCameraController> cameras = LocalHumanPlayerController->CameraController;
    const Ref<Camera> camera = cameras ? cameras->CurrentCamera() : nullptr;
    if (!camera)
        return nullptr;
    // The component is looked up only when the camera changes. A camera without one is remembered
    // too, so none is returned until another camera takes over.
    if (camera != lastCamera) {
        lastCamera = camera;
        postProcess = camera->GetComponent<PostProcessCameraData>();
    }
    return postProcess;
}

} // namespace Orvo::VKZ

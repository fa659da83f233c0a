// A developer's panel over a race: the physics rate, the time scale, the gyroscope, the AI at the player's bike and its
// overlay, the camera's post-processing and the bike's speed. Its buttons and sliders call the operations below. It
// belongs in a race scene, whose cast has a local human; no flow of the game shows it.
#pragma once

#include "render/postprocess/PostProcessPassType.h"
#include "ui/views/ViewController.h"

namespace Platform {
class Camera;
}

namespace Platform::UI {
class Image;
class Label;
class Slider;
} // namespace Platform::UI

namespace Orvo::Velmora {
class PostProcessCameraData;
class RacePlayerController;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZBike;

class RaceDebugViewController final : public ViewController {
public:
    void OnWake() override;
    void OnFrame() override;

    /// The check marks show the state as it is now; changes made elsewhere later are not followed.
    void InitView();
    void UpdateValues();
    /// Only in the game state "Race". The on-screen controls show exactly while the panel is closed.
    void ToggleDebugView();
    /// The slider's 0 gives 50 steps a second, its 1 gives 100. Both setters read their slider, not the argument.
    void SetPhysTimeStep(float sliderValue);
    void SetTimescale(float timeScale);
    void ToggleGyroControlled();
    void ToggleAIControlled();
    /// The overlay of how the AI at the player's bike rides: what it sees of the corner, and its steer and pedals.
    void ToggleAIInputDebug();
    // These three do nothing while the camera has no post-processing.
    void ToggleColorGrading() { TogglePass(PostProcessPassType::ColorGrading, colorGradingCheckBox); }
    void ToggleMotionBlur() { TogglePass(PostProcessPassType::MotionBlur, motionBlurCheckBox); }
    void ToggleFXAA() { TogglePass(PostProcessPassType::FXAA, fxaaCheckBox); }
    void ToggleAiTimesCheat() {}
    /// That of the local player's current camera, looked up again only when the camera changes; none without one.
    Ref<PostProcessCameraData> FindPostProcessCameraData();

    ObjectId VirtualControllID; ///< The on-screen controls' view.
    Ref<SceneObject> DebugViewRoot;
    Ref<UI::Slider> PhysFPSSlider;
    Ref<UI::Slider> TimescaleSlider;
    Ref<UI::Label> PhysFPSText;
    Ref<UI::Label> TimeScaleText;
    Ref<UI::Label> VehicleSpeedText; ///< km/h.
    Ref<UI::Image> m_GyroEnabledCheckBox;
    Ref<UI::Image> colorGradingCheckBox;
    Ref<UI::Image> motionBlurCheckBox;
    Ref<UI::Image> fxaaCheckBox;
    Ref<ViewController> hudVC;

    Ref<RacePlayerController> LocalHumanPlayerController;
    Ref<VKZBike> BikeReference; ///< None when the player's vehicle is of another class.
    Ref<Camera> lastCamera;
    Ref<PostProcessCameraData> postProcess;
    bool mInited = false;

private:
    void TogglePass(PostProcessPassType pass, const Ref<UI::Image>& checkMark);
};

} // namespace Orvo::VKZ

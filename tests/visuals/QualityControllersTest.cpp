/*
 * Boots the game to its menu, applies quality levels written as short texts, and checks what the
 * frame-rate, post-process and resolution controllers make of them. A level's text is loaded as an
 * asset and handed to the one QualitySystem, and the tests then read the result from the
 * application, the cameras, the render targets or the scaler. Controllers are spawned and given
 * frames to start before the first level is applied. The debug overrides are plain fields of the
 * QualitySystem, so a test sets them before the Apply that has to see them.
 */
#include "platform/device/Application.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "support/game/GameTest.h"
#include "visuals/quality/FPSQualityController.h"
#include "visuals/quality/PostProcessQualityController.h"
#include "visuals/quality/RenderResolutionQualityController.h"

namespace Orvo::VKZ {
namespace {

class QualityControllers : public GameTest {
protected:
    void SetUp() override { BootToMenu(); }

    static QualitySystem& System() { return *QualitySystem::Instance(); }
    static std::string Scene() { return Scenes::Active().Name(); }

    // The doubled braces become single ones in the text, and the counter gives the levels of one
    // test different ids: level1, level2 and so on.
    Asset<DBQualitySettings> Level(std::string_view fields) {
        return LoadText<DBQualitySettings>(
            fmt::format("{{class: DBQualitySettings, Id: level{}, {}}}", ++m_levels, fields));
    }
    void Apply(std::string_view fields) { System().ApplyQualitySetting(Level(fields)); }

private:
    int m_levels = 0;
};

TEST_F(QualityControllers, TheFrameRateIsTheFirstProfileOfTheSceneOrTheDefaultOrTheOverride) {
    const auto rate = Spawn<FPSQualityController>("FPSQualityController: {}");
    RunFrames();
    // The first profile names another scene. The second and third both name the active one, so 50
    // shows that the first match wins, wherever the scene stands in the profile's list.
    const std::string profiles = fmt::format(
        "FPSSettings: {{DefaultFPS: 25, Profiles: [{{Scenes: [elsewhere], FPS: 90}}, {{Scenes: [x, {0}], FPS: 50}},"
        " {{Scenes: [{0}], FPS: 70}}]}}",
        Scene());
    Apply(profiles);
    EXPECT_EQ(rate->FPS, 50);
    EXPECT_EQ(Application::TargetFrameRate(), 50);

    // No profile names the active scene, so the default of 25 applies.
    Apply("FPSSettings: {DefaultFPS: 25, Profiles: [{Scenes: [elsewhere], FPS: 90}]}");
    EXPECT_EQ(Application::TargetFrameRate(), 25);

    // A level without FPSSettings sets no target for the application, which shows as -1, yet
    // GetFPS still has a usable 30 to give to those who need a number.
    Apply("ParticlesEffectsEnabled: false");
    EXPECT_EQ(Application::TargetFrameRate(), -1) << "the display keeps the pace";
    EXPECT_EQ(rate->GetFPS(), 30u);

    System().OverrideActive = true;
    // An override of 0 counts as none even while overrides are active, so the profile's 50 stands.
    // With 45 the override beats the profile.
    System().FPSOverride = 0;
    Apply(profiles);
    EXPECT_EQ(rate->FPS, 50);
    System().FPSOverride = 45;
    Apply(profiles);
    EXPECT_EQ(Application::TargetFrameRate(), 45);
}

class PostProcessControllers : public QualityControllers {
protected:
    // The base boots first, as the controller is spawned into the running menu. Blur, bloom and
    // grading each get two files, so that a change of level can be told by the asset the cameras
    // hold.
    void SetUp() override {
        QualityControllers::SetUp();
        for (const char* name : {"blur", "blur2"})
            WriteFile(fmt::format("{}.yaml", name), "{class: MotionBlurSettings}");
        for (const char* name : {"bloom", "bloom2"})
            WriteFile(fmt::format("{}.yaml", name), "{class: BloomSettings}");
        for (const char* name : {"grading", "grading2"})
            WriteFile(fmt::format("{}.yaml", name), "{class: ColorGradingSettings}");
        WriteFile("fxaa.yaml", "{class: FXAASettings}");
        // The controller finds its cameras by the names of its children, A and B, and the tests
        // reach the same two through its list.
        Controller = Spawn<PostProcessQualityController>(
            "{PostProcessQualityController: {PostProcessCameraData: [A, B]},"
            " children: {A: {PostProcessCameraData: {}}, B: {PostProcessCameraData: {}}}}");
        RunFrames();
        Cameras = {Controller->PostProcessCameraData[0], Controller->PostProcessCameraData[1]};
    }

    /// A default entry, and one for the active scene, which wins.
    std::string Levels(std::string_view sceneEffects, std::string_view suffix = "") const {
        // The entry for another scene comes first and enables everything, so a controller that
        // merely took the first entry would be caught. A suffix of "2" gives blur2, bloom2 and
        // grading2, while fxaa is the same in both forms.
        return fmt::format("DefaultPostProcessSettings: {{EnabledEffects: [Bloom]}}, PostProcessSettings: ["
                           "{{Scene: elsewhere, EnabledEffects: All}}, {{Scene: {0}, EnabledEffects: {1}, "
                           "MotionBlurSettings: blur{2}, BloomSettings: bloom{2}, ColorGradingSettings: grading{2}, "
                           "FXAASettings: fxaa}}]",
                           Scene(), sceneEffects, suffix);
    }
    static Asset<PostProcessSettings> Named(std::string_view address) {
        return Assets().Load<PostProcessSettings>(address);
    }

    Ref<PostProcessQualityController> Controller;
    std::array<Ref<PostProcessCameraData>, 2> Cameras;
};

TEST_F(PostProcessControllers, EveryCameraTakesTheEffectsOfItsScene) {
    Apply(Levels("[MotionBlur, FXAA]"));
    for (const Ref<PostProcessCameraData>& camera : Cameras) {
        // The comparison is exact: the Bloom of the default entry must not be mixed into the
        // scene's own effects.
        EXPECT_EQ(camera->EnabledPasses, PostProcessPassType::MotionBlur | PostProcessPassType::FXAA);
        EXPECT_EQ(camera->MotionBlurSettings(), Named("blur"));
        EXPECT_EQ(camera->BloomSettings(), Named("bloom"));
        EXPECT_EQ(camera->ColorGradingSettings(), Named("grading"));
        EXPECT_EQ(camera->FXAASettings(), Named("fxaa"));
        // The flag was raised by the new level, and reading it also clears it.
        EXPECT_TRUE(camera->GetAndClearDirty());
    }
    // With no entry for the scene the default decides. It names no assets, and the bloom asset of
    // the previous level must not linger.
    Apply("DefaultPostProcessSettings: {EnabledEffects: [Bloom]}");
    EXPECT_EQ(Cameras[1]->EnabledPasses, PostProcessPassType::Bloom);
    EXPECT_FALSE(Cameras[1]->BloomSettings());
}

TEST_F(PostProcessControllers, TheDebugOverrideSwitchesTheFourPassesAndNoOtherBit) {
    // A bit beside the four switchable passes, which has to come through the override untouched.
    const auto higher = static_cast<PostProcessPassType>(16);
    // MotionBlur starts on, so its switch has something to clear, and the level below enables
    // nothing, so the other three passes can come from the switches alone.
    Cameras[0]->EnabledPasses = higher | PostProcessPassType::MotionBlur;
    QualitySystem& system = System();
    system.OverrideActive = true;
    system.BlurActive = false;
    system.BloomActive = system.ColorGradingActive = system.AntiAliasActive = true;
    Apply(Levels("None"));
    EXPECT_EQ(Cameras[0]->EnabledPasses,
              higher | PostProcessPassType::Bloom | PostProcessPassType::ColorGrading | PostProcessPassType::FXAA);
    EXPECT_EQ(Cameras[0]->MotionBlurSettings(), Named("blur")) << "the assets are the level's";
}

TEST_F(PostProcessControllers, TheWeathersGradingOutlastsChangesOfLevel) {
    Apply(Levels("All"));
    // This grading is loaded from text and has no address, so it can be told from both gradings
    // that the levels name.
    Controller->SetColorGradingOverride(LoadText<ColorGradingSettings>("{class: ColorGradingSettings}"));
    const Asset<ColorGradingSettings> weather = Controller->ColorGradingOverride;
    EXPECT_EQ(Cameras[0]->ColorGradingSettings(), weather);
    EXPECT_TRUE(Cameras[1]->GetAndClearDirty());

    // The second set of assets proves that the level did arrive: blur and bloom move on while the
    // grading stays.
    Apply(Levels("All", "2"));
    for (const Ref<PostProcessCameraData>& camera : Cameras) {
        EXPECT_EQ(camera->ColorGradingSettings(), weather);
        EXPECT_EQ(camera->MotionBlurSettings(), Named("blur2"));
        EXPECT_EQ(camera->BloomSettings(), Named("bloom2"));
    }
}

class ResolutionControllers : public QualityControllers {
protected:
    // Puts both controllers on one object in the order asked for, because that order decides which
    // of them hears a level first. This Spawn hides the one of GameTest, hence the qualified call
    // below.
    void Spawn(bool frameRateFirst) {
        // The systems' own frame-rate controller would come first.
        QualityController::GetQualityController<FPSQualityController>()->DestroyComponent();
        // Lets the removal take effect before the new controllers are made.
        RunFrames();
        const std::string rate = "FPSQualityController: {}\n";
        const std::string resolution =
            "RenderResolutionQualityController: {m_CameraRenderTargetData: [A, B], DynamicResolutionScaler: .}\n";
        const Ref<SceneObject> object =
            GameTest::Spawn("DynamicResolutionScaler: {}\n" + (frameRateFirst ? rate + resolution : resolution + rate) +
                            "children: {A: {CameraRenderTargetData: {}}, B: {CameraRenderTargetData: {}}}");
        Controller = object->GetComponent<RenderResolutionQualityController>();
        Scaler = object->GetComponent<DynamicResolutionScaler>();
        Targets = {object->FindChild("A")->GetComponent<CameraRenderTargetData>(),
                   object->FindChild("B")->GetComponent<CameraRenderTargetData>()};
        RunFrames();
    }

    // The frame rate is fixed at 40 here, so a caller who passes another scalerFps can tell which
    // of the two numbers the scaler took.
    static std::string Dynamic(int scalerFps, bool useFrameRate = true) {
        return fmt::format("FPSSettings: {{DefaultFPS: 40}}, ResolutionSettings: {{Mode: Dynamic, Filtering: Point,"
                           " UseFPSSettingsAsDynamicResolutionScalerTargetFPS: {}, DynamicResolutionSettings: "
                           "{{InitialResolutionScale: 0.777, MinResolutionScale: 0.5, TargetFPS: {}}}}}",
                           useFrameRate, scalerFps);
    }

    Ref<RenderResolutionQualityController> Controller;
    Ref<DynamicResolutionScaler> Scaler;
    std::array<Ref<CameraRenderTargetData>, 2> Targets;
};

TEST_F(ResolutionControllers, AFixedScaleAndAFilterReachEveryTargetAndTheScalerStaysOff) {
    Spawn(true);
    Apply("ResolutionSettings: {Mode: Fixed, Filtering: Bilinear, FixedResolutionScale: 0.75}");
    for (const Ref<CameraRenderTargetData>& target : Targets) {
        EXPECT_EQ(target->Resolution(), 0.75f);
        EXPECT_EQ(target->FilterMode(), FilterMode::Bilinear);
    }
    EXPECT_FALSE(Scaler->IsEnabled());

    System().OverrideActive = true;
    // The override has its own mode and scale: its 0.5 replaces the level's 0.75.
    System().OverrideResolutionScaleSettings.Mode = RenderResolutionSettings::ResolutionMode::Fixed;
    System().OverrideResolutionScaleSettings.FixedResolutionScale = 0.5f;
    Apply("ResolutionSettings: {Mode: Fixed, Filtering: Bilinear, FixedResolutionScale: 0.75}");
    EXPECT_EQ(Targets[1]->Resolution(), 0.5f);
}

TEST_F(ResolutionControllers, TheDynamicScalerAimsAtTheFrameRateAndSteersEveryTarget) {
    Spawn(true);
    Apply(Dynamic(20));
    EXPECT_TRUE(Scaler->IsEnabled());
    // The level asks for the frame rate to be the target, so its 40 wins over the scaler's own 20.
    EXPECT_EQ(Scaler->GetSettings().TargetFPS, 40u);
    // 0.777 is cut to 0.77 and not rounded to 0.78.
    EXPECT_EQ(Targets[0]->Resolution(), 0.77f) << "the scaler's scale, in hundredths";
    EXPECT_EQ(Targets[1]->FilterMode(), FilterMode::Point);
    // A later change of the scaler reaches the targets without another level being applied.
    Scaler->SetResolutionScale(0.6f);
    EXPECT_EQ(Targets[1]->Resolution(), 0.6f);

    Apply(Dynamic(20, false));
    EXPECT_EQ(Scaler->GetSettings().TargetFPS, 20u);

    // Leaving the dynamic mode must also cut the tie to the scaler: its 0.6 below no longer
    // touches the fixed scale of 1.
    Apply("ResolutionSettings: {Mode: Fixed, Filtering: Point, FixedResolutionScale: 1}");
    EXPECT_FALSE(Scaler->IsEnabled());
    Scaler->SetResolutionScale(0.6f);
    EXPECT_EQ(Targets[0]->Resolution(), 1.0f);
}

TEST_F(ResolutionControllers, ARateControllerThatHearsLaterLeavesTheScalerThePreviousRate) {
    // The resolution controller comes first. At the second level it asks for the frame rate before
    // the other controller has taken the new 40, and so gets the 55 of the first level.
    Spawn(false);
    Apply("FPSSettings: {DefaultFPS: 55}");
    Apply(Dynamic(20));
    EXPECT_EQ(Scaler->GetSettings().TargetFPS, 55u);
}

TEST_F(ResolutionControllers, DynamicWithoutAScalerIsAnErrorAndKeepsTheScale) {
    Spawn(true);
    // Gives the targets a known scale, 0.8, to be kept when the dynamic mode fails.
    Apply("ResolutionSettings: {Mode: Fixed, Filtering: Bilinear, FixedResolutionScale: 0.8}");
    Controller->DynamicResolutionScaler = nullptr;
    int notices = 0;
    // Both levels below fail to set a scale but still set the filter. The first changes Bilinear
    // to Point and the second changes nothing, yet both give a notice, and both log the error.
    Targets[0]->OnDataChanged.Add(Targets[0].Get(), [&] { ++notices; });
    Apply(Dynamic(20));
    Apply(Dynamic(20));
    EXPECT_EQ(notices, 2) << "the filter is announced also when it stays";
    EXPECT_EQ(TakeErrors("Can't use Dynamic Resolution Scale cause is null!"), 2);
    EXPECT_EQ(Targets[0]->Resolution(), 0.8f);
    EXPECT_EQ(Targets[0]->FilterMode(), FilterMode::Point);
}

TEST_F(ResolutionControllers, ADestroyedControllerNoLongerHearsTheScaler) {
    Spawn(true);
    Apply(Dynamic(20));
    // The scaler lives on the same object and survives its listener. The targets keep 0.77, the
    // last scale the controller gave them.
    Controller->DestroyComponent();
    RunFrames();
    Scaler->SetResolutionScale(0.55f);
    EXPECT_EQ(Targets[0]->Resolution(), 0.77f);
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Checks how render target sizes are worked out and how long the textures live. Components are
 * spawned with a scale or mode, the fake device supplies the window size and the drawing time, and
 * the tests read the resulting size, scale or timing after frames have run. Several cases also
 * switch off or destroy the owning component, to see that the camera lets go of its texture or
 * that listeners stay quiet.
 */
#include "render/pipeline/CameraCustomRenderTarget.h"
#include "render/pipeline/CameraRenderProxy.h"
#include "render/pipeline/CameraResolutionScaler.h"
#include "render/pipeline/DynamicResolutionScaler.h"
#include "render/pipeline/Fixtures.h"
#include "render/pipeline/PlayerCamera.h"

namespace Orvo::Velmora {
namespace {

using Resolution = RecordedFrameTest;
using enum CameraRenderTargetData::AspectMode;

TEST_F(Resolution, TheTargetKeepsItsPixelBudgetAtAnyAspect) {
    const auto data = Spawn<CameraRenderTargetData>("CameraRenderTargetData: {}");
    // The two shapes hold nearly the same number of pixels: 2119 x 978 = 2,072,382 against 1920 x
    // 1080 = 2,073,600. The resolution scales both sides, so 0.5 gives 1059.5 x 489, cut to 1059 x
    // 489. At 0.9997 the sides would be 1919.4 x 1079.7, yet the full size is expected.
    const std::tuple<CameraRenderTargetData::AspectMode, float, Vec2i> cases[] = {
        {DeviceHeight, 1.0f, {2119, 978}},  {DeviceHeight, 0.5f, {1059, 489}},     {DeviceAspect, 0.75f, {1440, 810}},
        {DeviceAspect, 1.0f, {1920, 1080}}, {DeviceAspect, 0.9997f, {1920, 1080}}, {DeviceWidth, 1.0f, {2119, 978}}};
    for (const auto& [mode, resolution, size] : cases) {
        data->SetMode(mode);
        data->SetResolution(resolution);
        EXPECT_EQ(data->Size(), size) << resolution;
    }
}

TEST_F(Resolution, AScalersTextureFollowsTheWindowAndAProxyShowsThePlayersCamera) {
    const auto scaler = Spawn<CameraResolutionScaler>(R"(
        name: View
        Camera: {Depth: 4}
        CameraRenderTargetData: {_Mode: DeviceAspect, _Resolution: 0.5}
        CameraResolutionScaler: {Camera: ., _CameraRenderTargetData: .}
    )");
    const auto proxy = Spawn<CameraRenderProxy>("CameraRenderProxy: {}");
    // No player camera has been named yet, so the proxy has nothing to show.
    EXPECT_TRUE(Record().Draws.empty());

    PlayerCamera::Main = scaler->Camera;
    // The window changes after the scaler has started; the texture must follow it, to half of
    // 800x1000.
    Device->Size = {800, 1000};
    EXPECT_EQ(Record().Draws.at(0).Source, "View");
    EXPECT_EQ(scaler->Camera->TargetTexture->Size(), Vec2i(400, 500));
    // One above the depth of 4 given to the player's camera.
    EXPECT_EQ(proxy->MainProxyCamera->Depth, 5.0f);

    scaler->SetEnabled(false);
    // A size change while the scaler is disabled must not bring the texture back.
    scaler->CameraRenderTargetData()->SetResolution(1.0f);
    EXPECT_FALSE(scaler->Camera->TargetTexture);
}

TEST_F(Resolution, ACustomTargetIsScaledFromTheDisplayAndFreedAtTheEnd) {
    const auto target =
        Spawn<CameraCustomRenderTarget>("{Camera: {}, CameraCustomRenderTarget: {Camera: ., Scale: 0.33}}");
    // Held separately because the camera outlives the component destroyed below.
    const Ref<Camera> camera = target->Camera;
    RunFrames();
    target->ReallocBuffer = true;
    RunFrames();
    // Sizes round up: 1920 x 0.33 = 633.6 becomes 634, and 1080 x 0.33 = 356.4 becomes 357.
    EXPECT_EQ(camera->TargetTexture->Size(), Vec2i(634, 357));
    target->DestroyComponent();
    RunFrames();
    EXPECT_FALSE(camera->TargetTexture);
}

TEST_F(Resolution, TheDynamicScaleSteersByDrawingTimeWithinItsBounds) {
    const auto scaler = Spawn<DynamicResolutionScaler>("DynamicResolutionScaler: {}");
    // The bounds are given the wrong way round and the start lies outside them. The scale still
    // has to begin at 1.0 and stay between 0.4 and 1.0.
    scaler->SetSettings({.MinResolutionScale = 1.0f, .MaxResolutionScale = 0.4f, .InitialResolutionScale = 2.0f});
    std::vector<float> updates;
    scaler->OnResolutionScaleUpdate.Add(scaler.Get(), [&](float scale) { updates.push_back(scale); });

    Device->GpuMilliseconds = 40.0;
    RunFrames(3);
    EXPECT_TRUE(updates.empty()) << "only two frames had been timed";
    RunFrames(3);
    // One step from the start of 1.0. An average of exactly 40 ms gives 1 + 0.1 x (1 - 1.2) =
    // 0.98.
    const float expected = 1.0f + 0.1f * (1.0f - scaler->GetAverageGPUTime() * 0.03f);
    EXPECT_GE(scaler->GetAverageGPUTime(), 40.0f);
    EXPECT_NEAR(scaler->ResolutionScale, expected, 1e-5f);
    // Listeners get the scale cut down to hundredths, while the field keeps the full value.
    EXPECT_THAT(updates, testing::ElementsAre(testing::FloatEq(std::floor(expected * 100.0f) / 100.0f)));

    Device->GpuMilliseconds = 500.0;
    RunFrames(6);
    // At an average of 500 ms a single step would be 0.1 x (1 - 15) = -1.4, so the lower bound has
    // to stop it.
    EXPECT_EQ(scaler->ResolutionScale, 0.4f);

    updates.clear();
    scaler->SetEnabled(false);
    scaler->SetResolutionScale(0.678f);
    EXPECT_FLOAT_EQ(scaler->GetResolutionScale(), 0.67f);
    EXPECT_TRUE(updates.empty());
}

TEST_F(Resolution, TheLatestFrameTimingsComeNewestFirstAndTheOldestGo) {
    // Each frame's presentation waits a second longer than the last, so that a timing tells its frame.
    const auto frames = 130;
    for (int frame = 0; frame < frames; ++frame) {
        Device->GpuMilliseconds = 1000.0 * frame;
        RunFrames(1);
    }
    std::array<FrameTiming, 200> timings;
    // The array has room for 200 and 130 frames were run, but the history holds 120. Entry i
    // belongs to frame 129 - i, so the last one kept is frame 10.
    const int count = Graphics::Get().LatestFrameTimings(timings);
    ASSERT_EQ(count, 120);
    for (int i = 0; i < count; ++i) {
        const double waited = 1000.0 * (frames - 1 - i);
        EXPECT_GE(timings[i].CpuFrameTime, waited) << i;
        // The margin is half the one-second gap between frames, so a timing cannot pass for its
        // neighbour's.
        EXPECT_LT(timings[i].CpuFrameTime, waited + 500.0) << i;
    }
    // An array shorter than the history gets the newest entries, not the oldest.
    std::array<FrameTiming, 2> newest;
    ASSERT_EQ(Graphics::Get().LatestFrameTimings(newest), 2);
    EXPECT_GE(newest[1].CpuFrameTime, 1000.0 * (frames - 2));
}

} // namespace
} // namespace Orvo::Velmora

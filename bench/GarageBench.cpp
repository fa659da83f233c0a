/*
 * Boots the game in a window, gets past the consent if it appears, and times frames first on the
 * main menu and then in the garage. A single FramePacer runs the frames of both the waits and the
 * timed loops: the waits reach it through RaceScript's frame runner, the timed loops call it
 * directly. Each stage waits for its screen before going on, and a wait that runs out ends the
 * measurement with an exception.
 */
#include "GarageBench.h"

#include "Figures.h"
#include "FrameBench.h"
#include "app/FramePacer.h"
#include "app/Launch.h"
#include "career/garage/Garage.h"
#include "core/events/GameEvent.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Image.h"
#include "screens/garage/GarageRenderView.h"
#include "screens/garage/GarageViewController.h"
#include "screens/shell/LegalScreens.h"
#include "support/race/RaceScript.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Stopwatch = std::chrono::steady_clock;

// False both while the view does not exist and while it is in any other state, so it can be polled
// from before the screen is created.
template<class View>
bool IsShown() {
    const Ref<View> view = FindComponent<View>();
    return view && view->State() == ViewController::ViewState::Shown;
}

/// Milliseconds a frame over that many seconds of the clock, and the 99th percentile.
DataNode MeasureFor(FramePacer& pacer, double seconds) {
    std::vector<double> frameMs;
    const double cpuStart = ProcessCpuSeconds();
    const Stopwatch::time_point start = Stopwatch::now();
    while (std::chrono::duration<double>(Stopwatch::now() - start).count() < seconds) {
        const Stopwatch::time_point frameStart = Stopwatch::now();
        pacer.RunFrame();
        frameMs.push_back(1000.0 * std::chrono::duration<double>(Stopwatch::now() - frameStart).count());
    }
    // Read again instead of using `seconds`: the loop checks the clock only before a frame, so the
    // last one can end past the limit.
    const double wall = std::chrono::duration<double>(Stopwatch::now() - start).count();
    const auto frames = static_cast<double>(frameMs.size());
    const double cpu = ProcessCpuSeconds() - cpuStart;
    std::ranges::sort(frameMs);
    DataNode figures = DataNode::Map();
    figures.Set("fps", Rounded(frames / wall));
    figures.Set("mean_frame_ms", Rounded(1000.0 * wall / frames));
    // With 250 frames the index is 0.99 * 250 = 247.5, cut to 247: the third slowest in ascending
    // order.
    figures.Set("p99_frame_ms", Rounded(frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(0.99 * frames))]));
    figures.Set("cpu_ms_per_frame", Rounded(1000.0 * cpu / frames));
    return figures;
}

// Runs frames until the condition holds, for 60 seconds at most; `what` only names the missing
// thing in the error.
void Await(const std::function<bool()>& condition, std::string_view what) {
    if (!RaceScript::RunUntil(condition, 60.0))
        throw std::runtime_error(fmt::format("{} did not come", what));
}

} // namespace

DataNode MeasureGarage(BenchOptions& options) {
    const std::string quality = options.Text("quality", "low");
    const double seconds = std::stod(options.Text("seconds", "10"));
    const std::string screenshot = options.Text("screenshot", "");
    // Comes after the last option is read and before the window opens, so a mistyped option fails
    // at once.
    options.ExpectAllRead();

    OpenDevices({.Title = "VKZ", .Size = {1280, 720}, .VerticalSync = false});
    FramePacer pacer;
    RaceScript::SetFrameRunner([&] { pacer.RunFrame(); });
    RaceScript::Boot();
    ChooseQuality(quality);
    Await([] { return IsShown<GdprPermissionsViewController>() || IsShown<MainMenuViewController>(); }, "the menu");
    if (const Ref<GdprPermissionsViewController> consent = FindComponent<GdprPermissionsViewController>())
        consent->OnPermissionButtonPressed(true);
    Await([] { return IsShown<MainMenuViewController>(); }, "the main menu");
    // Set before the first measurement, so that both screens are timed under the same target.
    Application::SetTargetFrameRate(0);

    DataNode figures = DataNode::Map();
    figures.Set("main_menu", MeasureFor(pacer, seconds));

    Assets().Load<GameEvent>("events/menu#Garage")->Raise();
    Await([] { return IsShown<GarageViewController>(); }, "the garage");
    // The view can be shown while its bike is still loading, so this waits for a driver that is
    // loaded with no other on its way.
    Await([] { return Garage::Instance()->LoadedDriver && !Garage::Instance()->LoadingDriver; }, "the bike");
    RaceScript::RunFrames(30); // the picture fades in
    // Asked for ahead of the timed run, since the picture comes from a later frame and none is run
    // after that measurement.
    if (!screenshot.empty())
        Graphics::Get().CaptureNextFrame([screenshot](const Image& image) {
            if (const Files::Result saved = Files::Replace(screenshot, AsBytes(EncodePng(image))); !saved)
                throw std::runtime_error(saved.Error);
        });
    figures.Set("garage", MeasureFor(pacer, seconds));
    const Asset<RenderTexture>& target = Garage::Instance()->RenderController()->RenderTarget();
    figures.Set("showroom_pixels", target ? fmt::format("{}x{}", target->Width(), target->Height()) : "none");
    figures.Set("quality", quality);
    return figures;
}

} // namespace Orvo::VKZ

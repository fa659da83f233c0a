#include "FrameBench.h"

#include "Figures.h"
#include "app/FramePacer.h"
#include "app/Launch.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/TravelSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "support/race/RaceScript.h"
#include "visuals/quality/QualitySystem.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// Taken as the program's static objects are made, before main.
const Stopwatch::time_point programStart = Stopwatch::now();

/// Race seconds: the lights are out, and the field is still together.
constexpr double FirstSecond = 1.0, LastSecond = 15.0;
constexpr std::array ScreenshotSeconds = {1.0, 5.0, 10.0, 15.0};

double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

void ChooseQuality(const std::string& level) {
    const QualitySystem& quality = *QualitySystem::Instance();
    if (!quality.QualitySettingsTable->GetItem(ObjectId(level)))
        throw std::runtime_error(fmt::format("there is no quality level {}", level));
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue(quality.settingVariable, ObjectId(level));
}

/// The share of the window's width and height at which the scene is drawn.
float RenderScale() {
    const Ref<Velmora::CameraRenderTargetData> target = FindComponent<Velmora::CameraRenderTargetData>();
    return (target ? target->Resolution() : 1.0f) * Graphics::Get().Settings().RenderScale;
}

void SaveScreenshot(const std::filesystem::path& file) {
    Graphics::Get().CaptureNextFrame([file](const Image& image) {
        if (const Files::Result saved = Files::Replace(file, AsBytes(EncodePng(image))); !saved)
            throw std::runtime_error(saved.Error);
    });
}

} // namespace

DataNode MeasureFrames(BenchOptions& options) {
    const RaceSetup setup = {.Track = options.Text("track", "aldmere"),
                             .Laps = 3,
                             .Riders = 20,
                             .Weather = options.Text("weather", ""),
                             .TimeOfDay = options.Text("time", "")};
    const std::string quality = options.Text("quality", "low");
    const std::string screenshots = options.Text("screenshots", "");
    options.ExpectAllRead();

    OpenDevices({.Title = "VKZ", .Size = {1280, 720}, .VerticalSync = false});
    FramePacer pacer;
    RaceScript::SetFrameRunner([&] { pacer.RunFrame(); });
    RaceScript::HoldMenu();
    RaceScript::Boot();
    ChooseQuality(quality);
    RaceScript::ConfigureRace(setup);
    RaceScript::LeaveMenu();
    RaceScript::RunUntilState("PreRace");
    RaceScript::RunUntilTravelComplete();
    RaceScript::RunFrames(); // the first picture of the grid
    const double launchSeconds = SecondsSince(programStart);

    RaceScript::SkipIntro();
    RaceScript::RunUntilStart();
    RaceScript::Human()->SetAIControlled(true); // the player's bike is the last on the grid
    Application::SetTargetFrameRate(0);
    const double start = Time::PreciseNow();
    const auto raceSeconds = [&] { return Time::PreciseNow() - start; };
    if (!RaceScript::RunUntil([&] { return raceSeconds() >= FirstSecond; }, 60.0))
        throw std::runtime_error("the race did not run");

    std::vector<double> frameMs;
    size_t nextScreenshot = 0;
    const double cpuStart = ProcessCpuSeconds();
    const Stopwatch::time_point wallStart = Stopwatch::now();
    while (raceSeconds() < LastSecond) {
        if (!screenshots.empty() && nextScreenshot < ScreenshotSeconds.size() &&
            raceSeconds() >= ScreenshotSeconds[nextScreenshot] - 0.05)
            SaveScreenshot(std::filesystem::path(screenshots) /
                           fmt::format("{}-{}-{:02}s.png", setup.Track, quality, ScreenshotSeconds[nextScreenshot++]));
        const Stopwatch::time_point frameStart = Stopwatch::now();
        pacer.RunFrame();
        frameMs.push_back(1000.0 * SecondsSince(frameStart));
    }
    const double wallSeconds = SecondsSince(wallStart);
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    const auto frames = static_cast<double>(frameMs.size());
    std::ranges::sort(frameMs);
    const double p99 = frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(0.99 * frames))];

    DataNode figures = DataNode::Map();
    figures.Set("fps", Rounded(frames / wallSeconds));
    figures.Set("cpu_seconds_per_frame", std::round(cpuSeconds / frames * 1e4) / 1e4);
    figures.Set("p99_frame_ms", Rounded(p99));
    figures.Set("render_scale", Rounded(RenderScale()));
    figures.Set("launch_seconds", Rounded(launchSeconds));
    figures.Set("peak_rss_mib", Rounded(PeakResidentMib()));
    return figures;
}

} // namespace Orvo::VKZ

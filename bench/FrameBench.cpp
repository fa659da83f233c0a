#include "FrameBench.h"

#include "Figures.h"
#include "app/FramePacer.h"
#include "app/Launch.h"
#include "core/events/GameEvent.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/TravelSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "support/race/RaceScript.h"
#include "vehicle/VKZBike.h"
#include "visuals/occlusion/OcclusionSystem.h"
#include "visuals/quality/QualitySystem.h"
#include "visuals/vehicle/VehicleReflections.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// Race seconds: the lights are out, and the field is still together.
constexpr double FirstSecond = 1.0, LastSecond = 15.0;
constexpr std::array ScreenshotSeconds = {1.0, 5.0, 10.0, 15.0};

double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

/// The share of the window's width and height at which the scene is drawn.
float RenderScale() {
    const Ref<Velmora::CameraRenderTargetData> target = FindComponent<Velmora::CameraRenderTargetData>();
    return (target ? target->Resolution() : 1.0f) * Graphics::Get().Settings().RenderScale;
}

/// Frames with a feature and frames without it, taken by turns in blocks of the same race, so that both see the same
/// stretch of track and the same load on the machine.
class Comparison {
public:
    struct Feature {
        std::function<Component*()> Find; ///< None where the race has no such feature.
        int BlockFrames = 2;
        /// After each switch, which costs what neither state does (the occlusion's renderers register anew).
        int SettlingFrames = 1;
    };

    explicit Comparison(Feature feature) : m_feature(std::move(feature)) {}

    /// Before each frame: whether it counts, and in which state it runs.
    void BeforeFrame() {
        Component* component = m_feature.Find();
        if (!component)
            return;
        if (m_frame % m_feature.BlockFrames == 0)
            component->SetEnabled(m_frame / m_feature.BlockFrames % 2 == 0);
        m_counted = m_frame % m_feature.BlockFrames >= m_feature.SettlingFrames;
        m_cpuStart = ProcessCpuSeconds();
        m_mainStart = ThreadCpuSeconds();
        ++m_frame;
    }
    void AfterFrame() {
        Component* component = m_feature.Find();
        if (!component || !m_counted)
            return;
        Side& side = component->IsEnabled() ? m_on : m_off;
        side.CpuSeconds += ProcessCpuSeconds() - m_cpuStart;
        side.MainSeconds += ThreadCpuSeconds() - m_mainStart;
        side.Draws += Graphics::Get().LastFrameStatistics().Draws;
        ++side.Frames;
    }
    void End() {
        if (Component* component = m_feature.Find())
            component->SetEnabled(true);
    }

    /// None without the feature.
    DataNode Figures() const {
        if (m_on.Frames == 0 || m_off.Frames == 0)
            return {};
        const auto side = [](const Side& figures) {
            const double frames = figures.Frames;
            return DataNode::Map({{"draws_per_frame", Rounded(figures.Draws / frames)},
                                  {"cpu_ms_per_frame", Rounded(1000.0 * figures.CpuSeconds / frames)},
                                  {"main_thread_cpu_ms_per_frame", Rounded(1000.0 * figures.MainSeconds / frames)},
                                  {"frames", figures.Frames}});
        };
        return DataNode::Map({{"on", side(m_on)}, {"off", side(m_off)}});
    }

private:
    struct Side {
        int Frames = 0;
        double Draws = 0.0;
        double CpuSeconds = 0.0;
        double MainSeconds = 0.0; ///< Which culls and records the draws; the others raster them.
    };

    Feature m_feature;
    int m_frame = 0;
    bool m_counted = false;
    double m_cpuStart = 0.0;
    double m_mainStart = 0.0;
    Side m_on, m_off;
};

/// The track's occlusion, once it has its grid.
Comparison::Feature Occlusion() {
    return {[]() -> Component* {
        const Ref<Velmora::OcclusionSystem> system = Velmora::OcclusionSystem::Instance();
        return system && system->HasGrid() ? system.Get() : nullptr;
    }};
}

/// The probe round the followed bike, where the quality level lights it. Its blocks span a whole drawing of one face
/// a frame, and are three of the occlusion's, so that each state of one meets both of the other alike.
Comparison::Feature BikeProbe() {
    return {[]() -> Component* {
                const Ref<VKZBike> bike = RaceScript::HumanBike();
                const Ref<Velmora::VehicleReflections> reflections =
                    bike ? bike->Owner().GetComponentInChildren<Velmora::VehicleReflections>() : nullptr;
                return reflections && reflections->IsEnabled() ? reflections->ReflectionsProbe.Get() : nullptr;
            },
            6, 1};
}

void SaveScreenshot(const std::filesystem::path& file) {
    Graphics::Get().CaptureNextFrame([file](const Image& image) {
        if (const Files::Result saved = Files::Replace(file, AsBytes(EncodePng(image))); !saved)
            throw std::runtime_error(saved.Error);
    });
}

/// One race from the grid: its frames from the first second after the lights to the fifteenth, and back to the menu.
DataNode MeasureRace(const RaceSetup& setup, const std::string& quality, const std::string& screenshots,
                     FramePacer& pacer) {
    RaceScript::ConfigureRace(setup);
    RaceScript::LeaveMenu();
    RaceScript::RunUntilState("PreRace");
    RaceScript::RunUntilTravelComplete();
    RaceScript::RunFrames(); // the first picture of the grid
    const double launchSeconds = SecondsSinceProgramStart();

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
    const std::string name = setup.Weather.empty() ? setup.Track : setup.Track + "-" + setup.Weather;
    Comparison occlusion(Occlusion()), probe(BikeProbe());
    const double cpuStart = ProcessCpuSeconds();
    const Stopwatch::time_point wallStart = Stopwatch::now();
    while (raceSeconds() < LastSecond) {
        if (!screenshots.empty() && nextScreenshot < ScreenshotSeconds.size() &&
            raceSeconds() >= ScreenshotSeconds[nextScreenshot] - 0.05)
            SaveScreenshot(std::filesystem::path(screenshots) /
                           fmt::format("{}-{}-{:02}s.png", name, quality, ScreenshotSeconds[nextScreenshot++]));
        occlusion.BeforeFrame();
        probe.BeforeFrame();
        const Stopwatch::time_point frameStart = Stopwatch::now();
        pacer.RunFrame();
        frameMs.push_back(1000.0 * SecondsSince(frameStart));
        occlusion.AfterFrame();
        probe.AfterFrame();
    }
    occlusion.End();
    probe.End();
    const double wallSeconds = SecondsSince(wallStart);
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    const auto frames = static_cast<double>(frameMs.size());
    std::ranges::sort(frameMs);
    const double p99 = frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(0.99 * frames))];

    DataNode figures = DataNode::Map();
    figures.Set("quality", QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName());
    figures.Set("fps", Rounded(frames / wallSeconds));
    figures.Set("cpu_seconds_per_frame", std::round(cpuSeconds / frames * 1e4) / 1e4);
    figures.Set("p99_frame_ms", Rounded(p99));
    figures.Set("render_scale", Rounded(RenderScale()));
    figures.Set("launch_seconds", Rounded(launchSeconds));
    figures.Set("peak_rss_mib", Rounded(PeakResidentMib()));
    if (DataNode compared = occlusion.Figures(); !compared.IsNull())
        figures.Set("occlusion", std::move(compared));
    if (DataNode compared = probe.Figures(); !compared.IsNull())
        figures.Set("bike_probe", std::move(compared));

    RaceScript::Human()->RequestQuitRace("");
    RaceScript::RunUntilMenu();
    return figures;
}

} // namespace

void ChooseQuality(const std::string& level) {
    const QualitySystem& quality = *QualitySystem::Instance();
    if (!quality.QualitySettingsTable->GetItem(ObjectId(level)))
        throw std::runtime_error(fmt::format("there is no quality level {}", level));
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue(quality.settingVariable, ObjectId(level));
}

// Several weathers, "Sunny,Rainy", ride the same race one after the other in this run, each with its own figures, and
// the CPU that each costs a frame against the first.
DataNode MeasureFrames(BenchOptions& options) {
    const RaceSetup setup = {
        .Track = options.Text("track", "aldmere"), .Laps = 3, .Riders = 20, .TimeOfDay = options.Text("time", "")};
    const std::string weathers = options.Text("weather", "");
    const std::string quality = options.Text("quality", "low");
    const std::string screenshots = options.Text("screenshots", "");
    options.ExpectAllRead();

    OpenDevices({.Title = "VKZ", .Size = {1280, 720}, .VerticalSync = false});
    FramePacer pacer;
    RaceScript::SetFrameRunner([&] { pacer.RunFrame(); });
    RaceScript::HoldMenu();
    // "auto" is the level that the first start's benchmark chose.
    RaceScript::Boot(quality == "auto");
    if (quality != "auto")
        ChooseQuality(quality);

    std::vector<std::string> list;
    for (size_t from = 0; from <= weathers.size();) {
        const size_t comma = std::min(weathers.find(',', from), weathers.size());
        list.push_back(weathers.substr(from, comma - from));
        from = comma + 1;
    }
    if (list.size() == 1) {
        RaceSetup only = setup;
        only.Weather = list.front();
        return MeasureRace(only, quality, screenshots, pacer);
    }
    DataNode figures = DataNode::Map();
    double firstCpu = 0.0;
    for (const std::string& weather : list) {
        RaceSetup each = setup;
        each.Weather = weather;
        DataNode measured = MeasureRace(each, quality, screenshots, pacer);
        const double cpu = measured.Find("cpu_seconds_per_frame")->AsNumber();
        if (firstCpu == 0.0)
            firstCpu = cpu;
        measured.Set("cpu_against_first", Rounded(cpu / firstCpu));
        figures.Set(weather, std::move(measured));
    }
    return figures;
}

} // namespace Orvo::VKZ

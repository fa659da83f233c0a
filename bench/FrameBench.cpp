#include "FrameBench.h"

#include "Figures.h"
#include "WeatherLooks.h"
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
#include "visuals/quality/BenchmarkSystem.h"
#include "visuals/quality/QualitySystem.h"
#include "visuals/quality/VKZBenchmarkController.h"
#include "visuals/vehicle/VehicleReflections.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// Race seconds: the lights are out, and the field is still together; by default until the fifteenth.
constexpr double FirstSecond = 1.0;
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
        std::function<bool()> Available; ///< False where the race has no such feature.
        std::function<void(bool on)> Set;
        int BlockFrames = 2;
        /// After each switch, which costs what neither state does (the occlusion's renderers register anew).
        int SettlingFrames = 1;
    };

    explicit Comparison(Feature feature) : m_feature(std::move(feature)) {}

    /// Before each frame: whether it counts, and in which state it runs.
    void BeforeFrame() {
        m_counted = false;
        if (!m_feature.Available())
            return;
        if (m_frame % m_feature.BlockFrames == 0)
            m_feature.Set(m_on = m_frame / m_feature.BlockFrames % 2 == 0);
        m_counted = m_frame % m_feature.BlockFrames >= m_feature.SettlingFrames;
        m_cpuStart = ProcessCpuSeconds();
        m_mainStart = ThreadCpuSeconds();
        ++m_frame;
    }
    void AfterFrame() {
        if (!m_counted)
            return;
        Side& side = m_on ? m_onSide : m_offSide;
        side.CpuSeconds += ProcessCpuSeconds() - m_cpuStart;
        side.MainSeconds += ThreadCpuSeconds() - m_mainStart;
        side.Draws += Graphics::Get().LastFrameStatistics().Draws;
        ++side.Frames;
    }
    void End() {
        if (m_feature.Available())
            m_feature.Set(true);
    }

    /// Whether the last frame counted, and in which state.
    bool Counted() const { return m_counted; }
    bool IsOn() const { return m_on; }

    /// None without the feature. With the names of the two states, and what the first costs against the second.
    DataNode Figures(std::string_view on = "on", std::string_view off = "off") const {
        if (m_onSide.Frames == 0 || m_offSide.Frames == 0)
            return {};
        const auto side = [](const Side& figures) {
            const double frames = figures.Frames;
            return DataNode::Map({{"draws_per_frame", Rounded(figures.Draws / frames)},
                                  {"cpu_ms_per_frame", Rounded(1000.0 * figures.CpuSeconds / frames)},
                                  {"main_thread_cpu_ms_per_frame", Rounded(1000.0 * figures.MainSeconds / frames)},
                                  {"frames", figures.Frames}});
        };
        const double onCpu = m_onSide.CpuSeconds / m_onSide.Frames, offCpu = m_offSide.CpuSeconds / m_offSide.Frames;
        return DataNode::Map({{std::string(on), side(m_onSide)},
                              {std::string(off), side(m_offSide)},
                              {"cpu_cost_percent", Rounded(100.0 * (onCpu - offCpu) / offCpu)}});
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
    bool m_on = true;
    bool m_counted = false;
    double m_cpuStart = 0.0;
    double m_mainStart = 0.0;
    Side m_onSide, m_offSide;
};

/// A component that the race may have, switched by enabling it.
Comparison::Feature ComponentFeature(std::function<Component*()> find, int blockFrames = 2, int settlingFrames = 1) {
    return {[find] { return find() != nullptr; }, [find](bool on) { find()->SetEnabled(on); }, blockFrames,
            settlingFrames};
}

/// The track's occlusion, once it has its grid.
Comparison::Feature Occlusion() {
    return ComponentFeature([]() -> Component* {
        const Ref<Velmora::OcclusionSystem> system = Velmora::OcclusionSystem::Instance();
        return system && system->HasGrid() ? system.Get() : nullptr;
    });
}

/// The probe round the followed bike, where the quality level lights it. Its blocks of 8 frames are an even number of
/// the occlusion's 2 and meet each of the weathers' 12 half on and half off, so that each state of each feature meets
/// both states of the others alike: with blocks of 6, the occlusion's counted frames had the probe on two times in
/// three while it was on and one in three while it was off.
Comparison::Feature BikeProbe() {
    return ComponentFeature(
        []() -> Component* {
            const Ref<VKZBike> bike = RaceScript::HumanBike();
            const Ref<Velmora::VehicleReflections> reflections =
                bike ? bike->Owner().GetComponentInChildren<Velmora::VehicleReflections>() : nullptr;
            return reflections && reflections->IsEnabled() ? reflections->ReflectionsProbe.Get() : nullptr;
        },
        8, 1);
}

void SaveScreenshot(const std::filesystem::path& file) {
    Graphics::Get().CaptureNextFrame([file](const Image& image) {
        if (const Files::Result saved = Files::Replace(file, AsBytes(EncodePng(image))); !saved)
            throw std::runtime_error(saved.Error);
    });
}

/// The second weather shown by turns with the race's own in blocks of the race, once it is applied. Its blocks are six
/// of the occlusion's, an even number, so that both weathers meet the same turns of occlusion on and off.
Comparison::Feature Weathers(const std::unique_ptr<WeatherLooks>& looks) {
    return {[&looks] { return looks != nullptr; }, [&looks](bool on) { looks->Show(on ? 1 : 0); }, 12, 1};
}

/// One race from the grid: its frames from the first second after the lights to the last, and back to the menu.
/// With a second weather, that weather is applied in the first second and the two are shown by turns.
DataNode MeasureRace(const RaceSetup& setup, const std::string& secondWeather, double lastSecond,
                     const std::string& quality, const std::string& screenshots, bool compare, FramePacer& pacer) {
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
    std::unique_ptr<WeatherLooks> looks;
    if (!secondWeather.empty())
        looks = std::make_unique<WeatherLooks>(secondWeather, [&] { pacer.RunFrame(); });

    std::vector<double> frameMs;
    size_t nextScreenshot = 0;
    const auto shownWeather = [&] { return looks && looks->Shown() == 1 ? secondWeather : setup.Weather; };
    // Without the comparisons the race runs as the game plays it: occlusion on, and the probe where the level has it.
    const Comparison::Feature none{[] { return false; }, [](bool) {}};
    Comparison weathers(Weathers(looks)), occlusion(compare ? Occlusion() : none), probe(compare ? BikeProbe() : none);
    // CPU seconds and frames of each weather, with occlusion off and on, where both counted the frame.
    std::array<std::array<std::pair<double, int>, 2>, 2> cells{};
    const double cpuStart = ProcessCpuSeconds(), mainStart = ThreadCpuSeconds();
    const Stopwatch::time_point wallStart = Stopwatch::now();
    // With two weathers, each screenshot is followed by one of the other weather, at its next turn.
    std::optional<std::string> otherScreenshot;
    const auto saveScreenshot = [&](double second) {
        const std::string weather = shownWeather();
        SaveScreenshot(std::filesystem::path(screenshots) / fmt::format("{}{}-{}-{:02}s.png", setup.Track,
                                                                        weather.empty() ? "" : "-" + weather, quality,
                                                                        second));
        if (looks && !otherScreenshot)
            otherScreenshot = weather;
        else
            otherScreenshot.reset();
    };
    std::string lastShown;
    int framesShown = 0; // of that weather since the last switch
    while (raceSeconds() < lastSecond) {
        weathers.BeforeFrame(); // first, so that the switch's own work lands in no other's frame
        framesShown = shownWeather() == lastShown ? framesShown + 1 : 0;
        lastShown = shownWeather();
        // Not in a switch's own frame, which still draws what the other weather emitted.
        if (!screenshots.empty() && otherScreenshot && shownWeather() != *otherScreenshot && framesShown >= 1) {
            saveScreenshot(ScreenshotSeconds[nextScreenshot - 1]);
        } else if (!screenshots.empty() && nextScreenshot < ScreenshotSeconds.size() &&
                   raceSeconds() >= ScreenshotSeconds[nextScreenshot] - 0.05) {
            otherScreenshot.reset();
            saveScreenshot(ScreenshotSeconds[nextScreenshot++]);
        }
        occlusion.BeforeFrame();
        probe.BeforeFrame();
        const Stopwatch::time_point frameStart = Stopwatch::now();
        const double frameCpuStart = ProcessCpuSeconds();
        pacer.RunFrame();
        frameMs.push_back(1000.0 * SecondsSince(frameStart));
        if (weathers.Counted() && occlusion.Counted()) {
            auto& [seconds, frames] = cells[weathers.IsOn()][occlusion.IsOn()];
            seconds += ProcessCpuSeconds() - frameCpuStart;
            ++frames;
        }
        weathers.AfterFrame();
        occlusion.AfterFrame();
        probe.AfterFrame();
    }
    weathers.End();
    occlusion.End();
    probe.End();
    const double wallSeconds = SecondsSince(wallStart);
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart, mainSeconds = ThreadCpuSeconds() - mainStart;
    const auto frames = static_cast<double>(frameMs.size());
    std::ranges::sort(frameMs);
    const double p99 = frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(0.99 * frames))];

    DataNode figures = DataNode::Map();
    figures.Set("quality", QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName());
    figures.Set("fps", Rounded(frames / wallSeconds));
    figures.Set("cpu_seconds_per_frame", std::round(cpuSeconds / frames * 1e4) / 1e4);
    figures.Set("main_thread_cpu_seconds_per_frame", std::round(mainSeconds / frames * 1e4) / 1e4);
    figures.Set("p99_frame_ms", Rounded(p99));
    figures.Set("render_scale", Rounded(RenderScale()));
    figures.Set("launch_seconds", Rounded(launchSeconds));
    figures.Set("peak_rss_mib", Rounded(PeakResidentMib()));
    if (DataNode compared = weathers.Figures(secondWeather, setup.Weather); !compared.IsNull())
        figures.Set("weather", std::move(compared));
    if (DataNode compared = occlusion.Figures(); !compared.IsNull())
        figures.Set("occlusion", std::move(compared));
    if (DataNode compared = probe.Figures(); !compared.IsNull())
        figures.Set("bike_probe", std::move(compared));
    if (looks && cells[0][0].second > 0 && cells[1][1].second > 0) {
        DataNode combined = DataNode::Map();
        for (const int weather : {0, 1})
            for (const int occluded : {0, 1})
                if (const auto& [seconds, count] = cells[weather][occluded]; count > 0)
                    combined.Set(
                        fmt::format("{}, occlusion {}", weather ? secondWeather : setup.Weather,
                                    occluded ? "on" : "off"),
                        DataNode::Map({{"cpu_ms_per_frame", Rounded(1000.0 * seconds / count)}, {"frames", count}}));
        const double neither = cells[0][0].first / cells[0][0].second, both = cells[1][1].first / cells[1][1].second;
        combined.Set("cpu_cost_percent_of_both", Rounded(100.0 * (both - neither) / neither));
        figures.Set("weather_and_occlusion", std::move(combined));
    }

    RaceScript::Human()->RequestQuitRace("");
    RaceScript::RunUntilMenu();
    return figures;
}

/// The first start's measurement, made to go on through every level: each level's average, least and most frames a
/// second over the grid, and the CPU seconds that its measured seconds took a frame.
class EveryLevel {
public:
    EveryLevel() = default;
    EveryLevel(const EveryLevel&) = delete;
    EveryLevel& operator=(const EveryLevel&) = delete;
    ~EveryLevel() {
        if (const Ref<Velmora::BenchmarkSystem> benchmark = Velmora::BenchmarkSystem::Instance();
            benchmark && m_watched) {
            benchmark->OnBenchmarkQualityStart.RemoveAll(benchmark.Get());
            benchmark->OnBenchmarkQualityEnd.RemoveAll(benchmark.Get());
        }
    }

    /// Before each frame from the boot on. Once the benchmark runs, its data asks for nothing of any level, so that it
    /// measures them all and keeps the highest.
    void BeforeFrame() {
        const Ref<Velmora::BenchmarkSystem> benchmark = Velmora::BenchmarkSystem::Instance();
        if (m_watched || !benchmark || !benchmark->IsRunning())
            return;
        m_watched = true;
        Assets().Load<VKZBenchmarkData>("benchmark/data")->TargetFPS = 0;
        benchmark->OnBenchmarkQualityStart.Add(benchmark.Get(), [this] {
            m_cpuStart = ProcessCpuSeconds();
            m_mainStart = ThreadCpuSeconds();
        });
        benchmark->OnBenchmarkQualityEnd.Add(benchmark.Get(), [this] {
            m_cpuSeconds.push_back(ProcessCpuSeconds() - m_cpuStart);
            m_mainSeconds.push_back(ThreadCpuSeconds() - m_mainStart);
        });
    }

    DataNode Figures() const {
        const Ref<Velmora::BenchmarkSystem> benchmark = Velmora::BenchmarkSystem::Instance();
        if (!benchmark)
            throw std::runtime_error("there was no benchmark");
        DataNode levels = DataNode::Map();
        for (size_t i = 0; i < benchmark->Results.Results.size() && i < m_cpuSeconds.size(); ++i) {
            const Velmora::BenchmarkSystem::BenchmarkResult& level = benchmark->Results.Results[i];
            uint64_t frames = 0;
            for (const auto& point : level.Results)
                for (const uint32_t count : point.FPS)
                    frames += count;
            const double cpu = frames ? m_cpuSeconds[i] / static_cast<double>(frames) : 0.0;
            const double main = frames ? m_mainSeconds[i] / static_cast<double>(frames) : 0.0;
            levels.Set(level.QualitySettings->Id.GetName(),
                       DataNode::Map({{"fps", static_cast<int>(level.Statistics.Average)},
                                      {"least", static_cast<int>(level.Statistics.Min)},
                                      {"most", static_cast<int>(level.Statistics.Max)},
                                      {"cpu_seconds_per_frame", std::round(cpu * 1e4) / 1e4},
                                      {"main_thread_cpu_seconds_per_frame", std::round(main * 1e4) / 1e4}}));
        }
        return levels;
    }

private:
    bool m_watched = false; ///< Its handlers are added.
    double m_cpuStart = 0.0, m_mainStart = 0.0;
    std::vector<double> m_cpuSeconds, m_mainSeconds;
};

} // namespace

void ChooseQuality(const std::string& level) {
    const QualitySystem& quality = *QualitySystem::Instance();
    if (!quality.QualitySettingsTable->GetItem(ObjectId(level)))
        throw std::runtime_error(fmt::format("there is no quality level {}", level));
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue(quality.settingVariable, ObjectId(level));
}

// Two weathers, "Sunny,Rainy", ride one race: it is set up under the first, and the second is applied over it in the
// first second and shown by turns with the first, each with its own figures, and what the second costs against it.
DataNode MeasureFrames(BenchOptions& options) {
    RaceSetup setup = {.Track = options.Text("track", "aldmere"),
                       .Laps = 3,
                       .Riders = 20,
                       .Difficulty = options.Text("difficulty", ""),
                       .TimeOfDay = options.Text("time", "")};
    const std::string weathers = options.Text("weather", "");
    const std::string quality = options.Text("quality", "low");
    const std::string screenshots = options.Text("screenshots", "");
    const int lastSecond = options.Integer("seconds", 15);
    const std::string size = options.Text("size", "1280x720");
    const std::string compare = options.Text("compare", "on");
    const std::string grid = options.Text("grid", "off");
    options.ExpectAllRead();
    Vec2i window{0, 0};
    int read = 0;
    if (std::sscanf(size.c_str(), "%dx%d%n", &window.x, &window.y, &read) != 2 || read != std::ssize(size) ||
        window.x < 320 || window.y < 200)
        throw std::runtime_error(fmt::format("--size takes a width and a height such as 1280x720, not '{}'", size));
    if ((compare != "on" && compare != "off") || (grid != "on" && grid != "off"))
        throw std::runtime_error("--compare and --grid take on or off");
    if (grid == "on" && quality == "auto")
        throw std::runtime_error("--grid on measures every level, and so chooses none: give --quality a level");
    if (lastSecond <= FirstSecond)
        throw std::runtime_error(fmt::format("--seconds must be above {}", FirstSecond));
    const size_t comma = weathers.find(',');
    setup.Weather = weathers.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : weathers.substr(comma + 1);
    if (comma != std::string::npos && (setup.Weather.empty() || second.empty() || second.find(',') != second.npos))
        throw std::runtime_error("--weather takes one weather, or two separated by a comma");

    OpenDevices({.Title = "VKZ", .Size = window, .VerticalSync = false});
    FramePacer pacer;
    std::optional<EveryLevel> everyLevel;
    RaceScript::SetFrameRunner([&] {
        if (everyLevel)
            everyLevel->BeforeFrame();
        pacer.RunFrame();
    });
    RaceScript::HoldMenu();
    if (grid == "on")
        everyLevel.emplace();
    // "auto" is the level that the first start's benchmark chose; with the grid's figures, the benchmark measures
    // every level and keeps the highest.
    RaceScript::Boot(quality == "auto" || grid == "on");
    if (quality != "auto")
        ChooseQuality(quality);
    DataNode levels = everyLevel ? everyLevel->Figures() : DataNode();
    DataNode figures = MeasureRace(setup, second, lastSecond, quality, screenshots, compare == "on", pacer);
    if (!levels.IsNull())
        figures.Set("grid", std::move(levels));
    return figures;
}

} // namespace Orvo::VKZ

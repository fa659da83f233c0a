#include "visuals/quality/BenchmarkSystem.h"

#include "core/travel/SceneLayer.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

REFLECT(BenchmarkSystem, BaseSystem<BenchmarkSystem>) {}

namespace {

constexpr int BenchmarkScenePriority = 100;

void Apply(const Asset<DBQualitySettings>& level) {
    if (const Ref<QualitySystem> quality = QualitySystem::Instance())
        quality->ApplyQualitySetting(level);
    else
        Log::Error("BenchmarkSystem, there is no QualitySystem to apply {}", level->Id.GetName());
}

} // namespace

void BenchmarkSystem::Benchmark(Asset<BenchmarkData> inData) {
    if (IsRunning()) {
        Log::Error("A Bench already started!");
        return;
    }
    // The run goes to its first wait inside StartStep, and may even end there; until StartStep returns, a handler of
    // its first events must still find a run going.
    m_starting = true;
    const StepHandle run = StartStep(Run(std::move(inData)));
    m_starting = false;
    if (run.IsRunning())
        BenchmarkCoroutine = run;
}

Step<> BenchmarkSystem::Run(Asset<BenchmarkData> data) {
    OnBenchmarkStart.Raise();
    const Asset<DBQualitySettingTable> table = data ? data->QualitySettings : nullptr;
    if (!table || table->GetCount() == 0) {
        BenchmarkCoroutine = {};
        OnBenchmarkEnd.Raise();
        co_return;
    }

    Results = {};
    for (const Asset<DBQualitySettings>& level : table->Items)
        Results.Results.push_back(BenchmarkResult{.QualitySettings = level});
    Results.BestQualitySettings = table->GetItemAt(0);
    const std::vector<Asset<DBQualitySettings>> levels = table->Items; // The run's levels, whatever the table becomes.

    int lastPassed = -1;
    for (const Asset<DBQualitySettings>& level : levels) {
        if (!co_await MeasureLevel(data, level, static_cast<size_t>(lastPassed + 1)))
            break;
        ++lastPassed;
    }

    Results.BestQualitySettings = levels.at(static_cast<size_t>(std::max(0, lastPassed)));
    Apply(Results.BestQualitySettings);
    BenchmarkCoroutine = {};
    OnBenchmarkEnd.Raise();
}

Step<bool> BenchmarkSystem::MeasureLevel(Asset<BenchmarkData> data, Asset<DBQualitySettings> level,
                                         size_t resultIndex) {
    Apply(level);
    // The scene that was active is again once the benchmark's has gone: the next travel leaves it, not another.
    const Ref<Scene> wasActive = &Scenes::Active();
    co_await SceneLayer::LoadScene(data->Scene, true, true, true, BenchmarkScenePriority);
    if (const Ref<Scene> scene = SceneLayer::GetScene(data->Scene))
        Scenes::SetActive(scene);

    const Ref<SceneObject> instance = co_await data->Prefab.Instantiate();
    const Ref<BenchmarkController> controller = instance ? instance->GetComponent<BenchmarkController>() : nullptr;
    bool passed = false;
    if (controller) {
        passed = co_await RunController(controller, data, level, resultIndex);
    } else {
        // Without a controller nothing can be measured: the level fails as a failed Init would.
        Log::Error("BenchmarkSystem, {} gives no BenchmarkController", data->Prefab.RuntimeKey());
        OnBenchmarkQualityError.Raise(level);
    }

    if (instance)
        instance->Destroy();
    co_await SceneLayer::UnloadScene(data->Scene);
    if (wasActive)
        Scenes::SetActive(wasActive);
    co_return passed;
}

Step<bool> BenchmarkSystem::RunController(Ref<BenchmarkController> controller, Asset<BenchmarkData> data,
                                          Asset<DBQualitySettings> level, size_t resultIndex) {
    const auto initResult = std::make_shared<BenchmarkController::InitResult>();
    co_await controller->Init(data, initResult);
    // Looked up at each use, not held across the waits: nothing may keep a reference into Results while others run.
    const auto result = [this, resultIndex]() -> BenchmarkResult& { return Results.Results.at(resultIndex); };
    if (initResult->Value) {
        const std::vector<BenchmarkController::BenchmarkPoint> points = controller->Points;
        // The floor of the share, never 0. Whole numbers divide exactly, where a float could round up.
        const uint32_t seconds = std::max<uint32_t>(1, data->SecondsPerQualitySettings /
                                                           static_cast<uint32_t>(std::max<size_t>(1, points.size())));
        OnBenchmarkQualityStart.Raise(level);
        co_await controller->BeginBenchmark();
        for (const BenchmarkController::BenchmarkPoint& point : points) {
            const auto pointResult = std::make_shared<BenchmarkController::BenchmarkPointResult>(seconds);
            co_await controller->Benchmark(point, seconds, pointResult);
            result().Results.push_back(*pointResult);
        }
        co_await controller->EndBenchmark();
        OnBenchmarkQualityEnd.Raise(level);
        FoldStatistics(result());
    } else {
        OnBenchmarkQualityError.Raise(level);
    }
    if (controller)
        co_await controller->Uninit();
    const FPSStatistics& statistics = result().Statistics;
    const bool reached = initResult->Value && statistics.Valid &&
                         statistics.Average >= static_cast<double>(data->TargetFPS) * data->RaceFrameCost;
    co_return reached;
}

void BenchmarkSystem::FoldStatistics(BenchmarkResult& result) const {
    if (result.Results.empty()) {
        Log::Error("BenchmarkSystem, {} was measured at no point", result.QualitySettings->Id.GetName());
        return; // Invalid statistics end the run.
    }
    // A running pairwise average, so later points weigh more: 30, 40 and 50 give 42.
    FPSStatistics& total = result.Statistics;
    const FPSStatistics& first = result.Results.front().Statistics;
    total.Min = first.Min;
    total.Max = first.Max;
    total.Average = first.Average;
    for (size_t i = 1; i < result.Results.size(); ++i) {
        const FPSStatistics& point = result.Results[i].Statistics;
        total.Min = std::min(total.Min, point.Min);
        total.Max = std::max(total.Max, point.Max);
        total.Average = static_cast<uint32_t>(
            std::floor((static_cast<double>(total.Average) + static_cast<double>(point.Average)) * 0.5));
    }
    total.Valid = true;
}

} // namespace Orvo::Velmora

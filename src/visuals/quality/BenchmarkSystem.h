// Chooses a quality level by measurement. A run tries the levels of its data from the lowest up: it applies each
// through the QualitySystem, loads the benchmark scene beside the others, makes the benchmark template and lets its
// BenchmarkController count frames at each camera point. The first level whose average falls short of the target ends
// the run, and the last level that reached it is applied (the first of the table when none did). Frame rates are in
// frames per second of real time. A progress view follows the events; the boot graph starts a run with
// BenchmarkFsmAction.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "visuals/quality/BenchmarkController.h"
#include "visuals/quality/DBQualitySettings.h"

namespace Orvo::Velmora {

class BenchmarkSystem final : public BaseSystem<BenchmarkSystem> {
public:
    using BenchmarkDelegate = Signal<>;
    using BenchmarkQualitySettingsDelegate = Signal<const Asset<DBQualitySettings>&>;
    using FPSStatistics = Velmora::FPSStatistics;

    struct BenchmarkResult {
        Asset<DBQualitySettings> QualitySettings;
        std::vector<BenchmarkController::BenchmarkPointResult> Results; ///< One a camera point, in point order.
        FPSStatistics Statistics;                                       ///< Of the level.
    };

    struct BenchmarkResults {
        std::vector<BenchmarkResult> Results; ///< One a level, in table order, all made when the run starts.
        Asset<DBQualitySettings> BestQualitySettings;
    };

    /// Starts a run, unless one is running already.
    void Benchmark(Asset<BenchmarkData> inData);
    bool IsRunning() const { return m_starting || BenchmarkCoroutine.IsRunning(); }

    BenchmarkDelegate OnBenchmarkStart;
    BenchmarkDelegate OnBenchmarkEnd; ///< Also after a run with nothing to measure.
    BenchmarkQualitySettingsDelegate OnBenchmarkQualityStart;
    BenchmarkQualitySettingsDelegate OnBenchmarkQualityEnd;
    BenchmarkQualitySettingsDelegate OnBenchmarkQualityError; ///< In place of start and end, when Init fails.

    StepHandle BenchmarkCoroutine; ///< Not running when idle.
    BenchmarkResults Results;      ///< Of the last run, kept after it.

private:
    Step<> Run(Asset<BenchmarkData> data);
    /// Whether the level reached the target.
    Step<bool> MeasureLevel(Asset<BenchmarkData> data, Asset<DBQualitySettings> level, size_t resultIndex);
    Step<bool> RunController(Ref<BenchmarkController> controller, Asset<BenchmarkData> data,
                             Asset<DBQualitySettings> level, size_t resultIndex);
    void FoldStatistics(BenchmarkResult& result) const;

    bool m_starting = false; ///< While the run goes to its first wait inside Benchmark.
};

} // namespace Orvo::Velmora

#include "visuals/quality/BenchmarkController.h"

#include "platform/scene/Time.h"
#include "visuals/quality/DBQualitySettings.h"

namespace Orvo::Velmora {

REFLECT(BenchmarkData, DataAsset) {
    FIELD(Scene);
    FIELD(QualitySettings);
    FIELD(Prefab);
    FIELD(SecondsPerQualitySettings);
    FIELD(TargetFPS);
    FIELD(RaceFrameCost);
}

REFLECT(BenchmarkController::BenchmarkPoint) {
    FIELD(Camera);
}

REFLECT(BenchmarkController, Component) {
    FIELD(Points);
}

void FPSStatistics::Calculate(const std::vector<uint32_t>& fps) {
    if (fps.empty()) // A point of zero seconds measures nothing; its statistics stay invalid.
        return;
    const auto [min, max] = std::ranges::minmax_element(fps);
    Min = *min;
    Max = *max;
    Average = CalculateAverage(fps);
    Valid = true;
}

uint32_t FPSStatistics::CalculateAverage(const std::vector<uint32_t>& fps) {
    if (fps.empty())
        return 0;
    uint32_t sum = 0; // Unsigned, so an overflow wraps as the stored results expect.
    for (const uint32_t count : fps)
        sum += count;
    return static_cast<uint32_t>(std::floor(static_cast<double>(sum) / static_cast<double>(fps.size())));
}

Step<> BenchmarkController::Init(Asset<Velmora::BenchmarkData> inData, std::shared_ptr<InitResult> outResult) {
    BenchmarkData = std::move(inData);
    outResult->Value = true;
    return {};
}

Step<> BenchmarkController::Uninit() {
    return {};
}

Step<> BenchmarkController::BeginBenchmark() {
    for (const BenchmarkPoint& point : Points) {
        if (point.Camera)
            point.Camera->SetEnabled(false);
    }
    co_await InternalBeginBenchmark();
}

Step<> BenchmarkController::Benchmark(BenchmarkPoint inPoint, uint32_t inSeconds,
                                      std::shared_ptr<BenchmarkPointResult> outResult) {
    if (inPoint.Camera)
        inPoint.Camera->SetEnabled(true);
    if (outResult->FPS.size() < inSeconds) // The counts are written by second, so there must be a slot for each.
        outResult->FPS.resize(inSeconds, 0);
    uint32_t second = 0;
    float elapsed = 0.0f; // Real seconds: a slow frame must count as slow, whatever the time scale.
    while (second < inSeconds) {
        co_await NextFrame();
        ++outResult->FPS[second];
        elapsed += Time::UnscaledDelta();
        if (elapsed > 1.0f) {
            ++second;
            elapsed = 0.0f;
        }
    }
    outResult->Statistics.Calculate(outResult->FPS);
    if (inPoint.Camera)
        inPoint.Camera->SetEnabled(false);
}

Step<> BenchmarkController::EndBenchmark() {
    co_await InternalEndBenchmark();
}

Step<> BenchmarkController::InternalBeginBenchmark() {
    return {};
}

Step<> BenchmarkController::InternalEndBenchmark() {
    return {};
}

} // namespace Orvo::Velmora

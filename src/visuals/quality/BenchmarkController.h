// What the benchmark measures a quality level with: a component on the benchmark template that stages its scene and
// counts frames through its camera points. The benchmark system drives it, one level at a time: Init, BeginBenchmark,
// Benchmark for each point, EndBenchmark, Uninit. A game's controller fills the scene in Init and empties it in Uninit.
// Frame counts are frames in one measured second of real time.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Velmora {

class DBQualitySettingTable;

class BenchmarkData : public DataAsset {
public:
    std::string Scene;                            ///< An addressable scene, loaded beside the others.
    Asset<DBQualitySettingTable> QualitySettings; ///< The levels to try, lowest first.
    AssetReference Prefab;                        ///< The template with the BenchmarkController.
    uint32_t SecondsPerQualitySettings = 0;       ///< Shared out among the camera points.
    uint32_t TargetFPS = 0;                       ///< That a race must hold at the level chosen.
    /// The most that a frame of a race costs at the same level, as a multiple of one of the scene: a level is kept when
    /// the scene holds TargetFPS times this, so that a race, which draws and runs more, holds TargetFPS.
    float RaceFrameCost = 1.0f;
};

struct FPSStatistics {
    /// Fills all from the counts, one a second; at least one count is needed.
    void Calculate(const std::vector<uint32_t>& fps);
    /// The floor of the mean, the sum taken modulo 2^32. 0 for no counts.
    static uint32_t CalculateAverage(const std::vector<uint32_t>& fps);

    uint32_t Average = 0; ///< Frames per second.
    uint32_t Min = 0;
    uint32_t Max = 0;
    bool Valid = false; ///< False until computed.
};

class BenchmarkController : public Component {
public:
    struct BenchmarkPoint {
        Ref<Platform::Camera> Camera; ///< Placed in the scene; on only while its point is measured.
    };

    struct InitResult {
        bool Value = false;
    };

    struct BenchmarkPointResult {
        explicit BenchmarkPointResult(uint32_t seconds = 0) : FPS(seconds, 0) {}

        std::vector<uint32_t> FPS; ///< Frames counted in each measured second.
        FPSStatistics Statistics;
    };

    /// The base keeps the data and reports success.
    virtual Step<> Init(Asset<BenchmarkData> inData, std::shared_ptr<InitResult> outResult);
    virtual Step<> Uninit();
    /// Switches every point's camera off first.
    Step<> BeginBenchmark();
    /// Counts frames from the frame after the point's camera is switched on until inSeconds seconds are measured.
    Step<> Benchmark(BenchmarkPoint inPoint, uint32_t inSeconds, std::shared_ptr<BenchmarkPointResult> outResult);
    Step<> EndBenchmark();

    std::vector<BenchmarkPoint> Points;          ///< At least one.
    Asset<Velmora::BenchmarkData> BenchmarkData; ///< Of the current run, from Init on.

protected:
    virtual Step<> InternalBeginBenchmark();
    virtual Step<> InternalEndBenchmark();
};

} // namespace Orvo::Velmora

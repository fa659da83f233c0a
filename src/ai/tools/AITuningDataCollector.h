// What the tuning tools learn of one AI bike lapping a track: when a lap ends and how long it took, how the bike
// behaved at each point of the track line, and whether it got stuck, left the track or turned away from the line's
// direction. The collector measures in every fixed step and tells its listeners (the director, the training agent,
// the max-speed generator) through its signals, inside that step.
//
// Seconds, metres, the telemetry's m/s, degrees. It lives only in a tuning run: enabled without a director or an
// automatic tuning race mode, it removes itself.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "race/track/Spline.h"

#include <optional>

namespace Orvo::Velmora {

class AIMind;
class SplineFollower;
class DBVehicle;
class DBVehicleSpec;
class DBTrack;
class DBWeather;

/// The marker of a race mode that runs the tuning tools by itself, without a director.
class IAIAutoTuningRaceGameMode {
public:
    virtual ~IAIAutoTuningRaceGameMode() = default;
};

class AITuningDataCollector final : public Component {
public:
    /// One for each point of the track line, and the largest of each measure there.
    struct NodeCollectedInfo {
        float mMaxLateralDrag = 0.0f;            ///< The mean lateral slip of the grounded wheels.
        float mForwardDrag = 0.0f;               ///< The mean forward slip.
        float mLateralDistanceFromSpline = 0.0f; ///< Signed; see Measure.
        float mSpeed = 0.0f;
    };
    using Nodes = std::vector<NodeCollectedInfo>;

    void OnEnable() override;
    void OnFixedStep() override;

    void SetMind(Ref<AIMind> mind) { mMind = mind; }
    /// The lap in progress will not be reported.
    void SetLapInvalid() { mValidLapTime = false; }
    /// As after a restart: the next crossing of the start opens a timed lap.
    void Reset();

    /// The collector's own node list, and the lap's time without any malus.
    Signal<Nodes&, float> OnLapDone;
    Signal<> OnStuck;
    Signal<> OnOutOfTrack;
    Signal<> OnFlip;

    // Settings.
    float mStuckMaxTime = 5.0f;
    float mStuckCheckDeltaPos = 0.1f; ///< Metres in one step: less is standing still.
    float mOutOfTrackMaxTime = 1.0f;
    float mVehicleWidthOffset = 0.5f;
    float mMaxAngleFromTrajectory = 60.0f;
    float mMinTimeBeforeTest = 2.0f; ///< After a reset, before the stuck, flip and off-track tests begin.
    bool isMotorbike = false;
    int FrontWheelIndex = 0;
    int BackWheelIndex = 0;
    Ref<AIMind> mMind;

    // For a developer to watch.
    float mOutOfTrackTime = 0.0f;
    float mMaxDeltaAngle = 0.0f;     ///< Since the last reset.
    float mVehicleHalfSize = -10.0f; ///< Below 0 until measured: a quarter of the bike's length.

    const Nodes& CollectedInfos() const { return mNodesCollectedInfos; }
    float LapTime() const { return mLapTime; }
    float CurrentTime() const { return mCurrentTime; }
    bool ValidLapTime() const { return mValidLapTime; }
    bool FirstHalfDone() const { return mFirstHalfDone; }

private:
    void MeasureVehicle();
    void CollectSlip(NodeCollectedInfo& node) const;
    void CollectSpeedAndDistance(NodeCollectedInfo& node) const;
    void TestOutOfTrack(float stepTime);
    void TestStuck(float stepTime);
    void TestFlip();
    void TestLap(const SplinePoint& point);

    float mCurrentTime = 0.0f;
    Nodes mNodesCollectedInfos;
    float mLapTime = 0.0f;
    bool mValidLapTime = false;
    bool mResetLapTime = false;
    bool mFirstHalfDone = true;
    std::optional<SplinePoint> mLastPoint;
    Ref<SplineFollower> mFollower;
    Vec3 mStuckTestOldPosition{};
    float mStukTime = 0.0f;
};

/// The director's record of one finished lap.
struct AILapData {
    std::vector<AITuningDataCollector::NodeCollectedInfo> mNodesCollectedInfos;
    float mLapTime = 0.0f; ///< With the malus.
    int mRespawns = 0;
    float mMinSplineDistance = Math::MaxFloat;
    float mMaxSplineDistance = -Math::MaxFloat;
    double mAvgSplineDistance = 0.0;
    float mMinSpeed = Math::MaxFloat;
    float mMaxSpeed = -Math::MaxFloat;
    double mAvgSpeed = 0.0;

    /// The six statistics from the nodes: extremes of the absolute values, means of the signed ones.
    void BuildInfos();
};

/// Where a tuning run puts the bike back: this object's position and orientation.
class AITuningStartPosition final : public Component {
public:
    void OnEnable() override;
};

/// What the track-speed run hands each lap's nodes to.
class AITuningComponentBase : public Component {
public:
    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual void EvaluateResults(AITuningDataCollector::Nodes& nodes, const DBVehicle* dbVehicle,
                                 const DBVehicleSpec* dbVehicleSpec, const DBTrack* dbTrack,
                                 const DBWeather* dbWeather) = 0;
};

/// Does nothing yet: what it should make of the speeds, and where it should save them, is open.
class AIMaxSpeedTuningComponent final : public AITuningComponentBase {
public:
    void Initialize() override {}
    void Uninitialize() override {}
    void EvaluateResults(AITuningDataCollector::Nodes&, const DBVehicle*, const DBVehicleSpec*, const DBTrack*,
                         const DBWeather*) override {}

    std::string PathForDBItemSave;
    std::string PathForPrefabItemSave;
};

} // namespace Orvo::Velmora

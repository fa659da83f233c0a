// The racing-line recorder: a development tool that turns laps into track lines (Spline) that the AI may ride as its
// racing line. It runs in the racing-line recording mode, in two forms:
//
// - SplineRecordSystem, with a SplineRecordPointsCollector on the recorded rider's mind: the collector lays a point
//   every 2 m of horizontal travel and samples the speed at each point index of the track line; at each completed
//   lap it reports its points, and the system builds a line of them and keeps it.
// - SplineRecorderGameComponent, a race game component: it keeps the player's bike's latest position at each point
//   index of the track line, from one crossing of the finish line to the next, and builds a line of each lap.
//
// A recorded line's points lie on the track's surface; it has distances, tangents, borders and the lap time that made
// it. Metres and seconds. Nothing here writes a file: SplineRecordSystem::RecordedSplines are the caller's to save.
#pragma once

#include "ai/tools/AITuningDataCollector.h"
#include "core/foundation/Singleton.h"
#include "platform/physics/Contact.h"
#include "race/session/components/BaseRaceGameComponent.h"

#include <deque>

namespace Platform {
class Collider;
class RigidBody;
} // namespace Platform

namespace Orvo::Velmora {

class AIMind;
class AITuningStartPosition;
class FinishLineReachedEvent;
class RaceEvent;
class RaceGameState;
class RacePlayerController;
class SplineFollower;
class SplineRecordPointsCollector;
class Vehicle;

/// One point of a recorded lap.
struct SplineCollectedPoint {
    Vec3 mPoint{};
};
using SplineCollectedPoints = std::vector<SplineCollectedPoint>;

/// A line through the positions, each projected onto the track's surface, with the lap time that made it.
Asset<Spline> BuildRecordedSpline(std::span<const Vec3> positions, float lapTime);

class SplineRecordSystem final : public Singleton<SplineRecordSystem> {
public:
    void OnStart() override;
    void OnFrame() override;

    /// Finds the track line, the human rider and its collector; until it has a collector it looks again each frame.
    void Init();
    void OnCollectorLapDone(SplineCollectedPoints& nodes, AITuningDataCollector::Nodes& hack_SpeedData, float lapTime);

    bool Ready() const { return mReady; }
    const std::vector<Asset<Spline>>& RecordedSplines() const { return mRecordedSplines; }

    Ref<AIMind> mMind; ///< The rider whose laps are recorded; by default the human one.
    Asset<Spline> mSpline;

private:
    void FindRider();

    std::vector<Asset<Spline>> mRecordedSplines;
    Ref<AITuningStartPosition> mTuningStartPosition;
    Ref<SplineRecordPointsCollector> mPointsCollector;
    bool mReady = false;
};

class SplineRecordPointsCollector final : public Component, public TriggerListener {
public:
    enum class LapStartEndCheck { bySplineFollower, byStartTrigger };

    /// Horizontal metres between two collected points.
    static constexpr float PointsDistance = 2.0f;

    void OnEnable() override;
    void OnFixedStep() override;
    void OnTriggerEnter(Collider& other) override;

    void SetMind(Ref<AIMind> mind) { mMind = mind; }
    void SetLapInvalid() { mValidLapTime = false; }
    /// The next lap boundary arms a lap rather than reporting one.
    void ResetLap() { mResetLapTime = true; }
    /// On the horizontal plane.
    static float Distance2D(Vec3 point1, Vec3 point2);

    /// The positions of the lap, one speed a point index of the track line, and the lap's time.
    Signal<SplineCollectedPoints&, AITuningDataCollector::Nodes&, float> OnLapDone;

    // Settings.
    LapStartEndCheck mEndLapCheck = LapStartEndCheck::byStartTrigger;
    Ref<Collider> mTriggerStartCollider;
    Ref<RigidBody> mTriggerStartRigidBody;

    const SplineCollectedPoints& CurrentPoints() const { return mCurrentSplinePoints; }
    const AITuningDataCollector::Nodes& SpeedPoints() const { return m_MaxSpeedPoints; }
    bool ValidLapTime() const { return mValidLapTime; }
    bool FirstHalfDone() const { return mFirstHalfDone; }
    float LapTime() const { return mLapTime; }

private:
    /// Whether a lap boundary was passed in this step.
    bool FollowerBoundary(const SplinePoint& point, int pointsCount, float speed);
    void CompleteLap();

    Ref<AIMind> mMind;
    SplineCollectedPoints mCurrentSplinePoints;
    std::optional<SplinePoint> mLastPoint;
    bool mValidLapTime = false;
    bool mResetLapTime = false;
    bool mFirstHalfDone = false;
    Ref<SplineFollower> mFollower;
    int mLastIdx = -1;
    float mLapTime = 0.0f;
    bool mStartLapByTrigger = false;
    AITuningDataCollector::Nodes m_MaxSpeedPoints;
    bool m_FirstSplineIdxFound = false;
};

/// Marks a collider that starts and ends the collector's laps in trigger mode.
class SplineRecorderStartTrigger final : public Component {
public:
    void OnEnable() override;
};

class SplineRecorderGameComponent final : public BaseRaceGameComponent {
public:
    struct SplineLapData {
        std::vector<Vec3> points;
        float laptime = 0.0f;
        int lapIdx = 0;
    };

    void Init() override;
    void Uninit() override;
    void OnFrame() override;
    /// Init's last steps, for the vehicle and the track line that it found: the next crossing of the vehicle starts
    /// the first lap.
    void Record(Ref<Vehicle> vehicle, Asset<Spline> line);

    /// The lines built so far, oldest first; for a developer's tools. The game keeps none of them.
    Signal<const Asset<Spline>&, const SplineLapData&> OnSplineBuilt;

    Asset<FinishLineReachedEvent> finishLineReachedEvent;

    bool Recording() const { return recording; }
    int LapIndex() const { return lapIndex; }
    const std::vector<std::optional<Vec3>>& PositionsPerSplinePoint() const { return vehiclePositionsPerSplinePoint; }

private:
    void OnFinishLineReached(FinishLineReachedEvent& event);
    void ClearRecordedPoints();
    Step<> SaveSplines();

    Asset<Spline> SplineReference;
    Ref<Vehicle> VehicleReference;
    Ref<SplineFollower> VehicleSplineFollower;
    Ref<RacePlayerController> RacePlayerControllerReference;
    Ref<RaceGameState> CurrGameState;
    std::shared_ptr<RaceEvent> CurrRaceEvent;
    /// None where no frame of the lap sampled the point: such points stay out of the line.
    std::vector<std::optional<Vec3>> vehiclePositionsPerSplinePoint;
    bool recording = false;
    float localLapTime = 0.0f;
    int lapIndex = 1;
    std::deque<SplineLapData> splineAssetsToWriteQueue;
};

} // namespace Orvo::Velmora

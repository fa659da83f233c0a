/*
 * Turns the positions of a ridden lap into a track line, by two separate routes that meet in
 * BuildRecordedSpline. In the first, the system finds the human rider's collector and listens to
 * it; the collector gathers points in the fixed step and hands over its lists at a lap boundary.
 * In the second, the game component samples per frame into one slot a point index, and a
 * finish-line event moves the slots into a queue that a running step empties. In both, the first
 * boundary only arms the recorder, so a partial lap is not built.
 */
#include "ai/tools/SplineRecorder.h"

#include "ai/mind/AIMind.h"
#include "core/travel/SceneSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/events/RaceEvent.h"
#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/SplineFollower.h"
#include "race/track/TrackManager.h"
#include "race/track/import/SplineConverters.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora {
namespace {

/// Points either side of the line's middle that a lap must pass through before its end counts.
constexpr int MiddleWindow = 14;

// A missing system counts as a disabled one; the collector and the start trigger then remove
// themselves when enabled.
bool RecordSystemEnabled() {
    const Ref<SplineRecordSystem> system = SplineRecordSystem::Instance();
    return system && system->IsEnabled();
}

} // namespace

REFLECT_ENUM(SplineRecordPointsCollector::LapStartEndCheck, bySplineFollower, byStartTrigger);

REFLECT(SplineRecordSystem, Singleton<SplineRecordSystem>) {
    FIELD(mMind);
    FIELD(mSpline);
}

REFLECT(SplineRecordPointsCollector, Component) {
    FIELD(mEndLapCheck);
    FIELD(mTriggerStartCollider);
    FIELD(mTriggerStartRigidBody);
}

REFLECT(SplineRecorderStartTrigger, Component) {}

REFLECT(SplineRecorderGameComponent, BaseRaceGameComponent) {
    FIELD(finishLineReachedEvent);
}

Asset<Spline> BuildRecordedSpline(std::span<const Vec3> positions, float lapTime) {
    Asset<Spline> spline = MakeAsset<Spline>();
    // All points go in before the two passes below, so both work on the complete line.
    for (const Vec3& position : positions)
        spline->AddPoint(OldSplineImporter::FindTrackColliderProjection(position));
    spline->BuildInfos();
    spline->FindLeftRightInternalExternalTrackBorders();
    spline->mRecordedLapTime = lapTime;
    return spline;
}

// The recording system.

void SplineRecordSystem::OnStart() {
    Init();
}

void SplineRecordSystem::OnFrame() {
    if (!mReady)
        Init();
}

// May run many times: each lookup is skipped once its field is filled, and a mMind set beforehand
// keeps FindRider from running at all. Only a missing collector holds back mReady; a missing line
// or start position does not.
void SplineRecordSystem::Init() {
    if (!mSpline && TrackManager::Instance())
        mSpline = TrackManager::Instance()->Spline();
    if (!mMind)
        FindRider();
    if (mMind && !mPointsCollector)
        mPointsCollector = mMind->GetComponent<SplineRecordPointsCollector>();
    if (!mTuningStartPosition)
        mTuningStartPosition = FindComponent<AITuningStartPosition>();
    if (!mPointsCollector)
        return;
    mPointsCollector->SetMind(mMind);
    // Removing first keeps a repeated Init from subscribing twice, which would store every lap
    // twice.
    mPointsCollector->OnLapDone.Remove(this, &SplineRecordSystem::OnCollectorLapDone);
    mPointsCollector->OnLapDone.Add(this, &SplineRecordSystem::OnCollectorLapDone);
    mReady = true;
}

void SplineRecordSystem::FindRider() {
    const std::vector<Ref<AIMind>> minds = FindComponents<AIMind>();
    // A mind learns its race record in its own Init, some frames after the spawn: until all know theirs, the human's
    // cannot be told from the others.
    if (std::ranges::any_of(minds, [](const Ref<AIMind>& mind) { return !mind->VehicleData(); }))
        return;
    // Vehicles of riders who are not human are switched off here, as a side effect of the search.
    // If several minds are human, the last one found is kept.
    for (const Ref<AIMind>& mind : minds) {
        const Ref<Vehicle> vehicle = mind->Vehicle();
        const bool human = mind->VehicleData()->IsHuman();
        if (vehicle)
            vehicle->Owner().SetActive(human);
        if (human)
            mMind = mind;
    }
}

// The nodes are the collector's own list, which it clears as soon as this returns, so the
// positions are copied out.
void SplineRecordSystem::OnCollectorLapDone(SplineCollectedPoints& nodes, AITuningDataCollector::Nodes&,
                                            float lapTime) {
    std::vector<Vec3> positions;
    positions.reserve(nodes.size());
    for (const SplineCollectedPoint& node : nodes)
        positions.push_back(node.mPoint);
    mRecordedSplines.push_back(BuildRecordedSpline(positions, lapTime));
}

// The points collector.

void SplineRecordPointsCollector::OnEnable() {
    if (RecordSystemEnabled())
        return;
    SetEnabled(false);
    if (mTriggerStartRigidBody)
        mTriggerStartRigidBody->DestroyComponent();
    if (mTriggerStartCollider)
        mTriggerStartCollider->DestroyComponent();
    DestroyComponent();
}

// Only raises a flag; the next OnFixedStep acts on it, so several entries between two steps count
// as one.
void SplineRecordPointsCollector::OnTriggerEnter(Collider& other) {
    if (other.Owner().GetComponent<SplineRecorderStartTrigger>() && mEndLapCheck == LapStartEndCheck::byStartTrigger) {
        mStartLapByTrigger = true;
        Log::Info("Start Trigger enter");
    }
}

// Height is left out: from (0, 0, 0) to (3, 9, 4) the distance is 5.
float SplineRecordPointsCollector::Distance2D(Vec3 point1, Vec3 point2) {
    return Math::Length(Vec2(point1.x - point2.x, point1.z - point2.z));
}

void SplineRecordPointsCollector::OnFixedStep() {
    if (!mMind || !mMind->Vehicle())
        return;
    const Vehicle& vehicle = *mMind->Vehicle();
    mLapTime += Time::Delta();

    bool boundary = false;
    std::optional<SplinePoint> current;
    if (mEndLapCheck == LapStartEndCheck::byStartTrigger) {
        boundary = mStartLapByTrigger;
        if (boundary)
            mFirstHalfDone = true;
        mStartLapByTrigger = false;
    } else {
        mFollower = vehicle.GetSplineFollower();
        // The lap clock has already advanced, so a step without a current point still counts in
        // the lap's time but adds no position.
        if (!mFollower || !mFollower->MySpline() || !mFollower->HasCurrentPoint())
            return;
        current.emplace().Fill(mFollower->CurrentPoint());
        boundary = FollowerBoundary(*current, mFollower->MySpline()->PointsCount(),
                                    vehicle.GetVehicleDataProvider()->GetSpeed());
    }

    if (boundary && !mResetLapTime)
        CompleteLap();
    // A reset is used up in one step, and a boundary in that same step is ignored. Marking the
    // half as done and the lap as invalid lets the next boundary through CompleteLap without a
    // report, and the lap after it is valid. Time and points run on until that boundary clears
    // them.
    if (mResetLapTime) {
        mResetLapTime = false;
        mFirstHalfDone = true;
        mValidLapTime = false;
    }
    if (current)
        mLastPoint.emplace().Fill(*current);

    const Vec3 position = vehicle.GetVehicleDataProvider()->GetTransform().Position();
    // An empty list takes the position at once, so a new lap starts with a point. At 1.5 m a step
    // the second step is the first to reach 2 m, and points lie 3 m apart.
    if (mCurrentSplinePoints.empty() || Distance2D(position, mCurrentSplinePoints.back().mPoint) >= PointsDistance)
        mCurrentSplinePoints.push_back({position});
}

// Compares the index with the one of the previous step, which OnFixedStep stores after this call;
// the very first step has none and is no boundary. On a line of 1000 points, indices 486 to 514
// mark the half as done, and going from 995 to 3 is a drop of 992, more than 500, so a boundary.
bool SplineRecordPointsCollector::FollowerBoundary(const SplinePoint& point, int pointsCount, float speed) {
    const int index = point.Idx();
    if (std::abs(index - pointsCount / 2) <= MiddleWindow)
        mFirstHalfDone = true;
    if (index != mLastIdx) {
        bool sample = m_FirstSplineIdxFound;
        // Speed sampling waits for the first visit to index 0 and drops whatever came before, so
        // the list begins at the start of the line.
        if (!m_FirstSplineIdxFound && index == 0) {
            m_MaxSpeedPoints.clear();
            m_FirstSplineIdxFound = true;
            sample = true;
        }
        if (sample && (index > mLastIdx || (index == 0 && mLastIdx == pointsCount - 1)) &&
            std::ssize(m_MaxSpeedPoints) < pointsCount)
            m_MaxSpeedPoints.push_back({.mSpeed = speed});
        mLastIdx = index;
    }
    // Only a drop of more than half the line is the start crossed: a respawn or rolling back a point is not.
    return mLastPoint && mLastPoint->Idx() - index > pointsCount / 2;
}

// A boundary reached without passing the middle only restarts the clock and the points, as when
// the rider backs over the start and crosses it again. With the middle passed, an invalid lap goes
// unreported but makes the next one valid.
void SplineRecordPointsCollector::CompleteLap() {
    if (mFirstHalfDone) {
        if (mValidLapTime && m_FirstSplineIdxFound && !OnLapDone.IsEmpty())
            OnLapDone.Raise(mCurrentSplinePoints, m_MaxSpeedPoints, mLapTime);
        mValidLapTime = true;
        mFirstHalfDone = false;
    }
    mLapTime = 0.0f;
    // Each lap's report holds its own points alone.
    mCurrentSplinePoints.clear();
}

void SplineRecorderStartTrigger::OnEnable() {
    if (RecordSystemEnabled())
        return;
    SetEnabled(false);
    DestroyComponent();
}

// The race game component.

void SplineRecorderGameComponent::Init() {
    if (TrackManager::Instance())
        SplineReference = TrackManager::Instance()->Spline();
    const SceneSystem* scenes = SceneSystem::Instance().Get();
    RacePlayerControllerReference =
        scenes ? scenes->GetHumanPlayerController(0).As<RacePlayerController>() : Ref<RacePlayerController>();
    CurrGameState = RaceGameState::Current();
    // Returning before Record leaves the event unregistered and the saving step unstarted.
    if (!SplineReference || !RacePlayerControllerReference || !CurrGameState) {
        Log::Error("[SRGC] - no track line, human race player or race game state: nothing is recorded");
        return;
    }
    CurrRaceEvent = RaceEventUtils::GetSingleRaceEvent(CurrGameState->RaceEvent);
    Record(RacePlayerControllerReference->GetVehicle(), SplineReference);
}

// Can be called again for another vehicle or line: the slots are resized to the new line and laps
// still queued are dropped. The line must not be null, as its point count is read at once.
void SplineRecorderGameComponent::Record(Ref<Vehicle> vehicle, Asset<Spline> line) {
    SplineReference = std::move(line);
    VehicleReference = vehicle;
    VehicleSplineFollower = VehicleReference ? VehicleReference->GetSplineFollower() : nullptr;
    vehiclePositionsPerSplinePoint.assign(static_cast<size_t>(SplineReference->PointsCount()), std::nullopt);
    splineAssetsToWriteQueue.clear();
    recording = false;
    // Stopping the old saving step first leaves a single one to empty the queue.
    StopAllSteps();
    StartStep(SaveSplines());
    if (finishLineReachedEvent) {
        finishLineReachedEvent->Unregister(this, &SplineRecorderGameComponent::OnFinishLineReached);
        finishLineReachedEvent->Register(this, &SplineRecorderGameComponent::OnFinishLineReached);
    }
}

void SplineRecorderGameComponent::Uninit() {
    if (finishLineReachedEvent)
        finishLineReachedEvent->Unregister(this, &SplineRecorderGameComponent::OnFinishLineReached);
    StopAllSteps();
}

void SplineRecorderGameComponent::OnFrame() {
    // Unlike the collector's, this lap clock stands still in frames without a current point.
    if (!recording || !VehicleReference || !VehicleSplineFollower || !VehicleSplineFollower->HasCurrentPoint())
        return;
    localLapTime += Time::Delta();
    const int index = VehicleSplineFollower->CurrentPoint().Idx();
    if (index < std::ssize(vehiclePositionsPerSplinePoint))
        vehiclePositionsPerSplinePoint[static_cast<size_t>(index)] =
            VehicleReference->GetVehicleDataProvider()->GetTransform().Position();
}

void SplineRecorderGameComponent::OnFinishLineReached(FinishLineReachedEvent& event) {
    // One event serves every vehicle: the others' crossings are no lap of the player's.
    if (!VehicleReference || event.Vehicle != VehicleReference)
        return;
    Log::Info("[SRGC] - FinishLine Reached");
    // The first crossing starts the sampling and saves nothing.
    if (!recording) {
        recording = true;
        return;
    }
    SplineLapData lap{.laptime = localLapTime, .lapIdx = lapIndex};
    // Slots are read in index order, not in the order they were filled, and must be read before
    // they are cleared. If 1 of 5 slots is empty, the line gets 4 points.
    for (const std::optional<Vec3>& position : vehiclePositionsPerSplinePoint)
        if (position)
            lap.points.push_back(*position);
    splineAssetsToWriteQueue.push_back(std::move(lap));
    ClearRecordedPoints();
    localLapTime = 0.0f;
    ++lapIndex;
}

// Empties the slots but keeps their number, which OnFrame's bounds check relies on.
void SplineRecorderGameComponent::ClearRecordedPoints() {
    std::ranges::fill(vehiclePositionsPerSplinePoint, std::nullopt);
}

// Runs until StopAllSteps ends it, building laps in the order they were finished. Each lap leaves
// the queue before its line is built, so listeners see only the laps still waiting.
Step<> SplineRecorderGameComponent::SaveSplines() {
    while (true) {
        co_await WaitUntil([this] { return !splineAssetsToWriteQueue.empty(); });
        const SplineLapData lap = std::move(splineAssetsToWriteQueue.front());
        splineAssetsToWriteQueue.pop_front();
        const Asset<Spline> spline = BuildRecordedSpline(lap.points, lap.laptime);
        OnSplineBuilt.Raise(spline, lap);
    }
}

} // namespace Orvo::Velmora

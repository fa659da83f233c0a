/*
 * Turns the fixed steps of one bike into peaks per track point, lap times and three alarms. Each
 * step advances the clocks, updates the node under the bike, runs the off-track, stuck and flip
 * tests, and last looks for a crossing of the start. The first crossing after a reset opens a
 * timed lap; a later one reports it if the bike has passed the middle of the line. Handlers run
 * inside the step and may call Reset, so the reset flag is looked at again after a lap report.
 */
#include "ai/tools/AITuningDataCollector.h"

#include "ai/mind/AIMind.h"
#include "ai/tools/AITuningDirector.h"
#include "core/gamemode/GameMode.h"
#include "core/travel/SceneSystem.h"
#include "platform/graphics/MeshRenderer.h"
#include "race/track/SplineFollower.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {
namespace {

/// Points either side of the line's middle that a lap must pass through to count.
constexpr int MiddleWindow = 14;
/// A bike this far down has fallen through the world.
constexpr float LowestHeight = -3000.0f;

} // namespace

REFLECT(AITuningDataCollector, Component) {
    FIELD(mStuckMaxTime);
    FIELD(mStuckCheckDeltaPos);
    FIELD(mOutOfTrackMaxTime);
    FIELD(mVehicleWidthOffset);
    FIELD(mMaxAngleFromTrajectory);
    FIELD(mMinTimeBeforeTest);
    FIELD(isMotorbike);
    FIELD(FrontWheelIndex);
    FIELD(BackWheelIndex);
    FIELD(mMind);
}

REFLECT(AITuningStartPosition, Component) {}
REFLECT(AITuningComponentBase, Component) {}
REFLECT(AIMaxSpeedTuningComponent, AITuningComponentBase) {
    FIELD(PathForDBItemSave);
    FIELD(PathForPrefabItemSave);
}

void AITuningDataCollector::OnEnable() {
    const Ref<AITuningDirector> director = AITuningDirector::Instance();
    if (director && director->IsEnabled())
        return;
    const SceneSystem* scenes = SceneSystem::Instance().Get();
    if (scenes && dynamic_cast<const IAIAutoTuningRaceGameMode*>(scenes->CurrentGameMode.Get()))
        return;
    SetEnabled(false);
    DestroyComponent();
}

// The lap clock and the collected nodes are left alone. mResetLapTime makes the next TestLap call
// settle the flags, and the crossing that opens a lap sets mLapTime to 0.
void AITuningDataCollector::Reset() {
    mLastPoint.reset();
    mCurrentTime = 0.0f;
    mValidLapTime = false;
    mResetLapTime = true;
    mFirstHalfDone = true;
    mMaxDeltaAngle = 0.0f;
}

void AITuningDataCollector::OnFixedStep() {
    if (!mMind || !mMind->Vehicle())
        return;
    if (mVehicleHalfSize < 0.0f)
        MeasureVehicle();
    mFollower = mMind->Vehicle()->GetSplineFollower();
    if (!mFollower || !mFollower->MySpline())
        return;
    const Spline& line = *mFollower->MySpline();
    const float stepTime = Time::Delta();
    mCurrentTime += stepTime;
    mLapTime += stepTime;
    // Sized once, from the first line seen; the index check below keeps a longer line from writing
    // past the end.
    if (mNodesCollectedInfos.empty())
        mNodesCollectedInfos.resize(static_cast<size_t>(line.PointsCount()));

    // Before the follower has found its place there is no node to fill and no crossing to see.
    const SplinePoint* point = nullptr;
    if (const int i = mFollower->CurrentPoint().Idx();
        mFollower->HasCurrentPoint() && i < std::ssize(mNodesCollectedInfos)) {
        point = &mFollower->CurrentPoint();
        // With 200 points the window is 86 to 114, and being seen at one of these points is
        // enough.
        if (std::abs(i - line.PointsCount() / 2) <= MiddleWindow)
            mFirstHalfDone = true;
        NodeCollectedInfo& node = mNodesCollectedInfos[static_cast<size_t>(i)];
        CollectSlip(node);
        CollectSpeedAndDistance(node);
    }

    if (mValidLapTime && mCurrentTime >= mMinTimeBeforeTest)
        TestOutOfTrack(stepTime);
    // A handler that restarted the bike has set the time back, and the other tests wait again.
    if (mCurrentTime >= mMinTimeBeforeTest) {
        TestStuck(stepTime);
        TestFlip();
    }
    if (point) {
        // Copied before the handlers of a lap can move the follower.
        const SplinePoint current = *point;
        TestLap(current);
        mLastPoint.emplace().Fill(current);
    }
}

void AITuningDataCollector::MeasureVehicle() {
    const std::vector<Ref<MeshRenderer>> renderers = mMind->Vehicle()->GetComponentsInChildren<MeshRenderer>();
    // The extent is already half the size: the bike's half size is taken as half of it again.
    mVehicleHalfSize = 0.5f * RenderUtils::GetBounds(renderers).Extents.z;
}

// Averages the slip over the wheels on the ground, so airborne ones do not dilute it. With no
// wheel down the node stays as it is, which also avoids a division by zero. The peaks start at 0,
// so a negative mean does not change them.
void AITuningDataCollector::CollectSlip(NodeCollectedInfo& node) const {
    const VehicleDataProvider& telemetry = *mMind->Vehicle()->GetVehicleDataProvider();
    Vec2 slip{};
    int grounded = 0;
    const auto count = [&](int index) {
        WheelState state;
        if (telemetry.GetWheelState(index, state) && state.isGrounded) {
            slip += state.currentSlip;
            ++grounded;
        }
    };
    if (isMotorbike) {
        count(FrontWheelIndex);
        count(BackWheelIndex);
    } else {
        for (int i = 0; i < telemetry.GetWheelsCount(); ++i)
            count(i);
    }
    if (grounded == 0)
        return;
    slip /= static_cast<float>(grounded);
    node.mForwardDrag = std::max(node.mForwardDrag, slip.y);
    node.mMaxLateralDrag = std::max(node.mMaxLateralDrag, slip.x);
}

void AITuningDataCollector::CollectSpeedAndDistance(NodeCollectedInfo& node) const {
    node.mSpeed = std::max(node.mSpeed, mMind->Vehicle()->GetVehicleDataProvider()->GetSpeed());
    // Signed, and compared with the absolute value: once negative, a node takes every later value.
    const float lateral = mFollower->LateralDistance();
    if (node.mLateralDistanceFromSpline < std::abs(lateral))
        node.mLateralDistanceFromSpline = lateral;
}

// Time off the track adds up until one step finds the bike with a current point, above the height
// floor and inside the margin. The height check makes a fallen bike count as off whatever
// IsInsideSpline answers.
void AITuningDataCollector::TestOutOfTrack(float stepTime) {
    mOutOfTrackTime += stepTime;
    const Vec3 position = mMind->Vehicle()->GetVehicleDataProvider()->GetTransform().Position();
    if (mFollower->HasCurrentPoint() && position.y > LowestHeight &&
        mFollower->IsInsideSpline(mVehicleWidthOffset + mVehicleHalfSize, 0.0f))
        mOutOfTrackTime = 0.0f;
    if (mOutOfTrackTime > mOutOfTrackMaxTime) {
        mOutOfTrackTime = 0.0f;
        OnOutOfTrack.Raise();
    }
}

// Movement is measured from one step to the next, not from a fixed spot. With steps of 0.02 s the
// default 0.1 m means 5 m/s, and a bike that stays slower for more than 5 s is reported.
void AITuningDataCollector::TestStuck(float stepTime) {
    mStukTime += stepTime;
    const Vec3 position = mMind->Vehicle()->GetVehicleDataProvider()->GetTransform().Position();
    if (Math::Distance(position, mStuckTestOldPosition) > mStuckCheckDeltaPos)
        mStukTime = 0.0f;
    mStuckTestOldPosition = position;
    if (mStukTime > mStuckMaxTime) {
        OnStuck.Raise();
        mStukTime = 0.0f;
    }
}

void AITuningDataCollector::TestFlip() {
    const Ref<SplineFollower> follower = mMind->GetTrajectorySplineFollower();
    if (!follower || !follower->MySpline() || !follower->HasCurrentPoint())
        return;
    const SplinePoint& here = follower->CurrentPoint();
    const Vec3 next = follower->MySpline()->GetNextPointSafe(here).Position();
    // Height is dropped before normalising, so riding up or down a slope does not add to the
    // angle.
    const auto flat = [](Vec3 v) { return Math::Normalized(Vec3(v.x, 0.0f, v.z)); };
    const Vec3 direction = flat(next - here.Position());
    const Vec3 heading = flat(mMind->Vehicle()->GetVehicleDataProvider()->GetTransform().Forward());
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that. A product of 0 gives 90 degrees, above the default limit of 60.
    const float angle = std::abs(std::acos(std::clamp(Math::Dot(heading, direction), -1.0f, 1.0f)) * 57.29578f);
    mMaxDeltaAngle = std::max(mMaxDeltaAngle, angle);
    if (angle > mMaxAngleFromTrajectory)
        OnFlip.Raise();
}

void AITuningDataCollector::TestLap(const SplinePoint& point) {
    // The first call after a reset only settles the flags. With the first half marked as done, the
    // next crossing can open a timed lap without a pass through the middle.
    if (mResetLapTime) {
        mFirstHalfDone = true;
        mValidLapTime = false;
        mResetLapTime = false;
        return;
    }
    // Only a drop of more than half the line is the start crossed: a respawn or rolling back a point is not.
    const int count = std::ssize(mNodesCollectedInfos);
    // With 200 points, going from 199 to 0 is a drop of 199, above 100, and counts. Crossing
    // backwards from 0 to 199 gives a negative drop and does not.
    if (!mLastPoint || mLastPoint->Idx() - point.Idx() <= count / 2)
        return;
    if (!mFirstHalfDone) {
        mLapTime = 0.0f;
        return;
    }
    if (mValidLapTime && !OnLapDone.IsEmpty()) {
        OnLapDone.Raise(mNodesCollectedInfos, mLapTime);
        mValidLapTime = true;
        mFirstHalfDone = false;
        mLapTime = 0.0f;
        // A handler may have called Reset during the signal, and the lines above have just
        // overwritten its flags. Putting them back makes the next crossing open a lap instead of
        // reporting one.
        if (mResetLapTime) {
            mFirstHalfDone = true;
            mValidLapTime = false;
            mResetLapTime = false;
        }
        return;
    }
    // The crossing that opens the first timed lap.
    mValidLapTime = true;
    mFirstHalfDone = false;
    mLapTime = 0.0f;
}

// Meant to run once on a fresh record, because the averages are added to what is there. Distances
// of -2 and 2 give a minimum and maximum of 2 but an average of 0. Without nodes the loop does not
// run and the starting values remain.
void AILapData::BuildInfos() {
    const auto count = static_cast<double>(mNodesCollectedInfos.size());
    for (const AITuningDataCollector::NodeCollectedInfo& node : mNodesCollectedInfos) {
        mMinSplineDistance = std::min(mMinSplineDistance, std::abs(node.mLateralDistanceFromSpline));
        mMaxSplineDistance = std::max(mMaxSplineDistance, std::abs(node.mLateralDistanceFromSpline));
        mMinSpeed = std::min(mMinSpeed, std::abs(node.mSpeed));
        mMaxSpeed = std::max(mMaxSpeed, std::abs(node.mSpeed));
        mAvgSplineDistance += node.mLateralDistanceFromSpline / count;
        mAvgSpeed += node.mSpeed / count;
    }
}

// A director keeps this marker even when it is not enabled; the collector asks for an enabled one.
void AITuningStartPosition::OnEnable() {
    if (AITuningDirector::Instance())
        return;
    SetEnabled(false);
    DestroyComponent();
}

} // namespace Orvo::Velmora

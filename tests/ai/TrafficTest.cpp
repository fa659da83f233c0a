/*
 * Gives each bike on the test ring an AI mind and lets a test pose bikes and step a mind by hand.
 * StartRiders builds the minds from one YAML template and stores them in the order of Bikes, so
 * the same rider index reaches a bike and its mind. Pose moves a bike's body and then refreshes
 * both followers, after which Think runs that mind's race info, sensors and tactical layer.
 * PlaceOf and SideOf read the bike's own follower, not the mind's.
 */
#include "ai/TrafficTest.h"

#include "ai/input/AIVehicleInputProvider.h"
#include "ai/system/AISystem.h"

namespace Orvo::VKZ {

using namespace Velmora;

REFLECT(LaneBehaviour, BaseAIBehaviour) {
    FIELD(Ahead);
    FIELD(Side);
    FIELD(Speed);
}

void LaneBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    const SplineFollower& follower = *mMind->Vehicle()->GetSplineFollower();
    // Without a current point on the spline there is nothing to aim along, so the target info
    // keeps what it already held.
    if (!follower.HasCurrentPoint())
        return;
    const Spline& line = *follower.MySpline();
    SplinePoint point;
    line.GetNextPointByDistanceInterpolated(follower.CurrentPoint(), Ahead, point);
    currentTargetInfo.mTargetPositionDistance = Ahead;
    // The direction runs from the interpolated point to the spline point after it, so it follows
    // the line at the target rather than pointing from the bike to the target.
    currentTargetInfo.mTargetDirection = Math::Normalized(line.GetNextPoint(point).Position() - point.Position());
    // Side counts to the right, so it is negated for the spline's lateral offset.
    currentTargetInfo.mTargetPosition = line.GetLateralPointPosition(point, -Side);
    currentTargetInfo.mTargetSpeed = Speed;
    currentTargetInfo.mTargetSpeedDistance = Ahead;
    // The borders are measured from the lane instead of the line. With borders 5 m away on both
    // sides and Side at 2, the left one is 7 m off and the right one 3 m.
    currentTargetInfo.mLeftBorder = point.LeftBorderDistance() + Side;
    currentTargetInfo.mRightBorder = point.RightBorderDistance() - Side;
}

namespace {

// The tuning that races on the shipped circuits, and the sizes of bike and rider.
constexpr std::string_view MindTemplate = R"(
name: Mind
AIMind:
  splineFollower: .
  mPsyche: .
  mFsm: .
  mConfig:
    mTargetToSteerCurve: [[0, 0, 2.5], [0.4, 1, 2.5, 0], [1, 1, 0]]
    mMaxSpeed: 300
    mThrottleStep: 3
    mDeltaSpeedNoThrottle: 0
    mDeltaSpeedFulThrottleStep: 8
    mBrakeStep: 5
    mDeltaSpeedNoBrake: 1
    mDeltaSpeedFullBrakeStep: 10
    mSafeBorderDist: 1.5
    mHorizontalSize: 0.8
    mVerticalSize: 2.1
AIPsyche: {}
SplineFollower: {}
StateMachine: {enabled: false, Graph: {start: Idle, states: {Idle: {}}}}
AINearByVehiclesBySplineSensor: {mId: Nearby}
AINearbyVehiclesBySpatialCheckSensor: {mId: Around, CollisionRayCastLayer: Vehicle}
AISplineInfoCollectorSensor:
  mId: Line
  splineSamplesMinDistance: 3
  splineSamplesMaxDistance: 42
  splineFollowerMinDistance: 4
  splineFollowerMidDistance: 42
  splineFollowerMaxDistance: 130
LaneBehaviour: {mId: Lane}
CollisionAvoidBehaviour:
  mId: Avoid
  mNearbyVehiclesSensorId: Nearby
  mSplineInfoSensorId: Line
  mObstacleSizeByDeltaSpeed: 0.05
  mVehicleToVehicleSize: 1.5
KeepNextAISpeedBehaviour: {mId: KeepNext, mNearbyVehicleSensorID: Nearby, mSplineInfoCollectorID: Line}
KeepTargetAISpeedBehaviour: {mId: KeepTarget, mNearbyVehicleSensorID: Nearby}
AISpeedLimitBehaviour: {mId: Limit}
AIFullThrottleBehaviour: {mId: FullThrottle}
# Without these flags its brake and throttle would not count.
AIForceStopBehaviour:
  mId: Stop
  mCurrentStepResult: {ConsiderBrakeValue: true, ConsiderThrottleValue: true, ForceTargetAndSpeedThrottleTo0: true}
)";

} // namespace

// The text in parts is joined to the template before parsing, so it has to be YAML at the
// template's top level, where the components stand.
void TrafficTest::StartRiders(std::initializer_list<float> places, const std::string& parts) {
    Start(places);
    Spawn(R"(
        AISystem:
          mAIUpdateStrategicStepDeltaTime: 0.1
          mAIUpdateTacticalStepDeltaTime: 0.02
          mAIUpdateControlStepDeltaTime: 0.02
          NumMindsUpdatePerStep: 30)");
    const Asset<Template> mind = LoadText<Template>(std::string(MindTemplate) + parts);
    for (const Ref<VKZBike>& bike : Bikes) {
        const Ref<AIMind> added = mind->Instantiate(bike->Owner())->GetComponent<AIMind>();
        const Ref<AIVehicleInputProvider> input = bike->Owner().GetComponentInChildren<AIVehicleInputProvider>();
        input->GetVehicleInputProviderModifiers<AIVehicleInputProviderModifierMult>()->SetEnabled(false);
        // The vehicle and its input provider are handed over before Init, and the spline only
        // after it.
        added->SetVehicle(bike);
        added->SetInputProvider(input);
        added->Init();
        added->SetSpline(TrackManager::Instance()->AISpline());
        m_minds.push_back(added);
    }
}

void TrafficTest::UseLongerMainLine() {
    constexpr float Longer = 1.05f;
    const Asset<Spline> main = MakeAsset<Spline>();
    // Scaling each point about the origin lengthens the line by the same factor, so 100 m of it
    // become 105 m. BuildInfos has to follow the last point, as it works on the finished list.
    for (float metres = 0.0f; metres < Lap; metres += 2.0f)
        main->AddPoint(At(metres) * Longer);
    main->BuildInfos();
    TrackManager::Instance()->spline = main;
}

void TrafficTest::Pose(int rider, float metres, float side, float speed) {
    RigidBody& body = Body(rider);
    body.Teleport(At(metres, side), Heading(metres));
    body.SetVelocity(Heading(metres) * Math::Forward * speed);
    // Clears any spin left from before, so that a pose does not depend on what the bike did
    // earlier.
    body.SetAngularVelocity({});
    // Pose runs no frame, so both followers are reset and updated here. Otherwise PlaceOf, SideOf
    // and the mind would still see the place before the teleport.
    for (SplineFollower* follower : {Bikes.at(rider)->SplineFollower.Get(), Mind(rider).splineFollower.Get()}) {
        follower->Reset();
        follower->MyUpdate(follower->GetTransform().Position());
    }
}

// Think(1, 50) gives rider 1's mind a second of tactical time. The order matters: the tactical
// layer decides on what the sensors gathered just before it in the same step.
void TrafficTest::Think(int rider, int steps) {
    AIMind& mind = Mind(rider);
    for (int i = 0; i < steps; ++i) {
        mind.UpdateRaceInfo();
        mind.UpdateAISensors(Step);
        mind.UpdateTacticalLayerAI(Step);
    }
}

float TrafficTest::PlaceOf(int rider) const {
    return Bikes.at(rider)->SplineFollower->CurrentPoint().DistanceOnSpline();
}

float TrafficTest::SideOf(int rider) const {
    return Bikes.at(rider)->SplineFollower->LateralDistance();
}

} // namespace Orvo::VKZ

#include "ai/tools/SplineRecorder.h"

#include "ai/tools/TuningFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/track/SplineFile.h"

namespace Orvo::Velmora {
namespace {

/// One rider on a circle of 200 points over flat ground, carried round by hand, its laps recorded by the system.
class SplineRecorderTest : public MindTest {
public:
    static constexpr int Points = 200;
    static constexpr float Radius = 100.0f;
    /// Above the ground. The projection looks upwards from below first, and so finds the ground's underside, 0.1 m
    /// below its top.
    static constexpr float RideHeight = 0.4f;

    SplineRecorderTest() {
        Spawn("{layer: TrackRaycast, position: [0, -0.05, 0], BoxCollider: {Size: [400, 0.1, 400]}}");
        Line = MakeAsset<Spline>();
        for (int i = 0; i < Points; ++i) {
            SplinePoint& point = Line->AddPoint(At(static_cast<float>(i)));
            point.mLeftBorderDistance = point.mRightBorderDistance = 5.0f;
        }
        Line->BuildInfos();
        System = Spawn<SplineRecordSystem>("SplineRecordSystem: {}");
        Rider = Spawn("{TuningVehicle: {}, FakeTelemetry: {}, SplineFollower: {}, children: {AI: {AIMind: "
                      "{mVehicle: /, mFsm: ., mPsyche: ., splineFollower: .}, AIPsyche: {}, SplineFollower: {}, "
                      "StateMachine: {enabled: false, Graph: {start: Idle, states: {Idle: {}}}}, "
                      "SplineRecordPointsCollector: {mEndLapCheck: bySplineFollower}}}}");
        Rider->GetComponent<FakeTelemetry>()->Speed = 40.0f;
        Mind = Rider->GetComponentInChildren<AIMind>();
        Mind->Init();
        Rider->GetComponent<SplineFollower>()->SetMySpline(Line);
        Collector = Mind->GetComponent<SplineRecordPointsCollector>();
        System->mMind = Mind;
        System->mSpline = Line;
        Collector->OnLapDone.Add(Collector.Get(),
                                 [this](SplineCollectedPoints& points, AITuningDataCollector::Nodes&, float lapTime) {
                                     Reports.push_back({points.size(), lapTime});
                                 });
    }

    static Vec3 At(float index, float right = 0.0f) {
        const float angle = Math::TwoPi * index / Points;
        return (Radius + right) * Vec3(std::cos(angle), 0.0f, std::sin(angle));
    }
    void Place(Vec3 position) {
        Rider->GetTransform().SetPose(position, Quat());
        RunFrames();
    }
    /// A point a frame; each point a little off the line, as a rider weaves.
    void RideTo(float index) {
        for (float at = m_at; at <= index; at += 1.0f)
            Place(At(at, Weave(at)) + Vec3(0, RideHeight, 0));
        m_at = index;
    }
    void StartAt(float index) {
        m_at = index;
        Place(At(index) + Vec3(0, RideHeight, 0));
    }
    static float Weave(float index) { return 3.0f * std::sin(index * 0.1f); }

    struct Report {
        size_t points;
        float lapTime;
    };

    Asset<Spline> Line;
    Ref<SplineRecordSystem> System;
    Ref<SceneObject> Rider;
    Ref<AIMind> Mind;
    Ref<SplineRecordPointsCollector> Collector;
    std::vector<Report> Reports;

private:
    float m_at = 0.0f;
};

TEST_F(SplineRecorderTest, TheFirstLapIsOnlyArmedAndTheNextIsRecordedOnTheLineRidden) {
    StartAt(150);
    ASSERT_TRUE(System->Ready());
    // The crossing at 200 comes before the middle: nothing. The one at 400 arms the lap, and 600 ends it.
    RideTo(399);
    EXPECT_FALSE(Collector->ValidLapTime());
    RideTo(401);
    EXPECT_TRUE(Collector->ValidLapTime());
    EXPECT_TRUE(Reports.empty());
    RideTo(605);
    ASSERT_EQ(Reports.size(), 1u);
    // A lap's own points alone: one a step, as each step travels 3.1 m.
    EXPECT_NEAR(static_cast<double>(Reports[0].points), Points, 2.0);
    EXPECT_NEAR(Reports[0].lapTime, Points * FrameSeconds, 0.05);
    // The speeds of the first lap seen from index 0 on, one a point.
    EXPECT_EQ(std::ssize(Collector->SpeedPoints()), Points);
    EXPECT_EQ(Collector->SpeedPoints()[7].mSpeed, 40.0f);

    ASSERT_EQ(System->RecordedSplines().size(), 1u);
    const Spline& recorded = *System->RecordedSplines()[0];
    EXPECT_NEAR(recorded.RecordedLapTime(), Points * FrameSeconds, 0.05);
    ASSERT_GT(recorded.PointsCount(), Points - 3);
    // Each point lies on the ground, under a metre from where the bike rode: the circle, weaving.
    for (const SplinePoint& point : recorded.mPoints) {
        const Vec3 at = point.Position();
        const float angle = std::atan2(at.z, at.x);
        const float index = std::fmod(angle / Math::TwoPi * Points + Points, static_cast<float>(Points));
        // The weave of the nearest point ridden; the rider moved a point a step.
        float nearest = Math::MaxFloat;
        for (float ridden = 400.0f; ridden <= 605.0f; ridden += 1.0f) {
            const Vec3 there = At(ridden, Weave(ridden));
            nearest = std::min(nearest, Math::Distance(Vec3(there.x, 0, there.z), at));
        }
        EXPECT_LT(nearest, 1.0f) << "at index " << index;
        EXPECT_NEAR(at.y, -0.1f, 0.01f);
    }
    EXPECT_GT(recorded.Length(), 600.0f);

    // Saved and read back as the race reads a line, it is the same line.
    const Asset<Spline> loaded = DecodeSpline(EncodeSpline(recorded), "recorded.spline");
    ASSERT_EQ(loaded->PointsCount(), recorded.PointsCount());
    EXPECT_EQ(loaded->PointAt(10).Position(), recorded.PointAt(10).Position());
    EXPECT_EQ(loaded->RecordedLapTime(), recorded.RecordedLapTime());
}

TEST_F(SplineRecorderTest, RollingBackOrARespawnMidLapIsNoCrossing) {
    StartAt(150);
    RideTo(520);
    // Half the line or less back: the lap goes on.
    StartAt(420);
    RideTo(605);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_GT(Reports[0].points, static_cast<size_t>(Points));
}

TEST_F(SplineRecorderTest, APointIsLaidEveryTwoMetresOnTheGroundPlaneOnly) {
    StartAt(0);
    const size_t first = Collector->CurrentPoints().size();
    ASSERT_EQ(first, 1u);
    const Vec3 start = At(0);
    const struct {
        Vec3 move;
        size_t points;
    } cases[] = {
        {{0, 0, 1.5f}, 1},  // short of 2 m
        {{0, 30, 1.5f}, 1}, // climbing does not count
        {{0, 0, 2.0f}, 2},  // 2 m on the ground
        {{0, 0, 3.0f}, 2},  // 1 m from the last point
        {{0, 0, 4.5f}, 3},
    };
    for (const auto& step : cases) {
        Place(start + step.move);
        EXPECT_EQ(Collector->CurrentPoints().size(), step.points) << step.move.y << ", " << step.move.z;
    }
    EXPECT_FLOAT_EQ(SplineRecordPointsCollector::Distance2D({0, 0, 0}, {3, 50, 4}), 5.0f);
}

TEST_F(SplineRecorderTest, WithoutAnEnabledSystemTheCollectorAndTriggersRemoveThemselves) {
    System->Owner().Destroy();
    RunFrames();
    const Ref<SceneObject> rider =
        Spawn("{SphereCollider: {IsTrigger: true}, RigidBody: {IsKinematic: true}, SplineRecordPointsCollector: "
              "{mTriggerStartCollider: ., mTriggerStartRigidBody: .}, SplineRecorderStartTrigger: {}}");
    RunFrames();
    EXPECT_FALSE(rider->GetComponent<SplineRecordPointsCollector>());
    EXPECT_FALSE(rider->GetComponent<SplineRecorderStartTrigger>());
    EXPECT_FALSE(rider->GetComponent<Collider>());
    EXPECT_FALSE(rider->GetComponent<RigidBody>());
}

TEST_F(SplineRecorderTest, WithoutAMindGivenTheSystemWaitsUntilEveryMindKnowsItsRaceRecord) {
    System->Owner().Destroy();
    RunFrames();
    const Ref<SplineRecordSystem> system = Spawn<SplineRecordSystem>("SplineRecordSystem: {}");
    RunFrames(3);
    // The rider's mind has no record yet: the human cannot be told, and no bike is put away meanwhile.
    EXPECT_FALSE(system->Ready());
    EXPECT_FALSE(system->mMind);
    EXPECT_TRUE(Rider->IsActive());
}

/// The race component, on the same ground: it keeps the bike's latest position at each point of the track line.
class SplineRecorderGameComponentTest : public SplineRecorderTest {
public:
    SplineRecorderGameComponentTest() {
        FinishLine = MakeAsset<FinishLineReachedEvent>();
        Component = Spawn<SplineRecorderGameComponent>("SplineRecorderGameComponent: {}");
        Component->finishLineReachedEvent = FinishLine;
        Component->Record(Rider->GetComponent<Vehicle>(), Line);
        Component->OnSplineBuilt.Add(
            Component.Get(), [this](const Asset<Spline>& spline, const SplineRecorderGameComponent::SplineLapData&) {
                Built.push_back(spline);
            });
        Other = Spawn<Vehicle>("{TuningVehicle: {}, FakeTelemetry: {}, SplineFollower: {}}");
    }
    void Cross(const Ref<Vehicle>& vehicle) {
        FinishLine->Vehicle = vehicle;
        FinishLine->Raise();
    }

    Asset<FinishLineReachedEvent> FinishLine;
    Ref<SplineRecorderGameComponent> Component;
    Ref<Vehicle> Other;
    std::vector<Asset<Spline>> Built;
};

TEST_F(SplineRecorderGameComponentTest, RecordsThePlayersLapsBetweenItsOwnCrossingsAndLeavesOutUnreachedPoints) {
    StartAt(0);
    Cross(Other); // another bike's crossing opens nothing
    EXPECT_FALSE(Component->Recording());
    Cross(Rider->GetComponent<Vehicle>());
    EXPECT_TRUE(Component->Recording());
    RideTo(120);
    // A respawn past twenty points: those are never sampled.
    StartAt(140);
    RideTo(199);
    Cross(Other);
    EXPECT_EQ(Component->LapIndex(), 1);
    Cross(Rider->GetComponent<Vehicle>());
    EXPECT_EQ(Component->LapIndex(), 2);
    RunFrames();
    ASSERT_EQ(Built.size(), 1u);
    const Spline& recorded = *Built[0];
    EXPECT_NEAR(recorded.RecordedLapTime(), 180 * FrameSeconds, 0.1);
    // The points that the follower found the bike at, and none at the world's origin: the twenty skipped are out.
    EXPECT_LE(recorded.PointsCount(), 181);
    EXPECT_GT(recorded.PointsCount(), 100);
    for (const SplinePoint& point : recorded.mPoints)
        EXPECT_NEAR(Math::Length(Vec2(point.Position().x, point.Position().z)), Radius, 3.5f);
    // The next lap started empty: only the frame since holds a position.
    EXPECT_LE(std::ranges::count_if(Component->PositionsPerSplinePoint(),
                                    [](const std::optional<Vec3>& position) { return position.has_value(); }),
              1);
    Component->Uninit();
    Cross(Rider->GetComponent<Vehicle>());
    EXPECT_EQ(Component->LapIndex(), 2);
}

} // namespace
} // namespace Orvo::Velmora

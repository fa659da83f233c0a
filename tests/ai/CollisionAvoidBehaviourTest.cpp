#include "ai/behaviours/CollisionAvoidBehaviour.h"
#include "ai/TrafficTest.h"

#include <ranges>

namespace Orvo::VKZ {
namespace {

using namespace Velmora;

// Rider 1 rides the line at 10 m/s with collision avoidance; the others stand or ride ahead of it. Rider 0, the human,
// is out of the way.
class CollisionAvoidBehaviourTest : public TrafficTest {
public:
    static constexpr float Speed = 10.0f;
    static constexpr float Radius = Lap / (2.0f * Math::Pi);

    void StartApproach(std::initializer_list<float> places) {
        StartRiders(places);
        Lane(1).Speed = Speed * 3.6f;
        Mind(1).EnableBehaviour(ObjectId("Lane"));
        Mind(1).EnableBehaviour(ObjectId("Avoid"));
        Pose(1, 100, 0, Speed);
    }

    LaneBehaviour& Lane(int rider) { return Part<LaneBehaviour>(rider); }
    CollisionAvoidBehaviour& Avoid() { return Part<CollisionAvoidBehaviour>(1); }
    const AITargetInfo& Target() const { return Mind(1).LastFrameTargetInfo(); }
    /// Of the target, to the right of the median.
    float TargetSide() const {
        const Vec3 target = Target().mTargetPosition;
        return Radius - Math::Length(Vec2(target.x, target.z));
    }
};

TEST_F(CollisionAvoidBehaviourTest, BrakesHardForAStandingRiderAboutToBeReached) {
    StartApproach({300, 100, 107});
    Pose(2, 107, -0.3f);
    Think(1);

    // The standing rider's mind has no target of its own, so it counts as aiming for 1 km/h.
    const float closing = Speed - 1.0f / 3.6f;
    EXPECT_NEAR(Target().mTargetSpeed, Mind(1).AiConfig().mMinSpeed - 3.0f, 0.01f);
    EXPECT_NEAR(Target().mTargetSpeedChangeSpeed, std::pow(closing / 7.0f, 2.5f), 0.05f);
    EXPECT_GT(TargetSide(), 0.05f) << "passes on the side where the span ends nearer";
}

TEST_F(CollisionAvoidBehaviourTest, MovesAsideWithoutBrakingForARiderFurtherOn) {
    StartApproach({300, 100, 140});
    Pose(2, 140, -0.3f);
    Think(1);

    EXPECT_EQ(Target().mTargetSpeed, Speed * 3.6f);
    EXPECT_EQ(Target().mTargetSpeedChangeSpeed, 1.0f);
    EXPECT_GT(TargetSide(), 0.05f);
}

TEST_F(CollisionAvoidBehaviourTest, LeavesARiderAtTheSamePaceAlone) {
    StartApproach({300, 100, 107});
    Lane(2).Speed = Speed * 3.6f;
    Mind(2).EnableBehaviour(ObjectId("Lane"));
    Pose(2, 107, 0, Speed);
    Think(2);
    Think(1);

    EXPECT_EQ(Target().mTargetSpeed, Speed * 3.6f);
    EXPECT_NEAR(TargetSide(), 0.0f, 0.01f);
    EXPECT_EQ(Avoid().SideCorrection(), 0.0f);
}

// The three standing riders close the road from edge to edge. The target lies on the ring's bend, where measuring its
// side from the rider's own place on the spline would put it 2 m off.
TEST_F(CollisionAvoidBehaviourTest, BoxedInBehindStandingRidersHeadsForTheNearerEdge) {
    StartApproach({300, 100, 120, 120, 120});
    Pose(1, 100, -0.3f, Speed);
    Pose(2, 120, -3.3f);
    Pose(3, 120, 0);
    Pose(4, 120, 3.3f);
    Think(1, 200);

    // The edge keeps half the safe distance at 10 m/s, and the rider heads 0.4 m inside that.
    const float edge = HalfWidth - 0.5f * Mind(1).AiConfig().mSafeBorderDist;
    EXPECT_NEAR(TargetSide(), -(edge - 0.4f), 0.1f);
}

TEST_F(CollisionAvoidBehaviourTest, DriftsBackAtItsReductionRateOnceNothingBlocks) {
    StartApproach({300, 100, 140});
    Pose(2, 140, -0.3f);
    Think(1, 50);
    const float moved = Avoid().SideCorrection();
    ASSERT_LT(moved, -0.5f);

    Pose(2, 250, 0);
    Think(1, 10);
    EXPECT_NEAR(Avoid().SideCorrection(), moved + 10 * Step * Avoid().mCorrectionReductionFactor, 1e-4f);
}

TEST_F(CollisionAvoidBehaviourTest, WithoutSpreadTheCorrectionLeavesTheTargetAlone) {
    StartApproach({300, 100, 140});
    Avoid().m_avoidanceSpreadFactor = 0.0f;
    Pose(2, 140, -0.3f);
    Think(1, 10);

    EXPECT_LT(Avoid().SideCorrection(), 0.0f);
    EXPECT_NEAR(TargetSide(), 0.0f, 0.01f);
}

TEST_F(CollisionAvoidBehaviourTest, APresetTakesEffectAtOnce) {
    StartApproach({300, 100, 107});
    Avoid().SetCommonConfig(LoadText<AICollisionAvoidBhConfigData>("class: AICollisionAvoidBhConfigData\n"
                                                                   "mBreakOnTimeToReach: 0.5"));
    Pose(2, 107, -0.3f);
    Think(1);

    EXPECT_EQ(Avoid().mBreakOnTimeToReach, 0.5f);
    EXPECT_EQ(Target().mTargetSpeed, Speed * 3.6f) << "the rider is 0.72 s away, which is no longer too near";
}

TEST_F(CollisionAvoidBehaviourTest, ASteadyStepAllocatesNothing) {
    StartApproach({300, 100, 104, 112, 96});
    Mind(1).ActivateSensor(ObjectId("Around"));
    Pose(2, 104, -1.0f, 5.0f);
    Pose(3, 112, 1.0f, 5.0f);
    Pose(4, 96, 0.0f, 12.0f);
    Think(1, 5);

    const size_t before = AllocationCount();
    Think(1, 50);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(CollisionAvoidBehaviourTest, RidesRoundABikeStandingOnTheLine) {
    StartApproach({300, 100, 160});
    Lane(1).Speed = 50.0f;
    Pose(2, 160, 0);

    float nearest = Math::MaxFloat;
    float widest = 0.0f;
    for (int frame = 0; frame < 400 && PlaceOf(1) < 180.0f; ++frame) {
        RunFrames();
        const Vec3 between = Body(1).Position() - Body(2).Position();
        nearest = std::min(nearest, Math::Length(Vec2(between.x, between.z)));
        widest = std::max(widest, std::abs(SideOf(1)));
    }
    EXPECT_GT(PlaceOf(1), 170.0f) << "got past";
    EXPECT_GT(nearest, 1.5f);
    EXPECT_LT(widest, HalfWidth);
}

// Six riders on a grid of three rows, the fastest at the back, all wanting the same line, each at a pace of its own.
// Without avoidance they crash. The ring is one long narrow bend, on which a bike rides a little inside its target, so
// the edge of the road is given half a metre.
TEST_F(CollisionAvoidBehaviourTest, APackRidesThroughOnTheShippedPresetWithoutATouch) {
    StartRiders({300, 0, 0, 0, 0, 0, 0});
    const auto normal = Assets().Load<AICollisionAvoidBhConfigData>("ai/collision_avoid#Normal");
    for (int rider = 1; rider <= 6; ++rider) {
        const int row = (rider - 1) / 2;
        Pose(rider, 20.0f - 8.0f * row, rider % 2 ? -1.5f : 1.5f, 12.0f);
        Lane(rider).Speed = 55.0f + 15.0f * row + (rider % 2 ? 0.0f : 7.0f);
        Part<CollisionAvoidBehaviour>(rider).SetCommonConfig(normal);
        Mind(rider).EnableBehaviour(ObjectId("Lane"));
        Mind(rider).EnableBehaviour(ObjectId("Avoid"));
    }

    float nearest = Math::MaxFloat;
    float widest = 0.0f;
    const auto leader = [&] { return std::ranges::max(std::views::iota(1, 7), {}, [&](int r) { return PlaceOf(r); }); };
    for (int frame = 0; frame < 1000 && PlaceOf(leader()) < 280.0f; ++frame) {
        RunFrames();
        for (int rider = 1; rider <= 6; ++rider) {
            widest = std::max(widest, std::abs(SideOf(rider)));
            ASSERT_FALSE(Bikes[rider]->BikeController->isFallen()) << "rider " << rider;
            for (int other = rider + 1; other <= 6; ++other) {
                const Vec3 between = Body(rider).Position() - Body(other).Position();
                nearest = std::min(nearest, Math::Length(Vec2(between.x, between.z)));
            }
        }
    }
    EXPECT_GT(nearest, 0.5f) << "bikes side by side touch at 0.3 m";
    EXPECT_LT(widest, HalfWidth + 0.5f);
}

} // namespace
} // namespace Orvo::VKZ

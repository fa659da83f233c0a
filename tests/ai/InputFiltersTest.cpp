#include "ai/MindFixture.h"
#include "ai/filters/AIInputFilters.h"
#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"
#include "ai/mind/AIPsyche.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Overlay.h"

namespace Orvo::Velmora {
namespace {

struct Controls {
    float Steer = 0.0f;
    float Throttle = 0.0f;
    float Brake = 0.0f;
};

/// What a filter makes of each of a series of steps.
struct FilterCase {
    std::string_view Name;
    std::string_view Filter; ///< A component of the rider's object, as a template writes it.
    float Kmh;
    std::vector<std::pair<Controls, Controls>> Steps; ///< In, and what comes out.
};

void PrintTo(const FilterCase& filterCase, std::ostream* out) {
    *out << filterCase.Name;
}

class InputFilterTest : public MindTest, public testing::WithParamInterface<FilterCase> {};

constexpr float TacticalStep = 0.05f;

const FilterCase FilterCases[] = {
    {"SteerMovesByTheLeastDeltaAtRest",
     "AIMaxValuesInputFilter: {mMinSteeringDelta: 0.2, mMaxSteeringDelta: 0.6, mSteeringDeltaMaxSpeed: 100}",
     0.0f,
     {{{0.9f}, {0.2f}}, {{0.9f}, {0.4f}}, {{-0.9f}, {0.2f}}}},
    {"SteerDeltaGrowsWithSpeed",
     "AIMaxValuesInputFilter: {mMinSteeringDelta: 0.2, mMaxSteeringDelta: 0.6, mSteeringDeltaMaxSpeed: 100}",
     50.0f,
     {{{0.9f}, {0.4f}}, {{0.9f}, {0.8f}}}},
    {"SteerAndThrottleAreCappedButNotTheBrake",
     "AIMaxValuesInputFilter: {mMaxSteering: 0.5, mMaxThrottleBreak: 0.3, mMinSteeringDelta: 2, mMaxSteeringDelta: 2}",
     100.0f,
     {{{-0.9f, 0.8f, 0.9f}, {-0.5f, 0.3f, 0.9f}}}},
    {"SteerInterpolationMovesAtItsRate",
     "AISteerInterpolationInputFilter: {mMinSpeedMul: 2, mMaxSpeedMul: 2}",
     100.0f,
     {{{1.0f, 0.7f}, {0.1f, 0.7f}}, {{1.0f}, {0.2f}}, {{0.15f}, {0.15f}}}},
    {"SteerInterpolationRateFollowsTheSpeed",
     "AISteerInterpolationInputFilter: {mMinSpeed: 0, mMaxSpeed: 100, mMinSpeedMul: 1, mMaxSpeedMul: 5}",
     75.0f,
     {{{-1.0f}, {-0.2f}}}},
    {"SteerInterpolationWithoutRatesHoldsTheSteerAtZero",
     "AISteerInterpolationInputFilter: {}",
     100.0f,
     {{{0.8f}, {0.0f}}}},
    {"SteerLimitFallsWithSpeed",
     "AIMaxSteerBySpeedInputFilter: {mMaxSteerAtNoSpeed: 1, mMaxSteerAtFullSpeed: 0.2}",
     100.0f,
     {{{-0.9f}, {-0.6f}}, {{0.3f}, {0.3f}}}},
    {"DefaultSteerLimitsCutNothing", "AIMaxSteerBySpeedInputFilter: {}", 200.0f, {{{-1.0f}, {-1.0f}}}},
    {"SteeringCutsThrottleAndBrakeInFullAboveTheFullSpeed",
     "AIBreakThrottleReductionBySteerInputFilter: {mMinSpeed: 50, mFullFilterSpeed: 100, mSteerToThrottle: [[0, 1], "
     "[1, 0.2]], mSteerToBreak: [[0, 1], [1, 0.6]]}",
     120.0f,
     {{{-0.5f, 0.8f}, {-0.5f, 0.48f}}, {{0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.4f}}}},
    {"SteeringCutsHalfAsMuchHalfWayToTheFullSpeed",
     "AIBreakThrottleReductionBySteerInputFilter: {mMinSpeed: 50, mFullFilterSpeed: 100, mSteerToThrottle: [[0, 1], "
     "[1, 0.2]]}",
     75.0f,
     {{{0.5f, 0.8f}, {0.5f, 0.64f}}}},
    {"NoCutBelowTheLeastSpeed",
     "AIBreakThrottleReductionBySteerInputFilter: {mMinSpeed: 50, mFullFilterSpeed: 100}",
     50.0f,
     {{{1.0f, 0.8f, 0.3f}, {1.0f, 0.8f, 0.3f}}}},
    {"CurvesWithoutKeysCutAllOnceMoving",
     "AIBreakThrottleReductionBySteerInputFilter: {}",
     2.0f,
     {{{0.1f, 0.8f}, {0.1f, 0.0f}}, {{0.1f, 0.0f, 0.7f}, {0.1f, 0.0f, 0.0f}}}},
};

INSTANTIATE_TEST_SUITE_P(, InputFilterTest, testing::ValuesIn(FilterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(InputFilterTest, ShapesEachStep) {
    const FilterCase& c = GetParam();
    const Ref<AIMind> mind = SpawnMind(c.Filter);
    const Ref<AIInputFilter> filter = mind->GetComponent<AIInputFilter>();
    filter->mMind = mind;
    SetKmh(c.Kmh);
    for (const auto& [in, out] : c.Steps) {
        StepContribution step;
        step.SteerAngle = in.Steer;
        step.ThrottleValue = in.Throttle;
        step.BrakeValue = in.Brake;
        const StepContribution result = filter->ApplyFilter(TacticalStep, step);
        EXPECT_NEAR(result.SteerAngle, out.Steer, 1e-5f);
        EXPECT_NEAR(result.ThrottleValue, out.Throttle, 1e-5f);
        EXPECT_NEAR(result.BrakeValue, out.Brake, 1e-5f);
    }
}

/// The times of a curve's keys.
std::vector<float> KeyTimes(const Curve& curve) {
    std::vector<float> times;
    for (const CurveKey& key : curve.Keys())
        times.push_back(key.Time);
    return times;
}

TEST(CurveRangeTest, MovesTheInnerKeysAndKeepsTheirPlacesBetween) {
    using testing::ElementsAre;
    using testing::FloatNear;
    AIBreakThrottleReductionBySteerInputFilter filter;
    filter.mSteerToThrottle = Curve{{0, 1}, {0.2f, 0.9f}, {0.4f, 0.6f}, {0.6f, 0.3f}, {1, 0.1f}};
    EXPECT_EQ(filter.GetThrottleFirstKeyPosition(), 0.2f);
    EXPECT_EQ(filter.GetThrottleLastKeyPosition(), 0.6f);

    filter.SetThrottleRange(0.55f, 0.6f, false, true);
    EXPECT_THAT(KeyTimes(filter.mSteerToThrottle),
                ElementsAre(0.0f, FloatNear(0.55f, 1e-6f), FloatNear(0.6f, 1e-6f), FloatNear(0.65f, 1e-6f), 1.0f));
    EXPECT_EQ(filter.mSteerToThrottle.Keys()[2].Value, 0.6f);

    // Too close, and neither may move far enough: nothing changes.
    filter.SetThrottleRange(0.95f, 0.97f, false, true);
    filter.SetThrottleRange(0.02f, 0.05f, true, false);
    EXPECT_THAT(KeyTimes(filter.mSteerToThrottle),
                ElementsAre(0.0f, FloatNear(0.55f, 1e-6f), FloatNear(0.6f, 1e-6f), FloatNear(0.65f, 1e-6f), 1.0f));

    // Past the top, both move.
    filter.SetThrottleRange(0.95f, 0.97f, true, true);
    EXPECT_THAT(KeyTimes(filter.mSteerToThrottle),
                ElementsAre(0.0f, FloatNear(0.9f, 1e-6f), FloatNear(0.95f, 1e-6f), FloatNear(1.0f, 1e-6f), 1.0f));
}

TEST(CurveRangeTest, AShortCurvePinsItsFirstMovableKeyAtZero) {
    AIBreakThrottleReductionBySteerInputFilter filter;
    filter.mSteerToBreak = Curve{{0.1f, 1}, {0.5f, 0.5f}, {1, 0}};
    EXPECT_EQ(filter.GetBreakFirstKeyPosition(), 0.0f);
    EXPECT_EQ(filter.GetBreakLastKeyPosition(), 0.5f);
    filter.SetBrakeRange(0.3f, 0.7f, true, true);
    EXPECT_THAT(KeyTimes(filter.mSteerToBreak), testing::ElementsAre(0.0f, 0.7f, 1.0f));
    EXPECT_EQ(AIBreakThrottleReductionBySteerInputFilter().GetBreakLastKeyPosition(), 1.0f);
}

/// A straight road along z, 10 m wide, which the filter reads as one long corner.
class RidingStyleTest : public MindTest {
public:
    RidingStyleTest() {
        const Asset<Spline> road = MakeAsset<Spline>();
        for (float z = 0.0f; z <= 400.0f; z += 2.0f)
            road->AddPoint({0.0f, 0.0f, z});
        road->BuildInfos();
        for (SplinePoint& point : road->mPoints) {
            point.mLeftBorderDistance = point.mRightBorderDistance = 5.0f;
            point.Info().curvature = 0.01f;
        }
        Mind = SpawnMind("AIMotorbikeRidingStyleInputFilter: {OOTMinMaxCheckDistance: [20, 20], "
                         "MaxOutsideDistanceIntervention: 30}");
        Mind->SetSpline(road);
        Filter = Mind->GetComponent<AIMotorbikeRidingStyleInputFilter>();
        Filter->mMind = Mind;
    }

    /// Heading 45 degrees to the right of the road, the rider will be 10 m past its right edge 20 m on.
    StepContribution Filtered(float kmh) {
        Telemetry->GetTransform().SetPose({0.0f, 0.0f, 100.0f}, Math::Euler(0.0f, 45.0f, 0.0f));
        SetKmh(kmh);
        StepContribution step;
        step.ThrottleValue = 0.8f;
        step.BrakeValue = 0.1f;
        return Filter->ApplyFilter(TacticalStep, step);
    }

    Ref<AIMind> Mind;
    Ref<AIMotorbikeRidingStyleInputFilter> Filter;
};

TEST_F(RidingStyleTest, RunningOffInACornerTradesThrottleForBrakeByTheDistanceOutside) {
    Filter->ToggleInputDebug();
    const StepContribution step = Filtered(100.0f);
    EXPECT_NEAR(step.ThrottleValue, 0.3f, 0.01f);
    EXPECT_NEAR(step.BrakeValue, 0.6f, 0.01f);
    EXPECT_EQ(Filter->InputDebugStatus(), "Turning Right Inside Slowing down Going OOT Right");
}

TEST_F(RidingStyleTest, NothingChangesSlowlyOrWithoutALookAhead) {
    EXPECT_EQ(Filtered(60.0f).ThrottleValue, 0.8f);
    Filter->OOTMinMaxCheckDistance = {};
    const StepContribution step = Filtered(100.0f);
    EXPECT_EQ(step.ThrottleValue, 0.8f);
    EXPECT_EQ(step.BrakeValue, 0.1f);
}

// Heading 30 degrees to the right of the road from its middle, the heading leaves the road 10 m past its right edge,
// 20 m on; turning back to the left on a 30 m radius, the bike, 0.8 m wide, is still 0.9 m inside that edge there. The
// turn only takes back what the heading calls for: heading along the road in a tight turn, nothing changes either way.
// From 2 m inside the right edge on a 20 m radius the bike is back on the road 20 m on, but 0.7 m past it half way.
TEST_F(RidingStyleTest, TheTurnKeepsABikeThatTurnsBackFromBeingSlowed) {
    struct Case {
        bool onTurn;
        float x;       ///< m, right of the road's middle
        float heading; ///< degrees to the right of the road
        float radius;  ///< m, of the bike's turn: positive to the right, 0 for none
        bool intervenes;
    };
    for (const Case c : {Case{false, 0.0f, 30.0f, -30.0f, true}, Case{true, 0.0f, 30.0f, -30.0f, false},
                         Case{true, 0.0f, 30.0f, 30.0f, true}, Case{true, 0.0f, 30.0f, 0.0f, true},
                         Case{true, 0.0f, 0.0f, 15.0f, false}, Case{true, 3.0f, 30.0f, -20.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "on the turn " << c.onTurn << ", at " << c.x << ", heading " << c.heading
                                        << ", radius " << c.radius);
        Filter->OOTSightFollowsTurn = c.onTurn;
        Mind->AiConfig().mHorizontalSize = 0.8f;
        Telemetry->GetTransform().SetPose({c.x, 0.0f, 100.0f}, Math::Euler(0.0f, c.heading, 0.0f));
        SetKmh(100.0f);
        Telemetry->AngularVelocity = {0.0f, c.radius == 0.0f ? 0.0f : Telemetry->Speed / c.radius, 0.0f};
        StepContribution step;
        step.ThrottleValue = 0.8f;
        const StepContribution filtered = Filter->ApplyFilter(TacticalStep, step);
        EXPECT_EQ(filtered.ThrottleValue < 0.8f, c.intervenes);
        EXPECT_EQ(filtered.BrakeValue > 0.0f, c.intervenes);
    }
}

// Heading out of the road while the turn brings it back, as above: a rider that errs heeds the heading's sight by as
// much as its fourth error, times the share for each unit of error, and a rider without error not at all.
TEST_F(RidingStyleTest, ARiderThatErrsHeedsTheHeadingsSightByItsError) {
    Mind->AiConfig().mHorizontalSize = 0.8f;
    Telemetry->GetTransform().SetPose({0.0f, 0.0f, 100.0f}, Math::Euler(0.0f, 30.0f, 0.0f));
    SetKmh(100.0f);
    Telemetry->AngularVelocity = {0.0f, -Telemetry->Speed / 30.0f, 0.0f};
    const auto filtered = [&](bool onTurn, float error) {
        AIPsyche& psyche = Mind->AiPsyche();
        psyche.mErrorRoot.Init(-1.0f, 1.0f, error, 0.0f, 10.0f);
        psyche.mError4.SetRootVar(psyche.mErrorRoot);
        psyche.mError4.Update();
        Filter->OOTSightFollowsTurn = onTurn;
        StepContribution step;
        step.ThrottleValue = 0.8f;
        return Filter->ApplyFilter(TacticalStep, step);
    };
    Filter->HeadingSightHeedByError = 2.5f;
    const StepContribution heading = filtered(false, 0.0f);
    ASSERT_GT(heading.BrakeValue, 0.0f);
    for (const auto [error, heed] :
         {std::pair{-0.3f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.25f}, {0.3f, 0.75f}, {0.6f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "error " << error);
        const StepContribution step = filtered(true, error);
        EXPECT_NEAR(step.BrakeValue, heed * heading.BrakeValue, 1e-4f);
        EXPECT_NEAR(step.ThrottleValue, 0.8f - heed * (0.8f - heading.ThrottleValue), 1e-4f);
    }
    Filter->HeadingSightHeedByError = 0.0f;
    EXPECT_EQ(filtered(true, 0.6f).BrakeValue, 0.0f);
}

TEST_F(RidingStyleTest, TheOverlayDrawsOnlyWhileShownAndOneCubeWithoutAColliderMarksTheLook) {
    const Signal<UI::ImmediateGui&>& gui = Runtime::Use<UI::Overlay>().OnGui;
    EXPECT_TRUE(gui.IsEmpty());
    Filter->ToggleInputDebug();
    EXPECT_EQ(gui.Count(), 1);
    const Ref<SceneObject> cube = Filter->InputDebugCube();
    ASSERT_TRUE(cube);
    EXPECT_FALSE(cube->GetComponent<Collider>());
    Filtered(100.0f);
    EXPECT_TRUE(cube->IsActiveSelf());
    const Vec3 look(20.0f * std::sqrt(0.5f), 3.0f, 100.0f + 20.0f * std::sqrt(0.5f)); // 20 m on, 3 m up
    EXPECT_LT(Math::Distance(cube->GetTransform().Position(), look), 0.01f);

    Filter->ToggleInputDebug();
    EXPECT_TRUE(gui.IsEmpty());
    EXPECT_FALSE(cube->IsActiveSelf());
    Filtered(100.0f);
    EXPECT_FALSE(cube->IsActiveSelf()) << "switched off";
    EXPECT_EQ(Filter->InputDebugStatus(), "");

    Filter->ToggleInputDebug();
    EXPECT_EQ(Filter->InputDebugCube(), cube);
    EXPECT_FALSE(cube->IsActiveSelf()) << "until the next look";
    Filtered(100.0f);
    EXPECT_TRUE(cube->IsActiveSelf());
}

TEST(RidingStyleOverlay, BarsGrowFromTheirPositionsByFiftyPixelsAUnit) {
    using Bars = AIMotorbikeRidingStyleInputFilter::InputDebugBars;
    const std::pair<Rect, Rect> cases[] = {
        {Bars::Across({960, 300}, 0.5f), {960, 300, 25, 5}},  // steer to the right
        {Bars::Across({960, 300}, -1.0f), {910, 300, 50, 5}}, // to the left, ending at the position
        {Bars::Across({960, 300}, 0.0f), {960, 300, 0, 5}},   // nothing to draw
        {Bars::Upward({1010, 250}, 0.8f), {1010, 210, 5, 40}}, {Bars::Upward({910, 250}, 1.0f), {910, 200, 5, 50}},
        {Bars::Upward({910, 250}, -0.2f), {910, 250, 5, 0}},
    };
    for (const auto& [bar, expected] : cases) {
        EXPECT_EQ(bar, expected) << expected.X << ", " << expected.Y;
    }
}

} // namespace
} // namespace Orvo::Velmora

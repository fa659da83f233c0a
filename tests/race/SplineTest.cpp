/*
 * Checks the racing line by itself, mostly on a square whose distances can be worked out by hand:
 * its searches by position, walks by distance, derived hints, editing, track borders and file
 * form. The fixture builds the square anew for each test, and some tests reset it and lay another
 * shape. After points are added by hand the line has to be built again before its lengths can be
 * used. Errors that a test provokes are taken from the log and counted as part of the result.
 */
#include "db/SpeedPerSplineIndex.h"
#include "race/track/SplineFile.h"
#include "support/RuntimeTest.h"

#include <random>

namespace Orvo::Velmora {
namespace {

/// A square of 250 m, ridden clockwise from the origin along +z, with a point every 2 m.
class SplineTest : public RuntimeTest {
protected:
    SplineTest() {
        Vec3 position;
        // Each leg has 125 points and 250 m, so a point's distance is twice its index: the corners
        // are points 0, 125, 250 and 375. The last point, 499, lies at x = 2, one step short of
        // the origin, and the loop closes to 1000 m.
        for (const Vec3& direction : {Math::Forward, Math::Right, Math::Back, Math::Left}) {
            for (int i = 0; i < 125; ++i) {
                line.AddPoint(position);
                position += 2.0f * direction;
            }
        }
        line.CalcAIInfos();
    }

    Spline line;
    SplinePoint found;
};

TEST_F(SplineTest, GlobalSearchIgnoresHeightAndCountsAProjectionBehindAPointForward) {
    // The last two cases share a result. On the final leg, ridden towards -x, point 499 is at x =
    // 2 and 998 m. A position at x = 1.5 is half a metre past it, one at 2.5 half a metre before
    // it, and both give 998.5.
    const std::pair<Vec3, float> cases[] = {
        {{3, 50, 100.5f}, 100.5f}, {{130.5f, 0, 247}, 380.5f}, {{2.5f, 0, -1}, 998.5f}, {{1.5f, 0, -1}, 998.5f}};
    for (const auto& [position, distance] : cases) {
        line.GetClosestPointInterpolated(position, found);
        EXPECT_FLOAT_EQ(found.DistanceOnSpline(), distance);
    }
    // No distance to a NaN position compares as smaller, so no point is found. This search and the
    // one on an empty line log the two errors taken below.
    EXPECT_EQ(line.GetClosestPoint(Vec3(std::nanf(""))), nullptr);
    EXPECT_THROW(Spline().GetProjectionOnSpline({}), MissingReference);
    EXPECT_EQ(TakeErrors("redIdx not found"), 2);
}

TEST_F(SplineTest, GlobalSearchTellsCloseLegsApart) {
    line.Reset();
    for (int i = 0; i < 1500; ++i)
        line.AddPoint({0, 0, 2 * i});
    // The way back runs 12 m beside the way out, so neighbours in space are far apart in index:
    // point 100 at z = 200 faces point 2900. The joined ends are left out below.
    for (int i = 1500; i > 0; --i)
        line.AddPoint({12, 0, 2 * i});
    line.BuildInfos();
    for (const SplinePoint& point : line.mPoints)
        if (const float z = point.Position().z; z > 50.0f && z < 2950.0f)
            ASSERT_NEAR(line.GetClosestPoint(point.Position())->Idx(), point.Idx(), 1);
}

// The bounds may only leave out what cannot win: a built line must find the point that one never measured finds,
// ties between the legs included, and a line reordered since its measure must not use it.
TEST_F(SplineTest, BoundedGlobalSearchFindsWhatTheFullSearchFinds) {
    line.Reset();
    for (int i = 0; i < 900; ++i)
        line.AddPoint({i < 300 ? 0.0f : 20.0f * std::sin(0.02f * static_cast<float>(i - 300)), 0, 2.0f * i});
    for (int i = 900; i > 0; --i)
        line.AddPoint({i < 300 ? 4.0f : 30.0f + 12.0f * std::cos(0.03f * static_cast<float>(i)), 0, 2.0f * i});
    line.BuildInfos();
    const auto expectSameAsFull = [&](const char* what) {
        // Made from the positions in their present order and never built, so it has no bounds to
        // use. It is made afresh in each call, and so follows the shift as well.
        Spline full;
        for (const SplinePoint& point : line.mPoints)
            full.AddPoint(point.Position());
        // The fixed seed gives both calls the same positions. Their range reaches beyond the line
        // on all sides.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-60.0f, 90.0f), along(-200.0f, 2000.0f);
        for (int i = 0; i < 20000; ++i) {
            // Every tenth position lies halfway between the two straight legs, as near to each as to the other.
            const Vec3 at = i % 10 == 0 ? Vec3(2, 0, 2 * (i % 300) + 1) : Vec3(across(random), 0, along(random));
            ASSERT_EQ(line.GetClosestPoint(at)->Idx(), full.GetClosestPoint(at)->Idx())
                << what << " at " << at.x << ", " << at.z;
        }
    };
    expectSameAsFull("built");
    line.ShiftBackwards();
    expectSameAsFull("shifted");
}

TEST_F(SplineTest, NearSearchFollowsARiderOverTheLineBothWaysWithoutAllocating) {
    const size_t allocations = AllocationCount();
    // 1200 steps of 0.9 m make about 1079 m, so each direction passes the start line once.
    for (const float step : {0.9f, -0.9f}) {
        SplinePoint rider = line.PointAt(0);
        found = rider;
        for (int i = 0; i < 1200; ++i) {
            const float distance = Math::Repeat(static_cast<float>(i) * step, line.Length());
            line.GetNextPointByDistanceInterpolated(line.PointAt(0), distance, rider);
            // The last result is both the start of the search and its output, as for a rider
            // followed from frame to frame. An error would carry over into the next step.
            line.GetClosestPointInterpolated(found, rider.Position(), found);
            ASSERT_NEAR(found.GetSignedDistance(rider, line), 0.0f, 0.01f) << distance;
        }
    }
    EXPECT_EQ(AllocationCount(), allocations);
}

TEST_F(SplineTest, WalksByDistance) {
    SplinePoint start;
    // The walks begin a quarter of the way from point 1 to point 2, at 2.5 m. Walking 6 m leads to
    // 8.5 m, which is point 4 and 0.5 m more, and 3006 m ends there too after three laps. An
    // infinite distance has to come to an end as well, and stays at point 1.
    start.Lerp(line.PointAt(1), line.PointAt(2), 0.25f);
    const struct {
        float Distance;
        int Index;
        float InSegment;
    } cases[] = {{1.0f, 1, 1.0f},   {6.0f, 4, 0.5f},    {0.0f, 0, 2.0f},          {-4.5f, 498, 1.5f},
                 {999.0f, 0, 1.5f}, {3006.0f, 4, 0.5f}, {Math::Infinity, 1, 0.0f}};
    float inSegment = 0.0f;
    for (const auto& walk : cases) {
        EXPECT_EQ(line.GetNextPointByDistance(start, walk.Distance, inSegment).Idx(), walk.Index) << walk.Distance;
        EXPECT_FLOAT_EQ(inSegment, walk.InSegment) << walk.Distance;
    }

    // A line that was never built has no lengths to walk by, and the walk stays where it began.
    Spline unbuilt;
    unbuilt.AddPoint({});
    unbuilt.AddPoint(Math::Forward);
    unbuilt.GetNextPointByDistanceInterpolated(unbuilt.PointAt(1), 5.0f, found);
    EXPECT_EQ(found.Position(), Math::Forward);
}

TEST_F(SplineTest, MeasuresAcrossTheStartLineAndToTheLeft) {
    // Gives the last point passed, not the nearer one: 11.9 m is point 5 at 10 m, though point 6
    // is at 12.
    const SplinePoint& after = line.GetClosestPointByDistance(11.9f);
    const SplinePoint& before = line.GetClosestPointByDistance(990.0f);
    EXPECT_EQ(after.GetSignedDistance(before, line), 20.0f);
    EXPECT_EQ(before.GetSignedDistance(after, line), -20.0f);
    // Unlike the signed distance, which takes the shorter way round, this depends on the order: it
    // measures forwards from the second point to the first.
    EXPECT_EQ(line.PointsDistance(after, before), 20.0f);
    EXPECT_EQ(line.PointsDistance(before, after), 980.0f);
    EXPECT_EQ(line.GetLateralPointPosition(after, 2.0f), Vec3(-2, 0, 10));
    EXPECT_EQ(line.GetPointInterpolated(1.0f).Position(), line.LastPoint()->Position());
}

TEST_F(SplineTest, CarriesTheLastSpeedOverSamplesThatDoNotMatch) {
    line.SetMaxSpeedData(std::vector<SpeedPerSplineIndex>{{0, 10.0f}, {7, 20.0f}, {2, 30.0f}});
    EXPECT_EQ(line.PointAt(1).Info().maxSpeed, 10.0f);
    EXPECT_EQ(line.PointAt(499).Info().maxSpeed, 30.0f);
    // Samples 0 and 2 match their points. Point 1 meets index 7 and keeps 10, and the 497 points
    // from 3 on have no sample and keep 30, which makes 498 errors.
    EXPECT_EQ(TakeErrors("Mismatch between spline point Index and MaxSpeed samples index"), 498);
}

TEST_F(SplineTest, HintsOfACircleGiveItsRadiusAndCornerSpeed) {
    line.Reset();
    line.mCurvatureToSpeedFactor = 400.0f;
    for (int degrees = 0; degrees < 360; ++degrees)
        line.AddPoint(Math::Euler(0.0f, static_cast<float>(-degrees), 0.0f) * Vec3(100, 0, 0));
    // A bump in height alone must leave the corner speeds as they are. Points are about 1.75 m
    // apart, so the fall of 0.35 m to point 51 is a slope of -0.2.
    line.mPoints[50].mPosition.y = 0.35f;
    line.CalcAIInfos();
    for (const SplinePoint& point : line.mPoints)
        ASSERT_NEAR(point.Info().suggestedSpeed, 100.0f, 0.1f) << point.Idx();
    EXPECT_NEAR(line.PointAt(51).Info().deltaHeight, -0.2f, 0.01f);
    float min = Math::MaxFloat, max = 0.0f;
    line.GetMinMaxCurvature(min, max);
    EXPECT_NEAR(min, 0.01f, 1e-4f);
    EXPECT_NEAR(max, 0.01f, 1e-4f);
}

TEST_F(SplineTest, EditingKeepsTheLoopInOrder) {
    line.AddPointAfterIdx(0, {0, 0, 0.3f});
    line.FixIndices();
    // The inserted point is only 0.3 m away and is passed over in favour of the next.
    EXPECT_EQ(line.GetNextPointSafe(line.PointAt(0)).Position(), Vec3(0, 0, 2));
    line.ShiftBackwards();
    // The shift has moved the first point, the origin, to the end, so the inserted point is now at
    // 0 and is the one deleted. That leaves z = 2 at index 0 and the corner z = 250 at 124, which
    // becomes the new start.
    EXPECT_EQ(line.LastPoint()->Position(), Math::Zero);
    line.DeletePoint(0);
    line.StartIndicesFromSelected(124);
    EXPECT_EQ(line.PointAt(0).Position(), Vec3(0, 0, 250));
    EXPECT_EQ(line.LastPoint()->Idx(), 499);
    EXPECT_EQ(line.Length(), 1000.0f);
}

TEST_F(SplineTest, FindsBordersToTheCentimetreAndReportsPointsFarFromTheTrack) {
    line.FindLeftRightInternalExternalTrackBorders(
        [](Vec3 p) { return p.x > -3.256f && p.x < 5.015f && p.z > -5.0f && p.z < 255.0f; });
    // The edge at 3.256 m is given as 3.25, the last whole centimetre still on the track.
    EXPECT_NEAR(line.PointAt(10).LeftBorderDistance(), 3.25f, 1e-4f);
    EXPECT_NEAR(line.PointAt(10).RightBorderDistance(), 5.01f, 1e-4f);
    EXPECT_NEAR(line.PointAt(125).InternalBorder(), 10.0f, 1e-4f);
    EXPECT_EQ(TakeErrors("Cannot find Borders for point idx #300"), 1);
    // Points 128 to 497 all lie off this strip, so the other reports are taken too.
    TakeErrors("Cannot find Borders");
}

TEST_F(SplineTest, FileRoundTripsAndRefusesDamage) {
    // Values other than the defaults, so that a field lost on the way would show in the
    // comparison.
    line.mRecordedLapTime = 81.5f;
    line.mModes = {BezierControlPointMode::Mirrored};
    line.mPoints[3].mPointInfo.gear = 4;
    const std::string bytes = EncodeSpline(line);
    EXPECT_EQ(WriteData(*DecodeSpline(bytes, "x")).ToJson(), WriteData(line).ToJson());

    // Two points now carry index 6. The encoder writes this as it is, and the decoder must refuse
    // it, as it does a missing byte, an extra one and a wrong beginning.
    line.mPoints[7].mIdx = 6;
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 1), bytes + "x", "?" + bytes, EncodeSpline(line)})
        EXPECT_THROW(DecodeSpline(damaged, "x"), DataError);
}

} // namespace
} // namespace Orvo::Velmora

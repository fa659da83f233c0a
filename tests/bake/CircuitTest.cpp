/*
 * Bakes circuits from centrelines made up here and from trial files, then checks the complaints
 * about unfit lines, the racing line, the land and the checkpoints. The point builders feed Bake,
 * which writes the points as a circuit description and parses it, so the line numbers in
 * complaints are tested along with the geometry. The speed tests leave that path out and call
 * SpeedLimits on a loop of bare points. The fixture bakes its circuit afresh for each
 * parameterised test.
 */
#include "bake/circuit/layout/Circuit.h"
#include "bake/circuit/race/Markers.h"
#include "bake/circuit/scenery/Roadway.h"
#include "bake/circuit/scenery/Terrain.h"
#include "support/RuntimeTest.h"

#include <fstream>

namespace Orvo::Bake {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Points = std::vector<Vec3>;

/// Two straights along z, joined by half circles and ridden clockwise.
Points Stadium(float straight, float radius, float straightGap, int cornerPoints) {
    Points points;
    for (const float turn : {0.0f, 180.0f}) {
        const Quat half = Math::Euler(0.0f, turn, 0.0f);
        // The end of the straight is left out because the corner's first point stands there; the
        // corner in turn stops short of the next straight's start. Doubled points would make steps
        // of no length.
        for (float z = -0.5f * straight; z < 0.5f * straight; z += straightGap)
            points.push_back(half * Vec3(-radius, 0.0f, z));
        for (int i = 0; i < cornerPoints; ++i)
            points.push_back(
                half * (Math::Euler(0, 180 * i / cornerPoints, 0) * Vec3(-radius, 0, 0) + Vec3(0, 0, straight / 2)));
    }
    return points;
}

/// The same, with the finish line halfway along the first straight, where a grid can stand.
Points StadiumFromItsMiddle(float straight, float radius, float straightGap, int cornerPoints) {
    Points points = Stadium(straight, radius, straightGap, cornerPoints);
    // Rounding up starts the lap on a point at or past the middle: for 1000 m with a gap of 200 m,
    // 2.5 becomes 3 and the lap starts at z = 100.
    std::rotate(points.begin(), points.begin() + Math::CeilToInt(0.5f * straight / straightGap), points.end());
    return points;
}

Points Curve(int count, const std::function<Vec3(float)>& at) {
    Points points;
    for (int i = 0; i < count; ++i)
        points.push_back(at(Math::TwoPi * static_cast<float>(i) / static_cast<float>(count)));
    return points;
}

/// A wavy, hilly loop of 6 km, with a point every 5 m and the noise of a survey.
Points Surveyed() {
    RandomGenerator random;
    return Curve(1100, [&](float angle) {
        const float radius = 850.0f + 90.0f * std::sin(7.0f * angle);
        return Vec3(radius * std::cos(angle), 40.0f * std::sin(2.0f * angle), radius * std::sin(angle)) +
               0.1f * random.InsideUnitSphere();
    });
}

Pace TrialPace() {
    return {.TopSpeedKmh = 295.0f, .Acceleration = {{0.0f, 9.0f}, {295.0f, 0.0f}}};
}

// Point i lands on line i + 3 of the text, after the name and the key, which is how the tests know
// the line that a complaint must give. Each side gets half of the width.
Circuit Bake(const Points& points, float width) {
    std::string text = "name: Trial\ncentreline:\n";
    for (const Vec3& p : points)
        text += fmt::format("  - [{}, {}, {}, {}, {}]\n", p.x, p.y, p.z, width / 2, width / 2);
    return {CircuitDescription::Parse(text, "tracks/trial.yaml"), TrialPace()};
}

// Sums curvature squared times length: a circle of radius 50 m gives 2π / 50, about 0.126. The
// indices -1 and Count() wrap round the loop.
float Bending(const Loop<Vec3>& line) {
    float sum = 0.0f;
    for (int i = 0; i < line.Count(); ++i)
        sum += Math::Square(CurvatureThrough(line[i - 1], line[i], line[i + 1])) * Math::Distance(line[i], line[i + 1]);
    return sum;
}

TEST(CircuitTest, SaysWhereALineIsUnfit) {
    // The cliff is copied before the kink is made, so it is unfit in height alone.
    Points gap = Stadium(1000, 50, 125, 8), kinked = Stadium(1000, 50, 10, 8), cliff = kinked;
    gap.erase(gap.begin() + 3);
    gap[3].z += 20.0f;
    kinked[50].x -= 15.0f;
    for (size_t i = 50; i < 60; ++i)
        cliff[i].y = 30.0f;
    const Points eight = Curve(100, [](float a) { return Vec3(500 * std::sin(a), 0, 250 * std::sin(2 * a)); });
    const struct {
        Points Line;
        float Width;
        const char *Place, *Complaint;
    } cases[] = {
        {gap, 12, "trial.yaml:6:", "from the previous point is 270.0 m"},
        {Stadium(400, 50, 100, 8), 12, "trial.yaml:", "the lap is"},
        {Stadium(1000, 50, 100, 8), 5, "trial.yaml:3:", "the width here is 5.0 m"},
        {kinked, 12, "trial.yaml:53:", "it must be 10 m or more"},
        {cliff, 12, "at x = -50", "steeper"},
        {eight, 12, "at x = 0, z = 0", "meets itself"},
        {Stadium(1000, 12, 100, 8), 12, "trial.yaml:31: at x = 12, z = -502", "the grid stands in a bend"},
    };
    for (const auto& unfit : cases)
        EXPECT_THAT([&] { Bake(unfit.Line, unfit.Width); },
                    ThrowsMessage<DataError>(AllOf(HasSubstr(unfit.Place), HasSubstr(unfit.Complaint))));
}

// Each stadium's bends are half circles, long enough for the speed to settle on what their radius allows.
TEST(CircuitTest, CornerSpeedsHoldTheGripOfTheSpeedTheyAreTakenAt) {
    // The table is in km/h while the function takes m/s. At 150 km/h the grip lies halfway between
    // 1.2 and 0.6, and at 400 km/h the last value still holds.
    const Pace pace{.SuggestedGrip = 1.0f, .SuggestedGripBySpeed = {{0, 1.2f}, {100, 1.2f}, {200, 0.6f}, {300, 0.5f}}};
    const auto grip = [&](float speed) { return pace.SuggestedGripAt(speed); };
    EXPECT_FLOAT_EQ(grip(20.0f), 1.2f);
    EXPECT_FLOAT_EQ(grip(150.0f / 3.6f), 0.9f);
    EXPECT_FLOAT_EQ(grip(400.0f / 3.6f), 0.5f);
    EXPECT_FLOAT_EQ(Pace{.SuggestedGrip = 0.8f}.SuggestedGripAt(70.0f), 0.8f);

    // With a grip of 1.2, a radius of 30 m allows about 68 km/h, where the table is still flat,
    // and 120 m about 135 km/h, where it has begun to fall. At 1500 m even a grip of 0.5 allows
    // some 309 km/h, so both speeds stop at the top speed of 300.
    const struct {
        float Radius;
        bool Slower; ///< Than with the grip of slow corners throughout.
    } corners[] = {{30, false}, {120, true}, {400, true}, {1500, false}};
    const float topSpeed = 300.0f / 3.6f;
    for (const auto& corner : corners) {
        constexpr int CornerPoints = 90;
        const Points points = Stadium(2000, corner.Radius, 2, CornerPoints);
        const Loop<Vec3> line = MakeLoop(static_cast<int>(points.size()), [&](int i) { return points[i]; });
        const int apex = line.Count() - CornerPoints / 2;
        const float speed = SpeedLimits(line, topSpeed, grip, 8.0f)[apex];
        const float even = SpeedLimits(line, topSpeed, 1.2f, 8.0f)[apex];
        if (speed < topSpeed) {
            EXPECT_NEAR(speed * speed / corner.Radius, grip(speed) * Gravity, 0.01f * Gravity) << corner.Radius;
        }
        EXPECT_LE(speed, even + 0.01f) << corner.Radius;
        EXPECT_EQ(speed < even - 0.01f, corner.Slower) << corner.Radius;
    }
}

// A dip on one straight and a crest on the other, each 5 m over 200 m (and rounded at their lips). Where a limit
// holds, the speed goes with the root of the weight that it lets the road lift or add.
TEST(CircuitTest, CrestsAndDipsAreTakenNoFasterThanTheirLimitsOfWeightAllow) {
    Points points = Stadium(2000, 1500, 2, 900);
    for (Vec3& point : points)
        if (std::abs(point.z) < 100.0f)
            point.y = (point.x < 0.0f ? -2.5f : 2.5f) * (1.0f + std::cos(Math::Pi * point.z / 100.0f));
    const Loop<Vec3> line = MakeLoop(static_cast<int>(points.size()), [&](int i) { return points[i]; });
    // Points on the other straight count as infinitely far, so this finds the one nearest z = 0 on
    // the side asked for.
    const auto top = [&](bool crest) {
        return static_cast<int>(
            std::ranges::min_element(
                points, {}, [&](const Vec3& p) { return (p.x < 0.0f) == crest ? Math::Infinity : std::abs(p.z); }) -
            points.begin());
    };
    const int crest = top(true), dip = top(false);
    const auto speeds = [&](Bumps bumps) {
        return SpeedLimits(line, 300.0f / 3.6f, [](float) { return 1.0f; }, 8.0f, bumps);
    };

    // At its top the crest curves by 2.5 (π / 100)², about 0.0025 per metre. Lifting the whole
    // weight there takes about 63 m/s and half of it about 45, both below the top speed of 83,
    // hence the ratio √0.5.
    const Loop<float> free = speeds({});
    EXPECT_NEAR(speeds({.Lift = 0.5f})[crest] / free[crest], std::sqrt(0.5f), 0.01f);
    const Loop<float> pressed = speeds({.Load = 0.5f}), harder = speeds({.Load = 0.25f});
    EXPECT_LT(pressed[dip], 0.7f * free[dip]);
    EXPECT_NEAR(harder[dip] / pressed[dip], std::sqrt(0.5f), 0.01f);
}

/// The trial circuits, tests/circuits/tracks/ID.yaml, each of which takes something to the limits of the file.
std::filesystem::path TrialFolder() {
    return std::filesystem::canonical(BuildFolder() / "data").parent_path() / "tests/circuits/tracks";
}

std::vector<std::string> TrialCircuits() {
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(TrialFolder()))
        ids.push_back(entry.path().stem().string());
    std::ranges::sort(ids);
    return ids;
}

class AwkwardCircuitTest : public testing::TestWithParam<std::string> {
protected:
    static Circuit Make(const std::string& which) {
        if (which == "stadium")
            return Bake(StadiumFromItsMiddle(1000, 10, 200, 6), 17); // hairpins, and legs 3 m apart
        if (which == "narrow")
            return Bake(StadiumFromItsMiddle(3400, 10, 5, 6), 8);
        if (which == "surveyed")
            return Bake(Surveyed(), 25);
        std::ifstream file(TrialFolder() / (which + ".yaml"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return {CircuitDescription::Parse(text, "tracks/" + which + ".yaml"), TrialPace()};
    }

    const Circuit circuit = Make(GetParam());
};

// The names become parts of test names, so a trial file's stem may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, AwkwardCircuitTest, testing::ValuesIn([] {
                             std::vector<std::string> names{"stadium", "narrow", "surveyed"};
                             std::ranges::move(TrialCircuits(), std::back_inserter(names));
                             return names;
                         }()),
                         [](const auto& info) { return info.param; });

TEST_P(AwkwardCircuitTest, RacingLineIsStraighterStaysOnTheRoadAndCanBeRidden) {
    const Loop<Vec3> middle = MakeLoop(circuit.Count(), [&](int i) { return circuit.Road[i].Position; });
    EXPECT_LT(Bending(circuit.Line), 0.9f * Bending(middle));
    for (int i = 0; i < circuit.Count(); ++i) {
        const float step = Math::Distance(circuit.Line[i], circuit.Line[i + 1]);
        const float bend = std::abs(CurvatureThrough(circuit.Line[i - 1], circuit.Line[i], circuit.Line[i + 1]));
        const float speedSquared = Math::Square(circuit.Speeds[i]);
        ASSERT_GT(step, 0.9f) << "a follower would fall behind at station " << i;
        // Offsets count from the middle, positive to the right, so 1.9 m must remain between the
        // line and either edge.
        ASSERT_GT(circuit.Road[i].Width.Left + circuit.LineOffsets[i], 1.9f) << i;
        ASSERT_GT(circuit.Road[i].Width.Right - circuit.LineOffsets[i], 1.9f) << i;
        ASSERT_LT(speedSquared * bend, 1.01f * Gravity) << i;
        // The brakes, and a climb; 8 m/s² of braking, with slack for the stations' spacing.
        const float climb = Gravity * (circuit.Line[i + 1].y - circuit.Line[i].y) / step;
        ASSERT_LT((speedSquared - Math::Square(circuit.Speeds[i + 1])) / (2.0f * step), 8.5f + climb) << i;
    }
}

TEST_P(AwkwardCircuitTest, TheLandMeetsEveryBarrierAndNeitherReachesOntoAnyRoad) {
    const Landscape landscape;
    const std::vector<int> rows = ChooseRows(circuit);
    const Terrain terrain(circuit, landscape, rows, {});
    // The land's first points are the feet of the left barrier, then those of the right.
    const size_t ring = rows.size() - 1;
    for (size_t foot = 0; foot < 2 * ring; ++foot) {
        // Wraps within the foot's own ring: with 100 feet a side, 99 is followed by 0 and 199 by
        // 100.
        const size_t next = foot / ring * ring + (foot + 1) % ring;
        const auto hasEdge = [&](const Triangle& t) {
            return std::ranges::count(t, foot) + std::ranges::count(t, next) == 2;
        };
        // An edge that bounds the land belongs to one triangle. None would mean a gap at the
        // barrier, and two that the land goes on past it.
        ASSERT_EQ(std::ranges::count_if(terrain.Triangles, hasEdge), 1) << rows[foot % ring];
    }
    for (int i = 0; i < circuit.Count(); i += 5) {
        for (const Side side : BothSides) {
            const Vec3 edge = circuit.Road[i].Beyond(side, 0.0f);
            ASSERT_GT(terrain.Remoteness(edge), 0.3f) << i;
            for (const Triangle& t : terrain.Triangles) {
                // The y of the cross product leaves heights out, so land above or below the road
                // fails as well. A point to the right of all three sides is inside a triangle
                // whose corners run clockwise seen from above.
                const auto isRightOf = [&](size_t from, size_t to) {
                    return Math::Cross(terrain.Points[to] - terrain.Points[from], edge - terrain.Points[from]).y > 0.0f;
                };
                ASSERT_FALSE(isRightOf(t[0], t[1]) && isRightOf(t[1], t[2]) && isRightOf(t[2], t[0])) << i;
            }
        }
    }
}

TEST_P(AwkwardCircuitTest, CheckpointsAreInRidingOrder) {
    const CheckpointSets sets(circuit);
    for (const std::vector<int>& set : {sets.Lap, sets.SpeedCameras, sets.Tutorial}) {
        // Looks for a neighbour that is not greater, so a repeated station fails too. Once the
        // order holds, the two ends bound the rest.
        EXPECT_EQ(std::ranges::adjacent_find(set, std::greater_equal()), set.end());
        EXPECT_GE(set.front(), 0);
        EXPECT_LT(set.back(), circuit.Count());
    }
}

} // namespace
} // namespace Orvo::Bake

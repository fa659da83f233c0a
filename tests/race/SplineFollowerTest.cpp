/*
 * Moves a follower by hand round a closed circle and checks what it reports: the crossings of the
 * start in either direction, the point it is at, and its distance to the side. The fixture's
 * handlers write each crossing into one string, '+' for forwards and '-' for backwards, so a test
 * compares count and order at once. Each MoveTo runs the frames in which the follower notices its
 * new place.
 */
#include "race/track/SplineFollower.h"

#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

/// A follower on an anticlockwise circle, so that outwards is to the right.
class SplineFollowerTest : public RuntimeTest {
public:
    static constexpr int Points = 300;

    SplineFollowerTest() {
        const Asset<Spline> circle = MakeAsset<Spline>();
        for (int i = 0; i < Points; ++i) {
            SplinePoint& point = circle->AddPoint(At(i));
            // Unequal borders, so that a mix-up of the sides shows.
            point.mLeftBorderDistance = 1.0f;
            point.mRightBorderDistance = 5.0f;
        }
        circle->BuildInfos();
        Follower->SetMySpline(circle);
        Follower->RegisterOnLapEventHandler({Follower.Get(), [this] { Crossings += '+'; }});
        Follower->RegisterOnReverseLapHandler({Follower.Get(), [this] { Crossings += '-'; }});
    }

    static Vec3 At(float index, float right = 0.0f) {
        const float angle = Math::TwoPi * index / Points;
        return (100.0f + right) * Vec3(std::cos(angle), 0, std::sin(angle));
    }
    void MoveTo(float index, float right = 0.0f) {
        Follower->GetTransform().SetPosition(At(index, right));
        RunFrames();
    }

    Ref<SplineFollower> Follower = Spawn<SplineFollower>("SplineFollower: {}");
    std::string Crossings;
};

TEST_F(SplineFollowerTest, EachCrossingOfTheStartCountsOnceEvenByARespawn) {
    // Quarter indices keep each stop off the points and off the start itself. The ride passes the
    // start between -0.25 and 0.25, and again between 299.75 and 300.25.
    for (float index = -3.25f; index < Points + 3; index += 0.5f)
        MoveTo(index);
    EXPECT_EQ(Crossings, "++");
    for (float index = 2.25f; index > -3; index -= 0.5f)
        MoveTo(index);
    EXPECT_EQ(Crossings, "++-");

    // From -2.75 the jump to 6.5 crosses forwards and the one to -8.5 backwards, while -40.5 stays
    // on the same side and adds nothing. Reset must not swallow those crossings.
    for (const float index : {6.5f, -8.5f, -40.5f}) {
        Follower->Reset();
        MoveTo(index);
        EXPECT_EQ(Follower->CurrentPoint().Idx(), static_cast<int>(index + Points) % Points);
    }
    EXPECT_EQ(Crossings, "++-+-");
}

TEST_F(SplineFollowerTest, MeasuresToTheSideAndAgainstThatSidesBorder) {
    MoveTo(10.5f, 2.0f);
    EXPECT_NEAR(Follower->LateralDistance(), 2.0f, 0.05f);
    EXPECT_TRUE(Follower->IsInsideSpline(0.0f, 0.0f));
    // 2 m out and 3.5 m more make 5.5, past the right border of 5.
    EXPECT_FALSE(Follower->IsInsideSpline(3.5f, 0.0f));

    const size_t allocations = AllocationCount();
    MoveTo(11.5f, -2.0f);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_NEAR(Follower->LateralDistance(), -2.0f, 0.05f);
    EXPECT_FALSE(Follower->IsInsideSpline(0.0f, 0.0f));
    // 2 m to the left is past that border of 1, but within it once widened by 1.5.
    EXPECT_TRUE(Follower->IsInsideSpline(0.0f, 1.5f));
}

} // namespace
} // namespace Orvo::Velmora

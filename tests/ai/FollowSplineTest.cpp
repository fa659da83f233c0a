#include "ai/RaceField.h"
#include "ai/mind/AIMind.h"

namespace Orvo::VKZ {
namespace {

class FollowSplineRaceTest : public RaceTest {};

// The player's bike is held on the grid, out of the way.
TEST_F(FollowSplineRaceTest, ARiderAloneKeepsToTheRacingLineForALap) {
    GoToRace({.Track = "aldmere", .Laps = 0, .Riders = 2, .PlayerSlot = 1});
    RunUntilStart();
    Carry(HumanBike(), 0.0f);
    RaceField field(*this);
    const RaceField::Rider& rider = field.Riders()[0];
    const SplineFollower& line = *rider.Bike->GetComponentInChildren<AIMind>()->GetTrajectorySplineFollower();
    double offLine = 0.0;
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            offLine += std::abs(line.LateralDistance());
            ++frames;
            return rider.Laps() >= 2;
        },
        300.0));
    EXPECT_EQ(rider.Falls, 0);
    EXPECT_EQ(rider.OffTrackSeconds, 0.0);
    EXPECT_LT(offLine / frames, 1.5);
    // The racing line with its speeds laps this track in 80 s at the limit.
    EXPECT_LT(rider.LapTimes()[1], 100.0);
}

} // namespace
} // namespace Orvo::VKZ

#include "ai/mind/AIMind.h"
#include "support/game/RaceTest.h"
#include "support/race/RaceField.h"

namespace Orvo::VKZ {
namespace {

class FollowSplineRaceTest : public RaceTest {};

/// Calls back on each frame.
class Probe final : public Component {
public:
    void OnFrame() override { Each(); }

    std::function<void()> Each;
};

REFLECT(Probe, Component) {}

// The player's bike is held on the grid, out of the way.
TEST_F(FollowSplineRaceTest, ARiderAloneKeepsToTheRacingLineForALap) {
    GoToRace({.Track = "aldmere", .Laps = 0, .Riders = 2, .PlayerSlot = 1});
    RunUntilStart();
    Carry(HumanBike(), 0.0f);
    const AIMind& mind = *Bikes()[0]->GetComponentInChildren<AIMind>();
    const SplineFollower& line = *mind.GetTrajectorySplineFollower();
    double offLine = 0.0;
    int frames = 0;
    mind.Owner().AddComponent<Probe>([&](Probe& probe) {
        probe.Each = [&] {
            offLine += std::abs(line.LateralDistance());
            ++frames;
        };
    });
    RaceField field;
    field.Ride(2, 300.0);
    const RaceField::Rider& rider = field.Riders()[0];
    ASSERT_GE(rider.Laps(), 2);
    EXPECT_EQ(rider.Falls, 0);
    EXPECT_EQ(rider.Respawns, 0);
    EXPECT_LT(rider.OffTrackSeconds, 1.0);
    EXPECT_LT(offLine / frames, 1.5);
    // The racing line laps this circuit in 81 s at the limit.
    EXPECT_LT(rider.LapTimes()[1], 100.0);
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Lets the AI ride the player's bike from the grid in a time attack, polls until the player's
 * state says that the AI has let go, and then checks the speed, the falls and the time off the
 * track.
 */
#include "race/session/cast/RacePlayerState.h"
#include "support/game/RaceTest.h"
#include "support/race/RaceField.h"

namespace Orvo::VKZ {
namespace {

class RollingStartTest : public RaceTest {};

// The player's mind rides the player's bike from the grid to the hand-over.
TEST_F(RollingStartTest, ThePlayersBikeIsRiddenToItsCheckpointAndHandedBackAtSpeed) {
    GoToRace({.Mode = "TimeAttack", .Track = "skarven", .Riders = 1});
    const Ref<VKZBike> bike = HumanBike();
    RaceField field;
    EXPECT_TRUE(Human()->GetRacePlayerState()->IsAIControlled);
    float fastest = 0.0f; // km/h
    ASSERT_TRUE(RunUntil(
        [&] {
            field.Watch(1);
            // GetSpeed is in m/s. The peak is kept apart because the bike may be slower again at
            // the hand-over.
            fastest = std::max(fastest, bike->GetVehicleDataProvider()->GetSpeed() * 3.6f);
            return !Human()->GetRacePlayerState()->IsAIControlled;
        },
        60.0));
    EXPECT_GT(bike->GetVehicleDataProvider()->GetSpeed() * 3.6f, 100.0f);
    EXPECT_GT(fastest, 150.0f);
    EXPECT_EQ(field.Riders()[0].Falls, 0);
    EXPECT_EQ(field.Riders()[0].OffTrackSeconds, 0.0);
}

} // namespace
} // namespace Orvo::VKZ

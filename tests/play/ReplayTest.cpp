// A race is a function of its seed and its input: nothing that a thread, the clock or the memory's layout does may
// show.
#include "play/PlayTest.h"
#include "support/race/RaceField.h"

namespace Orvo::VKZ {
namespace {

class ReplayTest : public PlayTest {
public:
    /// Of a short race of a full grid from a fresh start of the program.
    uint64_t RaceHash(uint64_t seed) {
        Restart();
        Open(seed);
        RaceScript::HoldMenu();
        Boot();
        GoToRace({.Laps = 0, .Riders = 20, .Difficulty = "hard"});
        RunUntilStart();
        Human()->SetAIControlled(true);
        RaceField field;
        field.Ride(1, 30.0);
        return field.StateHash();
    }
};

TEST_F(ReplayTest, TheSameSeedRidesTheSameRaceAndAnotherSeedAnother) {
    const uint64_t first = RaceHash(1);
    EXPECT_EQ(RaceHash(1), first);
    EXPECT_NE(RaceHash(2), first);
}

} // namespace
} // namespace Orvo::VKZ

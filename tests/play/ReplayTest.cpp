// A race is a function of its seed and its input: nothing that a thread, the clock or the memory's layout does may
// show.
#include "play/PlayTest.h"
#include "support/race/RaceField.h"

namespace Orvo::VKZ {
namespace {

class ReplayTest : public PlayTest {
public:
    /// Of a short race of a full grid from a fresh start of the program, which waits in the menu for so many frames
    /// first, as a boot that takes longer (the content service unreachable, a slow server) or a player would, and on
    /// the grid for so many before the intro ends, as a slower set-up of the circuit or a player who watches it does.
    uint64_t RaceHash(uint64_t seed, int framesInMenu = 0, int framesOnTheGrid = 0) {
        Restart();
        Open(seed);
        RaceScript::HoldMenu();
        Boot();
        RunFrames(framesInMenu);
        ConfigureRace({.Laps = 0, .Riders = 20, .Difficulty = "hard"});
        LeaveMenu();
        RaceScript::RunUntilState("PreRace");
        RunFrames(framesOnTheGrid);
        SkipIntro();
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

TEST_F(ReplayTest, TheSameSeedRidesTheSameRaceHoweverLongTheStartTook) {
    const uint64_t first = RaceHash(1);
    for (const int frames : {1, 2, 5})
        EXPECT_EQ(RaceHash(1, frames), first) << "after " << frames << " more frames in the menu";
    for (const int frames : {1, 2, 5})
        EXPECT_EQ(RaceHash(1, 0, frames), first) << "after " << frames << " more frames on the grid";
}

} // namespace
} // namespace Orvo::VKZ

// The fixture of tests that play the whole game as it ships, packed content and local services included, with its own
// menu graph, by scripted keys.
#pragma once

#include "app/Launch.h"
#include "platform/input/Input.h"
#include "support/game/RaceTest.h"

namespace Orvo::VKZ {

class PlayTest : public RaceTest {
public:
    PlayTest() { Open(1); }

    /// The shipped content, after a Restart too, and a replayable run from that seed.
    static void Open(uint64_t seed) {
        OpenShippedContent();
        RaceScript::MakeReplayable(seed);
    }

    /// Taps the key and lets the game answer for a while.
    void Tap(Key key, double seconds = 0.5) {
        Input::Script().Tap(key);
        RunSeconds(seconds);
    }
    /// From the boot, or the end of the last race, as a player does: the grid, Enter, the intro, Enter, the lights.
    void RideToTheStart() {
        RunUntilState("PreRace");
        ASSERT_TRUE(RunUntil([] { return State()->State() == "PreRace" && Human(); }));
        RunSeconds(1.0);
        Tap(Key::Enter); // to the line
        Tap(Key::Enter); // the flight over the grid is cut short
        RunUntilStart();
    }
    /// Escape, then down to the pause's entry at that place, and Enter.
    void ChooseInPause(int entry) {
        Tap(Key::Escape);
        for (int i = 0; i < entry; ++i)
            Tap(Key::Down, 0.2);
        Tap(Key::Enter);
    }
};

} // namespace Orvo::VKZ

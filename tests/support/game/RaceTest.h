// The fixture of tests that need a race: it boots the game and sets one up with the menu's own actions (RaceScript).
//
//     GoToRace({.Mode = "QuickRace", .Track = "valcorra", .Riders = 4});   // the lights are on
//     RunUntilStart();
//     Human()->SetAIControlled(true);
//     RunUntilResults();
#pragma once

#include "support/game/GameTest.h"
#include "support/race/RaceScript.h"

namespace Orvo::VKZ {

/// Counts the raises of an event, from its construction on.
class EventCounter : public Object {
public:
    explicit EventCounter(std::string_view address);

    int Count = 0;
};

class RaceTest : public GameTest {
public:
    /// Boots if need be, and runs until the start procedure has begun.
    void GoToRace(const RaceSetup& setup = {});
    /// The three stages of that, for a test that changes something on the way. The first ends in the menu.
    void ConfigureRace(const RaceSetup& setup = {});
    void LeaveMenu() { RaceScript::LeaveMenu(); }
    void SkipIntro() { RaceScript::SkipIntro(); }

    // Each of these throws when the time runs out.
    void RunUntilState(std::string_view state, double maxSeconds = 60.0) {
        RaceScript::RunUntilState(state, maxSeconds);
    }
    void RunUntilStart() { RunUntilState("Race"); }
    void RunUntilResults(double maxSeconds = 300.0) { RunUntilState("PostRace", maxSeconds); }
    void RunUntilMenu() { RaceScript::RunUntilMenu(); }
    /// After a restart or the acceptance of results, until the next race's start procedure has begun.
    void RunUntilNextRace() { RaceScript::RunUntilNextRace(); }

    /// Runs these actions, given as a list in a graph's form, in a state of their own.
    void RunActions(std::string_view actions) { RaceScript::RunActions(actions); }
    /// From now on the bike is carried along the middle of the track at that speed, in m/s, whoever rides it, or so
    /// many metres to the left of the middle. A negative speed turns it round.
    void Carry(Ref<VKZBike> bike, float speed, float side = 0.0f);
    void Release(Ref<VKZBike> bike);

    static Ref<RaceGameMode> Mode() { return RaceScript::Mode(); }
    static Ref<RaceGameState> State() { return RaceScript::State(); }
    static std::shared_ptr<RaceEvent> Race() { return RaceScript::Race(); }
    static Ref<RacePlayerController> Human() { return RaceScript::Human(); }
    static Ref<VKZBike> HumanBike() { return RaceScript::HumanBike(); }
    /// In the order of the grid.
    static std::vector<Ref<VKZBike>> Bikes() { return RaceScript::Bikes(); }
    template<class T>
    static T& Provider() {
        return State()->RequireProvider<T>();
    }
};

} // namespace Orvo::VKZ

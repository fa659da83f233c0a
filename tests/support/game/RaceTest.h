// The fixture of tests that need a race: it boots the game and sets one up with the menu's own actions.
//
//     GoToRace({.Mode = "QuickRace", .Track = "valcorra", .Riders = 4});   // the lights are on
//     RunUntilStart();
//     Human()->SetAIControlled(true);
//     RunUntilResults();
#pragma once

#include "race/session/cast/RaceGameMode.h"
#include "race/session/cast/RacePlayerController.h"
#include "support/game/GameTest.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

struct RaceSetup {
    std::string Mode = "QuickRace"; ///< A record of database/race_configurations.
    std::string Track = "aldmere";
    int Laps = 1;
    int Riders = 3;         ///< With the player.
    int PlayerSlot = -1;    ///< From 0; the last by default. Some grids put the player on pole regardless.
    std::string Difficulty; ///< The id of the one whose opponents to meet; by default the configuration's own.
};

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
    void LeaveMenu();
    void SkipIntro();

    // Each of these throws when the time runs out.
    void RunUntilState(std::string_view state, double maxSeconds = 60.0);
    void RunUntilStart() { RunUntilState("Race"); }
    void RunUntilResults(double maxSeconds = 300.0) { RunUntilState("PostRace", maxSeconds); }
    void RunUntilMenu();
    /// After a restart or the acceptance of results, until the next race's start procedure has begun.
    void RunUntilNextRace();

    /// Runs these actions, given as a list in a graph's form, in a state of their own.
    void RunActions(std::string_view actions);
    /// From now on the bike is carried along the middle of the track at that speed, in m/s, whoever rides it, or so
    /// many metres to the left of the middle. A negative speed turns it round.
    void Carry(Ref<VKZBike> bike, float speed, float side = 0.0f);
    void Release(Ref<VKZBike> bike);

    static Ref<RaceGameMode> Mode();
    static Ref<RaceGameState> State() { return RaceGameState::Current(); }
    static std::shared_ptr<RaceEvent> Race();
    static Ref<RacePlayerController> Human() { return RacePlayerController::LocalHuman(); }
    static Ref<VKZBike> HumanBike() { return Human()->GetVehicle().As<VKZBike>(); }
    /// In the order of the grid.
    static std::vector<Ref<VKZBike>> Bikes();
    template<class T>
    static T& Provider() {
        return State()->RequireProvider<T>();
    }
};

} // namespace Orvo::VKZ

// Takes the game from its boot to a race of a given setup with the menu's own actions, and follows the race to a
// state, a frame of 0.02 s at a time unless the caller runs frames its own way. The benchmark and the tests that drive
// the whole game go this way.
//
//     RaceScript::MakeReplayable(seed);
//     RaceScript::HoldMenu();
//     RaceScript::Boot();
//     RaceScript::GoToRace({.Track = "valcorra", .Riders = 20});   // the lights are on
//     RaceScript::RunUntilStart();
#pragma once

#include "race/session/cast/RaceGameMode.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/VKZBike.h"

#include <functional>

namespace Orvo::VKZ {

struct RaceSetup {
    std::string Mode = "QuickRace"; ///< A record of database/race_configurations, or the address of another.
    std::string Track = "aldmere";
    int Laps = 1;           ///< 0 for a race that never ends by laps.
    int Riders = 3;         ///< With the player.
    int PlayerSlot = -1;    ///< From 0; the last by default. Some grids put the player on pole regardless.
    std::string Difficulty; ///< The id of the one whose opponents to meet; by default the configuration's own.
    std::string Weather;    ///< Ids of the database's; by default the configuration's own.
    std::string TimeOfDay;
};

namespace RaceScript {

constexpr double FrameSeconds = 0.02;

/// A menu graph that only waits, so that the script decides where to go from there.
constexpr std::string_view WaitingMenuGraph =
    "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}\n";

/// Seeds the game's random numbers, and makes each frame wait for the HTTP calls in flight, so that the same seed and
/// script give the same race whatever the threads do. Before the boot.
void MakeReplayable(uint64_t seed);

/// Runs each frame from now on, for the frame loop of a caller that keeps to the clock. None restores the default.
void SetFrameRunner(std::function<void()> runFrame);
void RunFrames(int count = 1);
/// False when that much time passed first, as the frames counted it, whatever the time scale.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

/// Puts the waiting menu graph in place of the shipped one, for the Runtime's life. Before the boot.
void HoldMenu();
/// From the boot scene, until the first travel is complete. Throws when it takes over a minute. Unless measureDevice
/// is set, the device counts as measured before, and the first start's benchmark is left out.
void Boot(bool measureDevice = false);
/// Leaves the first start's benchmark out of the boot, as on a device that was measured before. Before the boot.
void CountDeviceAsMeasured();
/// Waits for the first start's benchmark to end, and goes on from its result as a player would.
void ConfirmBenchmark();
void RunUntilTravelComplete();

/// From the menu until the start procedure has begun.
void GoToRace(const RaceSetup& setup);
/// The three stages of that, for a caller that changes something on the way. The first ends in the menu; the second
/// opens the race's backend session, and throws when the backend refuses it.
void ConfigureRace(const RaceSetup& setup);
void LeaveMenu();
/// As the player does: the grid has been seen, and the flight over it is cut short.
void SkipIntro();

// Each of these throws when the time runs out.
void RunUntilState(std::string_view state, double maxSeconds = 60.0);
inline void RunUntilStart() {
    RunUntilState("Race");
}
/// Both of these take the rewards views' Continue as each offers it, as a player who presses confirm does.
void RunUntilMenu();
/// After a restart or the acceptance of results, until the next race's start procedure has begun.
void RunUntilNextRace();

/// Runs these actions, given as a list in a graph's form, in a state of their own for one frame.
void RunActions(std::string_view actions);
/// Runs them until one sends Done or Failed, or they finish. Throws on Failed, and when the time runs out.
void RunFlow(std::string_view actions, double maxSeconds = 60.0);

Ref<RaceGameMode> Mode();
inline Ref<RaceGameState> State() {
    return RaceGameState::Current();
}
std::shared_ptr<RaceEvent> Race();
inline Ref<RacePlayerController> Human() {
    return RacePlayerController::LocalHuman();
}
inline Ref<VKZBike> HumanBike() {
    return Human()->GetVehicle().As<VKZBike>();
}
/// In the order of the grid.
std::vector<Ref<VKZBike>> Bikes();

} // namespace RaceScript
} // namespace Orvo::VKZ

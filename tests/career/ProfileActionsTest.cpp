/*
 * Runs the state machine's profile actions on the shipped database and checks what they leave in
 * the player's profile. Run wraps a list of actions in a short-lived machine and returns the state
 * it ended in: Yes or No after an event, Only when none was sent. FinishTimeAttack builds a
 * finished race and makes its game state current before it runs the action that records laps and
 * trophies. The profile keeps its contents between the calls within a test, so the order of the
 * steps matters.
 */
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/gamemode/PlayerState.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/StateMachine.h"
#include "race/session/cast/RaceGameState.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

class ProfileActionsTest : public RuntimeTest {
protected:
    ProfileActionsTest() {
        Settings = LoadPlayerSettings(*this);
        Database = Spawn<GameDBSystem>("base: systems/database");
        Spawn("TravelSystem: {}");
        // FinishTimeAttack puts its game state into this system, so it has to exist before the
        // tests run.
        Spawn("SceneSystem: {}");
    }

    /// Runs the actions in a state of their own, and gives the state where the machine ended.
    std::string Run(std::string_view actions) {
        // The actions go in as a complete list with its own brackets. The events Yes and No lead
        // to states of the same names, so an action has to be told to send exactly these.
        const Ref<StateMachine> machine = Spawn<StateMachine>(fmt::format(
            "StateMachine: {{Graph: {{start: Only, states: {{Only: {{actions: {}, on: {{Yes: Yes, No: No}}}}, "
            "Yes: {{}}, No: {{}}}}}}}}",
            actions));
        RunFrames();
        const std::string state(machine->ActiveState());
        machine->Owner().Destroy();
        return state;
    }

    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }

    /// A time attack on the first track, whose local rider set `seconds`, or no valid time for a negative number.
    void FinishTimeAttack(double seconds) {
        const auto race = std::make_shared<RaceEvent>();
        race->Track = Database->Tracks()->GetItemAt(0);
        const auto data = std::make_shared<BaseCompetitorData>();
        data->Driver = Database->DefaultDriver;
        // Competitor and result share this id, which makes the time that of the local player.
        const ObjectId human = PlayerState::MakePlayerGUID(0, false);
        race->AddCompetitor(std::make_shared<RaceEventCompetitor>(human, data, false));
        const auto result = std::make_shared<TimeRaceEventResult>();
        result->Id = human;
        // A result whose value is never set has no valid time. Zero would still be set, as only
        // negative numbers are left out.
        if (seconds >= 0.0)
            result->SetValue(TimeSpan::FromSeconds(seconds));
        race->Results = {result};
        const Ref<RaceGameState> state = Spawn<RaceGameState>("RaceGameState: {}");
        state->RaceEvent = race;
        // The action is given no race, only a difficulty, so the state that holds the race has to
        // be current before it runs.
        SceneSystem::Instance()->CurrentGameState = state;
        Run("[TimeAttackApplyResultsFsmAction: {difficultySetting: settings/variables#Difficulty}]");
        state->Owner().Destroy();
    }

    Ref<SettingsData> Settings;
    Ref<GameDBSystem> Database;
};

TEST_F(ProfileActionsTest, APairMovesBetweenPlacesAndTheDefaultStaysAsItIs) {
    EXPECT_EQ(Run("[EvaluateDriverSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}]"), "No");
    Run("[SetDriverFsmAction: {From: Default, To: Profile}]");
    EXPECT_EQ(Profile().SelectedDriverId(), Database->DefaultDriver->Id);
    EXPECT_EQ(Profile().SelectedRosterId(), Database->DefaultRoster->Id);
    EXPECT_EQ(Run("[EvaluateDriverSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}]"), "Yes");
    // This question is put the other way round: No means that the selected roster was found.
    EXPECT_EQ(Run("[IsSelectedRosterMissingFsmAction: {TrueEvent: Yes, FalseEvent: No}]"), "No");

    Run("[SetDriverFsmAction: {From: Profile, To: Default}]");
    EXPECT_EQ(TakeErrors("Default rider and roster are read-only"), 1);

    // A rider whom the roster does not hold cannot be raced.
    Profile().SetSelectedRosterId(ObjectId("nobody's"));
    EXPECT_EQ(Run("[EvaluateDriverSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}]"), "No");
    // The valid roster is put back before the rider is made invalid, so the next No has the rider
    // as its only cause.
    Profile().SetSelectedRosterId(Database->DefaultRoster->Id);
    Profile().SetSelectedDriverId(ObjectId::Invalid);
    EXPECT_EQ(Run("[EvaluateDriverSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}]"), "No");
}

TEST_F(ProfileActionsTest, ATimeAttackRecordsOnlyABetterLapAndTheFirstTrophyWhateverItsTier) {
    const ObjectId track = Database->Tracks()->GetItemAt(0)->Id;
    FinishTimeAttack(-1.0);
    TimeSpan best;
    EXPECT_FALSE(Profile().TryGetBestTimeAttackLapForTrack(track, best)) << "an invalid result records nothing";

    // An hour is still a record because the track had none, and the first trophy is reported even
    // though the time earns no tier.
    FinishTimeAttack(3600.0);
    EXPECT_EQ(TakeInfos("New time record: 01:00:00"), 1);
    EXPECT_EQ(TakeInfos("New trophy won: None"), 1);
    FinishTimeAttack(3600.0);
    EXPECT_EQ(TakeInfos("New time record"), 0) << "an equal time is no record";

    // The lap beats 3600 seconds, so it replaces the record, and the trophy rises from None to
    // Gold.
    FinishTimeAttack(1.5);
    EXPECT_EQ(TakeInfos("New time record: 00:00:01.5000000"), 1);
    EXPECT_EQ(TakeInfos("New trophy won: Gold"), 1);
    ASSERT_TRUE(Profile().TryGetBestTimeAttackLapForTrack(track, best));
    EXPECT_EQ(best, TimeSpan::FromSeconds(1.5));
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Provides the steps by which state machines work on the driver profile: moving the chosen rider
 * and roster between places, testing whether that choice can be raced, finding missing roster
 * content, recording a time attack and marking tutorials. The helpers at the top fetch the systems
 * these steps rely on, and throw when the profile, the database or the menu state is absent. The
 * actions hand results on through the profile, the menu state or their variables, and steer the
 * machine by the event they send.
 */
#include "career/profile/ProfileActions.h"

#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "content/labels/AddressablesSystem.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/InstantActions.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::VKZ {
namespace {

// Either half may be null; the destination decides whether that is acceptable.
struct Pair {
    Asset<VKZDBDriver> Driver;
    Asset<DBDriverTable> Roster;
};

// The plain reference does not keep the controller alive, so use it at once and do not store it.
DriverProfileDataController& Profile() {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    if (!profile)
        throw MissingReference("There is no driver profile");
    return *profile;
}

GameDBSystem& Database() {
    const Ref<GameDBSystem> database = GameDBSystem::Instance();
    if (!database)
        throw MissingReference("There is no game database");
    return *database;
}

VKZMainGameState& MenuState() {
    const Ref<VKZMainGameState> state = VKZMainGameState::Current();
    if (!state)
        throw MissingReference("There is no menu game state");
    return *state;
}

// Without a content system nothing counts as missing, so the checks below go on as if all were
// present.
bool HasMissingContent(ObjectId key) {
    const Ref<AddressablesSystem> content = AddressablesSystem::Instance();
    return content && content->HasMissingDependencies(key);
}

} // namespace

REFLECT_ENUM(SetDriverFsmAction::Location, None, Variable, GameState, Profile, Default);

REFLECT(SetDriverFsmAction, FsmAction) {
    FIELD(From);
    FIELD(To);
    FIELD(DriverVariable);
    FIELD(RosterVariable);
}

REFLECT(EvaluateDriverSelectedFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

REFLECT(IsSelectedRosterMissingFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
    FIELD(RequestDownloadIfTrue);
}

REFLECT(TimeAttackApplyResultsFsmAction, FsmAction) {
    FIELD(difficultySetting);
}

// Reads the whole pair before writing any of it. A source of None leaves both halves null, which
// clears the variables or the menu state but makes the profile throw.
void SetDriverFsmAction::OnEnter() {
    Pair pair;
    switch (From) {
    case Location::Variable: pair = {DriverVariable.Value(), RosterVariable.Value()}; break;
    case Location::GameState: pair = {MenuState().CurrentDriver, MenuState().CurrentRoster}; break;
    case Location::Profile:
        pair = {Database().GetDriver(Profile().SelectedDriverId()).As<VKZDBDriver>(),
                Database().GetRoster(Profile().SelectedRosterId())};
        break;
    case Location::Default: pair = {Database().DefaultDriver, Database().DefaultRoster}; break;
    case Location::None: break;
    }

    switch (To) {
    case Location::Variable:
        DriverVariable.SetValue(pair.Driver);
        RosterVariable.SetValue(pair.Roster);
        break;
    case Location::GameState:
        MenuState().CurrentDriver = pair.Driver;
        MenuState().CurrentRoster = pair.Roster;
        break;
    case Location::Profile:
        // An incomplete pair would leave the profile naming a rider without his roster.
        if (!pair.Driver || !pair.Roster)
            throw MissingReference("No rider and roster to select in the profile");
        Profile().SelectDriver(*pair.Driver, *pair.Roster);
        break;
    // Only logs, and still reaches Finish, so the state machine moves on; the throw for an
    // incomplete pair does not.
    case Location::Default: Log::Error("Default rider and roster are read-only"); break;
    case Location::None: break;
    }
    Finish();
}

void EvaluateDriverSelectedFsmAction::OnEnter() {
    const DriverProfileDataController& profile = Profile();
    const ObjectId driverId = profile.SelectedDriverId();
    const ObjectId rosterId = profile.SelectedRosterId();
    // A lambda, so that each early return leads to the single Send below. The choice can be raced
    // when both ids are usable, the rider exists with his content present, and the roster still
    // lists him; a saved rider who has since left the roster gives FalseEvent.
    const auto raceable = [&] {
        if (!driverId.HasName() || !rosterId.HasName() || driverId.IsInvalid() || rosterId.IsInvalid())
            return false;
        const auto driver = Database().GetDriver(driverId).As<VKZDBDriver>();
        // Checks the rider's own content key; the roster's key is the concern of
        // IsSelectedRosterMissingFsmAction.
        if (!driver || HasMissingContent(driver->AddressablesDependencyKey))
            return false;
        const Asset<VKZDBRoster> roster = Database().GetRoster(rosterId);
        return roster && roster->GetItem(driverId);
    };
    Send(raceable() ? TrueEvent : FalseEvent);
}

void IsSelectedRosterMissingFsmAction::OnEnter() {
    const Asset<VKZDBRoster> roster = Database().GetRoster(Profile().SelectedRosterId());
    // A roster that is not found also sends FalseEvent, as it has no key to download. FalseEvent
    // therefore does not prove that the roster exists.
    if (!roster || !HasMissingContent(roster->DependencyKey)) {
        Send(FalseEvent);
        return;
    }
    if (RequestDownloadIfTrue) {
        // The key is stored before the event goes out, so that whatever the event starts can
        // already read it. Outside the menu there is no player state: no key is stored, yet
        // TrueEvent is still sent.
        if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
            player->SelectedDownloadKey = roster->DependencyKey;
    }
    Send(TrueEvent);
}

void TimeAttackApplyResultsFsmAction::OnEnter() {
    const Ref<RaceGameState> state = RaceGameState::Current();
    const std::shared_ptr<RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(state ? state->RaceEvent : nullptr);
    const std::shared_ptr<RaceEventCompetitor> competitor = race ? race->GetLocalHumanPlayerCompetitor() : nullptr;
    // A missing race, track or local competitor is an error, whereas a missing or invalid result
    // below merely records nothing and finishes.
    if (!race || !race->Track || !competitor)
        throw MissingReference("No time attack of the local player to record");
    const ObjectId trackId = race->Track->Id;

    // The cast gives null both for no result and for one that is not a time, so a single test
    // covers the two.
    const auto result = std::dynamic_pointer_cast<TimeRaceEventResult>(race->GetResultForCompetitor(competitor->Id));
    if (result && result->Valid) {
        const TimeSpan time = result->Value();
        DriverProfileDataController& profile = Profile();
        // A competitor without a rider still gets his time recorded, under a null rider id.
        const ObjectId driverId = competitor->Data && competitor->Data->Driver ? competitor->Data->Driver->Id : nullptr;
        if (profile.TrySetBestTimeAttackLapForTrack(trackId, driverId, time))
            Log::Info("New time record: {0}", time.ToString());

        const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
        // The trophy is judged on this run's time even when it sets no record, since the tier
        // depends on the difficulty too. With a record of 60 seconds, a run of 62 leaves the
        // record alone but may still raise the trophy.
        const ObjectId difficulty =
            settings && difficultySetting ? settings->GetValue(difficultySetting) : ObjectId(nullptr);
        const Trophy::Tier tier = Database().GetTimeAttackTrophy(trackId, difficulty, time);
        if (profile.TryAddTimeAttackTrophy(trackId, tier))
            Log::Info("New trophy won: {0}", EnumName(tier));
    }
    Finish();
}

class EvaluateTutorialCompletedFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        // An invalid id counts as completed in the profile, so it leads to onSuccessEvent.
        Finish(DriverProfileDataController::Get()->HasCompletedTutorial(ObjectId(tutorialId)) ? onSuccessEvent
                                                                                              : onFailEvent);
    }

    std::string tutorialId;
    FsmEvent onSuccessEvent;
    FsmEvent onFailEvent;
};

REFLECT(EvaluateTutorialCompletedFsmAction, FsmAction) {
    FIELD(tutorialId);
    FIELD(onSuccessEvent);
    FIELD(onFailEvent);
}

class SetTutorialCompletedFsmAction final : public InstantAction {
public:
    // Running this again for a completed tutorial adds no second entry and reports no change.
    void Run() override { DriverProfileDataController::Get()->SetCompletedTutorial(ObjectId(tutorialId.Value())); }

    FsmText tutorialId;
};

REFLECT(SetTutorialCompletedFsmAction, InstantAction) {
    FIELD(tutorialId);
}

} // namespace Orvo::VKZ

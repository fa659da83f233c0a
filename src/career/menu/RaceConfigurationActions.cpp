// The menu's actions that choose what is raced, build the race event from it, and go there.
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneData.h"
#include "core/travel/SceneSystem.h"
#include "core/travel/TravelSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/InstantActions.h"
#include "race/events/RaceGridSystem.h"

namespace Orvo::VKZ {
namespace {

// Needs the menu's game state and a configuration already placed in it, by
// `SetDynamicRaceConfigurationFSMAction` or `SetupTutorialRaceFsmAction` for example. Both
// pointers are followed unchecked, so actions that use this cannot run after `Clean` until a
// configuration is set again.
VKZDynamicRaceConfiguration& Configuration() {
    return *VKZMainGameState::Current()->RaceConfParameters;
}

/// The record of the saved id. A save from another version, or a hand edit, names none: then the variable's default is
/// saved in its place once, so that the next race does not meet it, and its record is given.
template<class Record>
Record StoredRecord(SettingsData& settings, const Asset<ObjectIdSettingsVariable>& variable, std::string_view what,
                    const std::function<Record(ObjectId)>& lookUp) {
    // The lookup's result is tested as a truth value, so `Record` has to be a pointer-like type
    // that is false when nothing was found.
    const ObjectId stored = settings.GetValue(variable);
    if (Record record = lookUp(stored))
        return record;
    const ObjectId fallback = variable->DefaultValue;
    Log::Warning("The saved {0} \"{1}\" is none of the game's, and is set back to \"{2}\"", what, stored.GetName(),
                 fallback.GetName());
    // Repairs the player's saved choice as well as this race's, and `Apply` follows so that the
    // new value is put into effect at once.
    settings.SetValue(variable, fallback);
    settings.Apply();
    // This second result is returned untested, so a caller gets none if the default id has no
    // record either.
    return lookUp(fallback);
}

} // namespace

// Starts a race set-up by giving the menu its configuration; the other set-up actions then fill
// that object in.
class SetDynamicRaceConfigurationFSMAction final : public InstantAction {
public:
    void Run() override {
        // A clone is stored because later actions assign track, weather and constraints to it, and
        // those choices must not end up in the authored asset. Leaving the field unset clears the
        // menu's configuration.
        VKZMainGameState::Current()->RaceConfParameters =
            dynamicRaceConfiguration ? Clone(dynamicRaceConfiguration) : nullptr;
    }

    Asset<VKZDynamicRaceConfiguration> dynamicRaceConfiguration;
};

REFLECT(SetDynamicRaceConfigurationFSMAction, InstantAction) {
    FIELD(dynamicRaceConfiguration);
}

class SetCurrentTrackInRaceConfFsmAction final : public InstantAction {
public:
    // Takes the track as it is now; a later change of `CurrentTrack` does not reach the
    // configuration unless this runs again.
    void Run() override { Configuration().TrackConf = VKZMainGameState::Current()->CurrentTrack; }
};

REFLECT(SetCurrentTrackInRaceConfFsmAction, InstantAction) {}

/// It writes into the database's own records, so flows that must differ need records of their own.
class SetNumLapsInRaceConfigurationFsmAction final : public InstantAction {
public:
    void Run() override {
        SetLaps(Configuration().GameModeConf,
                PlayerDataSystem::GetContainer<SettingsData>()->GetValue(NumLapsVariable));
    }

    Asset<IntSettingsVariable> NumLapsVariable;

private:
    // Walks composites recursively. With 12 laps chosen, a composite of a qualifying step and a
    // plain laps race gets 12 in the race alone, and a composite nested inside another is handled
    // the same way.
    static void SetLaps(const Asset<DBRaceGameModeConf>& mode, int laps) {
        // Qualifying and the other subclasses keep their own lap counts.
        if (mode && mode->IsExactly<DBLapsRaceGameModeConf>())
            mode.As<DBLapsRaceGameModeConf>()->NumLaps = laps;
        else if (const auto composite = mode.As<DBCompositeRaceGameModeConf>())
            for (const Asset<DBRaceGameModeConf>& step : composite->Confs)
                SetLaps(step, laps);
    }
};

REFLECT(SetNumLapsInRaceConfigurationFsmAction, InstantAction) {
    FIELD(NumLapsVariable);
}

class SetAIConstraintsInRaceConfigurationFsmAction final : public InstantAction {
public:
    void Run() override {
        const GameDBSystem& database = *GameDBSystem::Instance();
        auto constraints = StoredRecord<std::shared_ptr<DBAiConstraints>>(
            *PlayerDataSystem::GetContainer<SettingsData>(), DifficultySetting, "difficulty",
            [&](ObjectId id) { return database.GetAISkillConstraintsForDifficulty(id); });
        // When even the default difficulty has no constraints, the configuration keeps those it
        // came with.
        if (constraints)
            Configuration().AIConstraints = std::move(constraints);
    }

    Asset<ObjectIdSettingsVariable> DifficultySetting;
};

REFLECT(SetAIConstraintsInRaceConfigurationFsmAction, InstantAction) {
    FIELD(DifficultySetting);
}

/// The weather and time of day that the player chose in the race set-up.
class SetConditionsInRaceConfigurationFsmAction final : public InstantAction {
public:
    void Run() override {
        SettingsData& settings = *PlayerDataSystem::GetContainer<SettingsData>();
        const GameDBSystem& database = *GameDBSystem::Instance();
        VKZDynamicRaceConfiguration& configuration = Configuration();
        // Unlike the AI constraints, weather and time of day are assigned whatever the lookup
        // gives, so they replace the configuration's own values even with none.
        configuration.Weather = StoredRecord<Asset<DBWeather>>(settings, WeatherSetting, "weather",
                                                               [&](ObjectId id) { return database.GetWeather(id); });
        configuration.TimeOfDay = StoredRecord<Asset<DBTimeOfDay>>(
            settings, TimeOfDaySetting, "time of day", [&](ObjectId id) { return database.GetTimeOfDay(id); });
    }

    Asset<ObjectIdSettingsVariable> WeatherSetting;
    Asset<ObjectIdSettingsVariable> TimeOfDaySetting;
};

REFLECT(SetConditionsInRaceConfigurationFsmAction, InstantAction) {
    FIELD(WeatherSetting);
    FIELD(TimeOfDaySetting);
}

// Sets up a fixed race without the player's choices: the default driver and roster with the
// authored configuration.
class SetupTutorialRaceFsmAction final : public InstantAction {
public:
    void Run() override {
        const GameDBSystem& database = *GameDBSystem::Instance();
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        grids.PlayerDriver = database.DefaultDriver;
        // The driver is appended only if the next-step grid lacks him, so repeating the action
        // does not list him twice.
        if (!grids.IsPlayerDriverInNextStep())
            grids.NextStepGrid.push_back(database.DefaultDriver);

        VKZMainGameState& menu = *VKZMainGameState::Current();
        menu.CurrentDriver = database.DefaultDriver;
        menu.CurrentRoster = database.DefaultRoster;
        menu.RaceConfParameters = RaceConfiguration;
    }

    Asset<VKZDynamicRaceConfiguration> RaceConfiguration;
};

REFLECT(SetupTutorialRaceFsmAction, InstantAction) {
    FIELD(RaceConfiguration);
}

/// Chooses without asking: the default rider and roster, on the circuit after the one last raced.
class ChooseNextRaceFsmAction final : public InstantAction {
public:
    void Run() override {
        const GameDBSystem& database = *GameDBSystem::Instance();
        VKZMainGameState& menu = *VKZMainGameState::Current();
        const DBTrackTable& tracks = *database.Tracks();
        const std::shared_ptr<RaceEvent> lastRace = RaceEventUtils::GetSingleRaceEvent(menu.RaceEvent);
        // One past the last raced circuit, or the first circuit when no race has been run.
        const int next = lastRace ? tracks.GetItemIndex(lastRace->Track) + 1 : 0;

        // Wraps round at the end of the table. With 5 tracks, a last race at index 2 leads to 3,
        // while one at index 4 gives 5, which is out of range and becomes 0.
        menu.CurrentTrack = tracks.GetItemAt(next < tracks.GetCount() ? next : 0).As<VKZDBTrack>();
        menu.CurrentRoster = database.DefaultRoster;
        menu.CurrentDriver = database.DefaultDriver;
        // Saved to the profile too, because `SetPlayerDriverPositionInRaceGridFsmAction` reads the
        // driver from there and not from the menu.
        DriverProfileDataController::Get()->SetSelectedDriverId(menu.CurrentDriver->Id);
    }
};

REFLECT(ChooseNextRaceFsmAction, InstantAction) {}

// Turns the finished configuration into the menu's race event. It has to run after the actions
// that choose track, weather, time of day and AI constraints, because it hands over their values
// as they stand at that moment.
class VKZConfigureRaceDynamicFSMAction final : public InstantAction {
public:
    void Run() override {
        VKZMainGameState& menu = *VKZMainGameState::Current();
        VKZDynamicRaceConfiguration& configuration = Configuration();
        // Created through the object's own class, so that a laps or composite mode keeps its real
        // type instead of being cut down to the base record.
        const Asset<DBRaceGameModeConf> mode = configuration.GameModeConf->Class().CreateAs<DBRaceGameModeConf>();
        mode->CopyFrom(*configuration.GameModeConf);
        // From here on the configuration and the race settings share this copy, so the event no
        // longer refers to the mode object that the configuration held before.
        configuration.GameModeConf = mode;

        menu.Configurator.RaceSettings = {.DynamicRaceconfId = configuration.Id,
                                          .Configuration = mode,
                                          .Track = configuration.GetTrackConf(),
                                          .Weather = configuration.Weather,
                                          .TimeOfDay = configuration.TimeOfDay,
                                          .StepConditions = configuration.StepConditions};
        // The player's driver and the AI constraints are not among the race settings above; they
        // travel through the grid system instead.
        RaceGridSystem::Instance()->PlayerDriver = menu.CurrentDriver;
        RaceGridSystem::Instance()->AiConstraints = configuration.AIConstraints;
        menu.RaceEvent = menu.Configurator.Build();
    }
};

REFLECT(VKZConfigureRaceDynamicFSMAction, InstantAction) {}

/// Starts the event's next race and travels to it. The loading screen stays up until the race's graph hides it.
class VKZGoToRaceFSMAction final : public InstantAction {
public:
    void Run() override {
        const std::shared_ptr<IRaceEvent> event = RaceGridSystem::GetCurrentIRaceEvent();
        // The event moves on before its single race is asked for, so that the travel below goes to
        // the race just started and not to the one before it.
        Require(event).Proceed();
        // Held in a local for the whole method, which keeps the object behind the `race` reference
        // alive.
        const std::shared_ptr<RaceEvent> singleRace = RaceEventUtils::GetSingleRaceEvent(event);
        const RaceEvent& race = Require(singleRace);

        // Set before the travel is requested, so that the cast for the new scene is already in
        // place when loading begins.
        SceneSystem::Instance()->SceneConfiguration = MakeCast(race);
        TravelSystem::Instance()->DoTravel(race.Track->GetSceneByTimeOfDay(*race.TimeOfDay), {},
                                           LoadingScreenMode::Show);
    }

    // Humans are counted among the race's competitors and not added on top of them.
    uint32_t NumHumans = 1;

private:
    // Combines the prefabs of the game mode's prototype with the head count for the scene; the
    // mode must have a prototype.
    Asset<SceneData> MakeCast(const RaceEvent& race) const {
        const DBGamePrototype& prototype = *race.GameModeConf->Prototype;
        const auto cast = MakeAsset<SceneData>();
        cast->GameModePrefab = prototype.GameModePrefab;
        cast->GameStatePrefab = prototype.GameStatePrefab;
        cast->PlayerStatePrefab = prototype.PlayerStatePrefab;
        cast->PlayerControllerPrefab = prototype.PlayerControllerPrefab;
        cast->NumHuman = NumHumans;
        // Competitors that are not human are AI: 20 competitors with 1 human give 19. Taking the
        // maximum first keeps the unsigned subtraction from wrapping, so an empty field gives 1 -
        // 1 = 0.
        cast->NumAI = std::max(static_cast<uint32_t>(race.GetCompetitors().size()), NumHumans) - NumHumans;
        return cast;
    }
};

REFLECT(VKZGoToRaceFSMAction, InstantAction) {
    FIELD(NumHumans);
}

class IsTrackInGameStateFsmAction final : public QuestionAction {
public:
    // The state is tested first because there is none outside the menu, where the answer is simply
    // no.
    bool Holds() const override { return VKZMainGameState::Current() && VKZMainGameState::Current()->CurrentTrack; }
};

REFLECT(IsTrackInGameStateFsmAction, QuestionAction) {}

} // namespace Orvo::VKZ

/*
 * Turns the state of a race, or of the menu, into analytics events. The start, end and lap time
 * reports each build a CurrentRace on entry, which gathers the game state, the race event, the
 * local player's controller and the settings, and they read the race through it. Start and end
 * also send a progression event under the same mode and track names, so that the two belong
 * together. The laps report reads the menu's state instead and needs no race. No report keeps
 * anything for the next one.
 */
#include "online/analytics/RaceAnalyticsActions.h"

#include "career/menu/VKZMainGameState.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/settings/SettingsVariable.h"
#include "core/travel/SceneSystem.h"
#include "db/DriverRecords.h"
#include "db/VKZGameDBSystem.h"
#include "db/VKZOptionRecords.h"
#include "platform/analytics/Analytics.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Math.h"
#include "race/events/RaceEvent.h"
#include "race/events/RaceEventCompetitor.h"
#include "race/events/RaceEventResult.h"
#include "race/providers/modes/LapsRaceDataProvider.h"
#include "race/providers/statistics/DistanceRunOnSurfaceDataProvider.h"
#include "race/providers/statistics/RidingCounters.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "render/camera/views/PlayerCameraController.h"

#include <fmt/format.h>

namespace Orvo::VKZ {

REFLECT(SendRaceStartAnalytics, FsmAction) {
    FIELD(GameModeId);
    FIELD(DifficultyVariable);
}
REFLECT(SendRaceEndAnalytics, FsmAction) {
    FIELD(GameModeId);
    FIELD(BrakeAssistVariable);
    FIELD(SteerAssistVariable);
    FIELD(AntiSkidAssistVariable);
    FIELD(RacingLineAssistVariable);
    FIELD(TCSAssistVariable);
    FIELD(TouchConfigurationVariable);
    FIELD(DifficultyVariable);
    FIELD(HorizonTiltVariable);
}
REFLECT(SendLapTimeAnalyticsFsmAction, FsmAction) {
    FIELD(GameModeId);
}
REFLECT(SendNumLapsAnalyticsFsmAction, FsmAction) {
    FIELD(GameModeId);
    FIELD(NumLapsVariable);
}

namespace {

using Platform::Analytics::Client;
using Platform::Analytics::ProgressionStatus;

/// What every race report reads. Throws MissingReference outside a race.
struct CurrentRace {
    // The members are set in the order of their declaration, not of this list. State has to stay
    // declared before Race, because Race is looked up through State->RaceEvent.
    CurrentRace()
        : State(RaceGameState::Current()),
          Race(RaceEventUtils::GetSingleRaceEvent(State->RaceEvent)),
          Player(SceneSystem::Instance()->GetLocalHumanPlayerController(0).As<RacePlayerController>()),
          Settings(PlayerDataSystem::GetContainer<SettingsData>()) {
        // Checked once here, so that the reports can use Race without testing it. The throw leaves
        // OnEnter before any event is sent.
        if (!Race)
            throw MissingReference("The game state has no race");
    }

    std::string TrackName() const { return Race->Track->AssetName(); }
    // The setting holds the id of a record, and the name comes from the difficulty table. An id
    // without a record gives an empty name; the events that use it are still sent.
    std::string DifficultyName(const Asset<ObjectIdSettingsVariable>& variable) const {
        const auto difficulty = GameDBSystem::Instance()->DifficultyTable()->GetItem(Settings->GetValue(variable));
        return difficulty ? difficulty->AssetName() : std::string();
    }
    Ref<Vehicle> PlayerVehicle() const { return Player->GetVehicle(); }

    Ref<RaceGameState> State;
    std::shared_ptr<RaceEvent> Race;
    Ref<RacePlayerController> Player;
    Ref<SettingsData> Settings;
};

std::string_view EnabledName(bool enabled) {
    return enabled ? "Enabled" : "Disabled";
}

} // namespace

void SendRaceStartAnalytics::OnEnter() {
    const CurrentRace current;
    const std::string difficulty = current.DifficultyName(DifficultyVariable);
    Client().NewDesignEvent("RaceStartRaceType:" + GameModeId.Value());
    Client().NewDesignEvent("RaceStartDifficulty:" + difficulty);
    // Without a local human competitor only the bike event is left out; the other start events are
    // still sent.
    if (const std::shared_ptr<RaceEventCompetitor> player = current.Race->GetLocalHumanPlayerCompetitor(0))
        Client().NewDesignEvent("RaceStartBike:" + player->Data->Driver->Vehicle->AssetName());
    Client().NewDesignEvent("RaceStartTrack:" + current.TrackName());
    // SendRaceEndAnalytics closes this progression with the same "Result" suffix and track name. A
    // change to either text has to be made in both places, or the end no longer matches its start.
    Client().NewProgressionEvent(ProgressionStatus::Start, GameModeId.Value() + "Result", current.TrackName(),
                                 difficulty);
    Finish();
}

void SendRaceEndAnalytics::OnEnter() {
    const CurrentRace current;
    const Ref<SettingsData>& settings = current.Settings;
    const std::string track = current.TrackName();

    // The name of the setting's asset is part of the event, so renaming the asset renames the
    // event. Brake assist and TCS are integer settings and are sent as their number, while the
    // on/off aids are sent as "Enabled" or "Disabled".
    Client().NewDesignEvent(
        fmt::format("RaceEnd{0}:{1}", BrakeAssistVariable->AssetName(), settings->GetValue(BrakeAssistVariable)));
    for (const Asset<BoolSettingsVariable>& assist :
         {SteerAssistVariable, AntiSkidAssistVariable, RacingLineAssistVariable})
        Client().NewDesignEvent(
            fmt::format("RaceEnd{0}:{1}", assist->AssetName(), EnabledName(settings->GetValue(assist))));
    Client().NewDesignEvent(
        fmt::format("RaceEnd{0}:{1}", TCSAssistVariable->AssetName(), settings->GetValue(TCSAssistVariable)));
    // The control setting holds a record's id, as the difficulty does. An unknown id sends the
    // event with nothing after the colon.
    const auto controls =
        GameDBSystem::Instance()->GetControlsTable()->GetItem(settings->GetValue(TouchConfigurationVariable));
    Client().NewDesignEvent(fmt::format("RaceEnd{0}:{1}", TouchConfigurationVariable->AssetName(),
                                        controls ? controls->AssetName() : std::string()));
    Client().NewDesignEvent(fmt::format("RaceEnd{0}:{1}", HorizonTiltVariable->AssetName(),
                                        EnabledName(settings->GetValue(HorizonTiltVariable))));

    // The outcome: a position or a time as the score.
    const std::shared_ptr<RaceEventCompetitor> player = current.Race->GetLocalHumanPlayerCompetitor(0);
    // No local competitor gives no result, which from here on counts the same as an invalid one:
    // the status is Fail.
    const std::shared_ptr<RaceEventResult> result = player ? current.Race->GetResultForCompetitor(player->Id) : nullptr;
    // Stays -1 for a failed race, and also for a valid result that is neither a position nor a
    // time, which is still sent as Complete.
    int score = -1;
    if (result && result->Valid) {
        // The result's own type tells how the race was scored. A position of 3 is sent as 3, and a
        // time of two minutes as 120, so scores compare only within one kind of race.
        if (const auto position = std::dynamic_pointer_cast<IntRaceEventResult>(result)) {
            score = position->Value();
            Log::Info("Position score analytic");
        } else if (const auto time = std::dynamic_pointer_cast<TimeRaceEventResult>(result)) {
            score = Math::ToInt(time->Value().TotalSeconds());
            Log::Info("Time score analytic");
        }
    } else {
        Log::Info("Level fail analytic");
    }
    Client().NewProgressionEvent(result && result->Valid ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                 GameModeId.Value() + "Result", track, current.DifficultyName(DifficultyVariable),
                                 score);

    // Either the controller or its current camera can be missing, and the event then carries an
    // empty name. Otherwise the name is that of the object which owns the camera.
    const Ref<PlayerCameraController> camera = current.Player->CameraController;
    const Ref<Platform::Camera> used = camera ? camera->CurrentCamera() : nullptr;
    Client().NewDesignEvent("RaceEndCamera:" + (used ? used->Owner().Name() : std::string()));

    const Ref<Vehicle> vehicle = current.PlayerVehicle();
    // A race without this provider reports 0, just like a ride without falls. The penalties below
    // follow the same rule.
    const Ref<FallCountDataProvider> falls = current.State->GetRaceDataProvider<FallCountDataProvider>();
    Client().NewDesignEvent("RaceEndFalls:" + track, static_cast<float>(falls ? falls->GetTotalFallCount(vehicle) : 0));
    const Ref<PenaltyDataProvider> penalties = current.State->GetRaceDataProvider<PenaltyDataProvider>();
    Client().NewDesignEvent("RaceEndPenalties:" + track,
                            static_cast<float>(penalties ? penalties->TotalPenaltyCount : 0));

    // Adds up the distance on each off-road material. Without the surface provider the sum stays
    // 0, and the event is still sent.
    float offroad = 0.0f;
    if (const auto surfaces = current.State->GetRaceDataProvider<DistanceRunOnSurfaceDataProvider>())
        for (const Asset<PhysicMaterial>& material : GameDBSystem::Instance()->OffroadMaterials())
            offroad += surfaces->GetDistanceRunOnSurface(vehicle, material);
    const Ref<LapsRaceDataProvider> laps = current.State->GetRaceDataProvider<LapsRaceDataProvider>();
    const int completed = laps ? laps->GetDataForVehicle(vehicle).NumLapsCompleted : 0;
    // A distance of 90 over 3 completed laps is sent as 30. With no lap completed the whole
    // distance is sent, which also avoids a division by zero.
    Client().NewDesignEvent(
        "RaceAvgOffroadPerLap:" + track,
        static_cast<float>(Math::ToInt(completed > 0 ? offroad / static_cast<float>(completed) : offroad)));
    Finish();
}

void SendLapTimeAnalyticsFsmAction::OnEnter() {
    const CurrentRace current;
    const Ref<TimeDataProvider> timing = current.State->GetRaceDataProvider<TimeDataProvider>();
    // One event per lap time, all under the same name, so the lap's number is not sent. A player
    // without lap times sends none.
    for (const TimeSpan& lap : timing->GetLapDeltaTimes(current.PlayerVehicle()))
        Client().NewDesignEvent("LapTime:" + current.TrackName(), static_cast<float>(Math::ToInt(lap.TotalSeconds())));
    Finish();
}

void SendNumLapsAnalyticsFsmAction::OnEnter() {
    const Ref<VKZMainGameState> menu = VKZMainGameState::Current();
    const int laps = PlayerDataSystem::GetContainer<SettingsData>()->GetValue(NumLapsVariable);
    // The mode comes first in this name: mode "A" on track "B" gives "A:Start:NumLaps:B", with the
    // number of laps as the value.
    Client().NewDesignEvent(GameModeId + ":Start:NumLaps:" + menu->CurrentTrack->AssetName(), static_cast<float>(laps));
    Finish();
}

} // namespace Orvo::VKZ

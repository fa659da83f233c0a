// The graphs' reports of a race to analytics: how it was set up when it starts, how it went when it ends, its lap
// times, and the laps chosen in the menu. Each reads the current race and the local player's settings, sends its
// events and finishes in the same frame.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {
class BoolSettingsVariable;
class IntSettingsVariable;
class ObjectIdSettingsVariable;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// The kind of race, the difficulty, the bike and the track, then the start of its progression.
class SendRaceStartAnalytics final : public FsmAction {
public:
    void OnEnter() override;

    FsmText GameModeId;
    Asset<ObjectIdSettingsVariable> DifficultyVariable;
};

/// The aids and controls ridden with, the outcome (position or time as the score), the camera, falls, penalties and
/// the distance off the road per lap.
class SendRaceEndAnalytics final : public FsmAction {
public:
    void OnEnter() override;

    FsmText GameModeId;
    Asset<IntSettingsVariable> BrakeAssistVariable;
    Asset<BoolSettingsVariable> SteerAssistVariable;
    Asset<BoolSettingsVariable> AntiSkidAssistVariable;
    Asset<BoolSettingsVariable> RacingLineAssistVariable;
    Asset<IntSettingsVariable> TCSAssistVariable;
    Asset<ObjectIdSettingsVariable> TouchConfigurationVariable;
    Asset<ObjectIdSettingsVariable> DifficultyVariable;
    Asset<BoolSettingsVariable> HorizonTiltVariable;
};

/// "LapTime:<track>" in whole seconds, for each lap of the local player.
class SendLapTimeAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmText GameModeId; ///< Kept for the graphs; the event does not name the mode.
};

/// The laps chosen for the menu's track.
class SendNumLapsAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    std::string GameModeId;
    Asset<IntSettingsVariable> NumLapsVariable;
};

} // namespace Orvo::VKZ

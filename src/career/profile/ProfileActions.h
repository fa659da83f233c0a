// The graph actions that work on the driver profile directly: the choice of rider and roster, the checks that the
// chosen pair can be raced, the record of a time-attack race, and the tutorials completed. Each finishes its state,
// except the two checks, which send one of their events and leave the state to it.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {
class DBDriverTable;
class ObjectIdSettingsVariable;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZDBDriver;

/// Copies a rider and roster pair from one place to another.
class SetDriverFsmAction final : public FsmAction {
public:
    enum class Location { None, Variable, GameState, Profile, Default };

    void OnEnter() override;
    /// For the graph's author: a variable end needs its two variables.
    bool IsVariableNeeded() const { return From == Location::Variable || To == Location::Variable; }

    Location From = Location::None;
    Location To = Location::None;
    FsmAsset<VKZDBDriver> DriverVariable;
    FsmAsset<DBDriverTable> RosterVariable;
};

/// Whether the profile's rider can be raced: he and his roster exist, the roster holds him, and his content is on the
/// device.
class EvaluateDriverSelectedFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

/// Whether the content of the profile's roster is still to be downloaded; if so, it is offered for download first.
class IsSelectedRosterMissingFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
    bool RequestDownloadIfTrue = true;
};

/// Records the local player's lap of a finished time attack as the track's best, and the trophy that it earned. It
/// does not save: the flow does, later.
class TimeAttackApplyResultsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<ObjectIdSettingsVariable> difficultySetting; ///< Holds the race's difficulty.
};

} // namespace Orvo::VKZ

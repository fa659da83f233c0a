// The base of what a state does. This one header brings what an action's author needs.
//
//     class IsLastLapAction final : public FsmAction {          REFLECT(IsLastLapAction, FsmAction) {
//     public:                                                       FIELD(Lap);
//         void OnEnter() override {                                 FIELD(TrueEvent);
//             Finish(Lap.Value() == 3 ? TrueEvent : FalseEvent);    FIELD(FalseEvent);
//         }                                                     }
//         FsmInt Lap;
//         FsmEvent TrueEvent;
//         FsmEvent FalseEvent;
//     };
//
// Any field type will do; the Fsm types are for what may be a variable, or must tell unset from empty. Each machine has
// its own copy of every action, and keeps it from one visit of the state to the next.
#pragma once

#include "platform/fsm/FsmEvent.h"
#include "platform/fsm/FsmVariable.h"
#include "platform/fsm/StateMachine.h"
#include "platform/scene/Component.h"

namespace Platform {

class FsmAction : public Object {
public:
    virtual void OnEnter() {}
    /// Once a frame until the action finishes, also at time scale 0.
    virtual void OnUpdate() {}
    /// For every action that was entered, finished or not.
    virtual void OnExit() {}

    StateMachine& Machine() const { return *m_machine; }
    /// The machine's object.
    SceneObject& Owner() const { return m_machine->Owner(); }
    /// From entering until the state is left. Outside that time, Send and Finish are ignored.
    bool IsActive() const { return m_active; }
    bool IsFinished() const { return m_finished; }

    /// From OnEnter or OnUpdate, the state changes when that call returns; from anywhere else, at once.
    void Send(const FsmEvent& event);
    void Finish();
    /// Sends, then finishes.
    void Finish(const FsmEvent& event);

    /// The step runs on the machine's component, and outlives the state unless the action stops it.
    StepHandle StartStep(Step<> step) { return m_machine->StartStep(std::move(step)); }
    StepHandle StartStep(std::invocable auto lambda) { return StartStep(StepOf(std::move(lambda))); }

private:
    friend class StateMachine;

    Ref<StateMachine> m_machine;
    bool m_active = false;
    bool m_finished = false;
};

} // namespace Platform

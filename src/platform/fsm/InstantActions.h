// Bases for the many actions that do all their work on entering.
#pragma once

#include "platform/fsm/FsmAction.h"

namespace Platform {

/// Does one thing, and finishes.
class InstantAction : public FsmAction {
public:
    REFLECT_INSIDE(InstantAction, FsmAction) {}

    void OnEnter() final {
        Run();
        Finish();
    }

protected:
    virtual void Run() = 0;
};

/// Answers a question with one of two events, and finishes.
class QuestionAction : public FsmAction {
public:
    REFLECT_INSIDE(QuestionAction, FsmAction) {
        FIELD(TrueEvent);
        FIELD(FalseEvent);
    }

    void OnEnter() override { Finish(Answer()); }

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;

protected:
    virtual bool Holds() const = 0;
    const FsmEvent& Answer() const { return Holds() ? TrueEvent : FalseEvent; }
};

} // namespace Platform

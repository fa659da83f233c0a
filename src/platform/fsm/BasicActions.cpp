// The actions that any graph may need, whatever its subject. Only data names them; docs/data.md lists them.
#include "platform/fsm/FsmAction.h"
#include "platform/scene/Runtime.h"

namespace Platform {
namespace {

/// Always waits for a later frame, so that a loop through it cannot spin.
class WaitAction final : public FsmAction {
public:
    void OnEnter() override {
        // The duration is read once, here, so a variable that changes during the wait doesn't move
        // the end.
        m_end = Now() + Seconds.Value();
        m_frame = Time::FrameCount();
    }
    void OnUpdate() override {
        // Entered in frame 10 with Seconds at 0, the time test holds at once, but the frame test
        // keeps the event back until a later frame.
        if (Time::FrameCount() != m_frame && Now() >= m_end)
            Finish(Event);
    }

    FsmFloat Seconds;
    bool RealTime = false; ///< Goes on while the game is paused.
    FsmEvent Event;

private:
    double Now() const { return RealTime ? Time::PreciseRealNow() : Time::PreciseNow(); }

    double m_end = 0.0;
    int m_frame = 0;
};

class SendEventAction final : public FsmAction {
public:
    // An empty Event sends nothing, yet the action still counts as finished towards the state's
    // completion.
    void OnEnter() override { Finish(Event); }

    FsmEvent Event;
};

/// Picks an event on entering and finishes; or picks one each frame, and never finishes.
class BranchAction : public FsmAction {
public:
    void OnEnter() final {
        // Send leaves the action unfinished, so with EveryFrame the state's completion never comes
        // due and only another event or a jump leads out.
        if (EveryFrame)
            Send(Choose());
        else
            Finish(Choose());
    }
    void OnUpdate() final { Send(Choose()); }

    bool EveryFrame = false;

private:
    // Returns one of the action's own fields by reference; Finish pins the action, so the
    // reference holds even if the send drops the machine.
    virtual const FsmEvent& Choose() const = 0;
};

class TestBoolAction final : public BranchAction {
public:
    FsmBool Variable;
    FsmEvent TrueEvent;
    FsmEvent FalseEvent;

private:
    const FsmEvent& Choose() const override { return Variable.Value() ? TrueEvent : FalseEvent; }
};

template<class T>
class CompareAction final : public BranchAction {
public:
    FsmField<T> Variable;
    FsmField<T> With;
    FsmEvent LessEvent;
    FsmEvent EqualEvent;
    FsmEvent GreaterEvent;

private:
    // With Variable at 2 and With at 3 this picks LessEvent. Floats are compared exactly, and a
    // NaN on either side fails both tests and so picks GreaterEvent.
    const FsmEvent& Choose() const override {
        return Variable.Value() == With.Value()  ? EqualEvent
               : Variable.Value() < With.Value() ? LessEvent
                                                 : GreaterEvent;
    }
};

template<class T>
class SetAction final : public FsmAction {
public:
    void OnEnter() override {
        // If Variable stands for no variable, the value lands in this field alone and no other
        // action sees it.
        Variable.SetValue(Value.Value());
        Finish();
    }

    FsmField<T> Variable;
    FsmField<T> Value;
};

/// Looks among the active objects of the loaded scenes.
class FindObjectAction final : public FsmAction {
public:
    void OnEnter() override {
        // Stored before the test, so a failed search also replaces what an earlier one had left in
        // Result.
        Result.SetValue(SceneObject::FindByName(Name.Value()));
        Finish(Result.Value() ? FsmEvent() : NotFoundEvent);
    }

    FsmText Name;
    FsmObject Result;
    FsmEvent NotFoundEvent;
};

class QuitAction final : public FsmAction {
public:
    void OnEnter() override {
        Runtime::Current().RequestQuit();
        Finish();
    }
};

template<class T>
bool RegisterVariableActions(std::string_view compareName, std::string_view setName) {
    // EveryFrame isn't listed because it is registered with BranchAction, the base named here.
    RegisterClass<CompareAction<T>, BranchAction>(compareName, [](ClassBuilder<CompareAction<T>>& builder) {
        FIELD(Variable);
        FIELD(With);
        FIELD(LessEvent);
        FIELD(EqualEvent);
        FIELD(GreaterEvent);
    });
    return RegisterClass<SetAction<T>, FsmAction>(setName, [](ClassBuilder<SetAction<T>>& builder) {
        FIELD(Variable);
        FIELD(Value);
    });
}

// Registration runs as this constant is initialised. The chain stops at the first false, which
// would leave the later types unregistered.
[[maybe_unused]] const bool registered = RegisterVariableActions<int>("CompareIntAction", "SetIntAction") &&
                                         RegisterVariableActions<float>("CompareFloatAction", "SetFloatAction") &&
                                         RegisterVariableActions<std::string>("CompareTextAction", "SetTextAction");

using SetBoolAction = SetAction<bool>;

} // namespace

REFLECT(WaitAction, FsmAction) {
    FIELD(Seconds);
    FIELD(RealTime);
    FIELD(Event);
}

REFLECT(SendEventAction, FsmAction) {
    FIELD(Event);
}

REFLECT(BranchAction, FsmAction) {
    FIELD(EveryFrame);
}

REFLECT(TestBoolAction, BranchAction) {
    FIELD(Variable);
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

// There is no comparison for bool; TestBoolAction does that job.
REFLECT(SetBoolAction, FsmAction) {
    FIELD(Variable);
    FIELD(Value);
}

REFLECT(FindObjectAction, FsmAction) {
    FIELD(Name);
    FIELD(Result);
    FIELD(NotFoundEvent);
}

REFLECT(QuitAction, FsmAction) {}

} // namespace Platform

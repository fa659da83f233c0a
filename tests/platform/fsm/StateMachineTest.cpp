/*
 * Drives state machines built from small YAML graphs and checks the order in which actions are
 * entered, updated and left. Each Probe appends its calls to one static string, then runs the
 * script registered under the same note, which lets a test act from inside a callback. Events sent
 * by an action wait until its callback returns, while events from outside act at once unless a
 * change is under way. TakeNotes empties the string, so each comparison covers only what came
 * since the last.
 */
#include "platform/fsm/FsmAction.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

/// Notes its calls as "+Name", "Name" and "-Name", and runs whatever the test has set for each note.
class Probe final : public FsmAction {
public:
    void OnEnter() override { Note("+" + Name); }
    void OnUpdate() override { Note(Name); }
    void OnExit() override { Note("-" + Name); }

    std::string Name;
    FsmText Text;
    FsmObject Target;
    FsmAsset<Template> Prefab;

    static inline std::string Notes;
    static inline std::map<std::string, std::function<void(Probe&)>> Scripts;

private:
    // Notes first, so that whatever the script causes is listed after its cause. The script comes
    // last because it may destroy the machine this probe belongs to.
    void Note(const std::string& note) {
        Notes += (Notes.empty() ? "" : " ") + note;
        if (Scripts.contains(note))
            Scripts[note](*this);
    }
};

REFLECT(Probe, FsmAction) {
    FIELD(Name);
    FIELD(Text);
    FIELD(Target);
    FIELD(Prefab);
}

// "Both" leads to C for the whole graph but to B from A, which shows which transition wins.
// "Finished" is raised when a state's actions are all done.
constexpr std::string_view ThreeStates = R"(
    variables: {Count: {int: 1}}
    start: A
    on: {Home: A, Both: C}
    states:
      A:
        actions: [Probe: {Name: a1}, Probe: {Name: a2}]
        on: {Next: B, Both: B, Finished: C}
      B:
        actions: [Probe: {Name: b}]
        on: {Next: C, Again: B, Finished: C}
      C:
        actions: [Probe: {Name: c}]
)";

class StateMachineTest : public RuntimeTest {
protected:
    StateMachineTest() { Probe::Notes.clear(); }
    // Scripts capture locals of the test by reference, so they go before the base class takes the
    // runtime down. An action left during that could otherwise reach dead variables.
    ~StateMachineTest() override { Probe::Scripts.clear(); }

    Ref<StateMachine> Start(std::string_view graph) {
        WriteFile("test/graph.yaml", graph);
        return Spawn<StateMachine>("StateMachine: {Graph: test/graph}");
    }
    static std::string TakeNotes() { return std::exchange(Probe::Notes, {}); }

    std::map<std::string, std::function<void(Probe&)>>& On = Probe::Scripts;
};

TEST_F(StateMachineTest, AnEventFromOutsideActsAtOnceAndAGlobalTransitionWins) {
    const Ref<StateMachine> machine = Start(ThreeStates);
    // "Again" leads somewhere only from B, so A ignores it. With no state before A, going back
    // does nothing either.
    for (const char* ignored : {"", "Unknown", "Again"})
        machine->SendEvent(ignored);
    machine->GoToPreviousState();
    EXPECT_EQ(TakeNotes(), "+a1 +a2");
    EXPECT_TRUE(machine->HasTransition("Next") && !machine->HasTransition("Home") &&
                machine->HasGlobalTransition("Home"));

    machine->SendEvent("Both");
    EXPECT_EQ(TakeNotes(), "-a1 -a2 +c");
    machine->GoToPreviousState();
    EXPECT_EQ(machine->ActiveState(), "A");
    EXPECT_EQ(machine->PreviousState(), "C");
    machine->GoToState("Nowhere");
    EXPECT_EQ(TakeErrors("no state \"Nowhere\""), 1);
}

TEST_F(StateMachineTest, ActionsUpdateUntilTheyFinishEvenWhenPausedAndThenTheStateCompletes) {
    // A finished action gets no more updates but still gets its exit. a2 is updated twice, then
    // finishes in its third update, and the state completes in that same frame.
    On["+a1"] = [](Probe& action) { action.Finish(); };
    Start(ThreeStates);
    Time::SetScale(0.0f);
    RunFrames(2);
    On["a2"] = [](Probe& action) { action.Finish(); };
    RunFrames();
    EXPECT_EQ(TakeNotes(), "+a1 +a2 a2 a2 a2 -a1 -a2 +c");
}

TEST_F(StateMachineTest, AnEventFromAnActionWaitsForItsReturnAndSkipsTheRest) {
    // The first event decides: "Both" and the Finish after it are dropped, as is the event sent
    // while leaving. a2 is never entered, so it is not left either.
    On["+a1"] = [](Probe& action) {
        action.Send({"Next"});
        EXPECT_EQ(action.Machine().ActiveState(), "A");
        action.Send({"Both"});
        action.Finish();
    };
    On["-a1"] = [](Probe& action) { action.Send({"Both"}); };
    Start(ThreeStates);
    EXPECT_EQ(TakeNotes(), "+a1 -a1 +b");
}

TEST_F(StateMachineTest, AnOutsideEventDuringAChangeReachesTheNextState) {
    const Ref<StateMachine> machine = Start(ThreeStates);
    // Sent through the machine and not the action, the event is kept until B is entered, and there
    // it leads on to C.
    On["-a1"] = [&](Probe&) { machine->SendEvent("Next"); };
    machine->SendEvent("Next");
    EXPECT_EQ(TakeNotes(), "+a1 +a2 -a1 -a2 +b -b +c");
}

TEST_F(StateMachineTest, AStepOutlivesItsStateButNoLongerSpeaksForIt) {
    bool ran = false;
    On["+a1"] = [&](Probe& action) {
        action.StartStep([&]() -> Step<> {
            co_await NextFrame();
            // Moves the machine to B. The second "Next" or the Finish would carry it on to C if
            // the step still counted, since B has transitions for both.
            action.Send({"Next"});
            action.Send({"Next"});
            action.Finish();
            ran = true;
        });
    };
    const Ref<StateMachine> machine = Start(ThreeStates);
    RunFrames(3);
    EXPECT_TRUE(ran);
    EXPECT_EQ(machine->ActiveState(), "B");
}

TEST_F(StateMachineTest, FinishingWithAnEventThatReentersTheStateLeavesTheNewVisitOpen) {
    Ref<Probe> probe;
    On["+b"] = [&](Probe& action) { probe = action; };
    const Ref<StateMachine> machine = Start(ThreeStates);
    machine->SendEvent("Next");
    // This Finish belongs to the visit that it ends, so it must not complete the new one. Only the
    // next Finish does, and "Finished" leads to C.
    probe->Finish({"Again"});
    EXPECT_EQ(machine->ActiveState(), "B");
    probe->Finish();
    EXPECT_EQ(machine->ActiveState(), "C");
}

TEST_F(StateMachineTest, StoppingFinishesAndEnablingAgainRestartsWithTheSameVariables) {
    const Ref<StateMachine> machine = Start(ThreeStates);
    *machine->FindVariable<int>("Count") = 5;
    EXPECT_FALSE(machine->FindVariable<bool>("Count"));
    On["+b"] = [](Probe& action) {
        // The machine counts as finished even before this callback returns, and neither "Home" nor
        // a frame wakes it afterwards.
        action.Machine().Stop();
        EXPECT_TRUE(action.Machine().IsFinished());
    };
    machine->SendEvent("Next");
    machine->SendEvent("Home");
    RunFrames();
    EXPECT_EQ(TakeNotes(), "+a1 +a2 -a1 -a2 +b -b");

    // Disabling a stopped machine leaves nothing to exit. The notes come from enabling, which
    // enters A anew, and from the second disabling.
    machine->SetEnabled(false);
    machine->SetEnabled(true);
    machine->SetEnabled(false);
    EXPECT_EQ(TakeNotes(), "+a1 +a2 -a1 -a2");
    EXPECT_FALSE(machine->IsFinished());
    EXPECT_EQ(*machine->FindVariable<int>("Count"), 5);
}

TEST_F(StateMachineTest, AnActionMayRestartOrDestroyItsOwnMachine) {
    const Ref<StateMachine> machine = Start(ThreeStates);
    On["+b"] = [](Probe& action) {
        action.Machine().SetEnabled(false);
        action.Machine().SetEnabled(true);
    };
    machine->SendEvent("Next");
    EXPECT_EQ(TakeNotes(), "+a1 +a2 -a1 -a2 +b -b +a1 +a2");

    On["a1"] = [](Probe& action) {
        // Leaves both actions at once. The Finish after it has no effect, and a2 gets no update in
        // that frame.
        action.Owner().DestroyNow();
        action.Finish({"Next"});
    };
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "a1 -a1 -a2");
    EXPECT_FALSE(machine);
}

TEST_F(StateMachineTest, AThrowingActionAndAnEndlessLoopAreReportedAndTheMachineGoesOn) {
    On["+x"] = [](Probe&) { throw std::runtime_error("no bike"); };
    // Loop has no actions, so it finishes on entry and leads back to itself. In Out, y must be
    // entered although x throws.
    const Ref<StateMachine> machine = Start(R"(
        start: Loop
        on: {Escape: Out}
        states:
          Loop: {on: {Finished: Loop}}
          Out: {actions: [Probe: {Name: x}, Probe: {Name: y}]}
    )");
    RunFrames();
    EXPECT_EQ(TakeErrors("loops without end through the state \"Loop\""), 1);
    machine->SendEvent("Escape");
    EXPECT_EQ(TakeErrors("state \"Out\", Probe: no bike"), 1);
    EXPECT_EQ(TakeNotes(), "+x +y");
}

TEST_F(StateMachineTest, EachInstanceHasItsOwnVariablesAndObjects) {
    WriteFile("test/thing.yaml", "name: Thing");
    WriteFile("test/graph.yaml", R"(
        variables: {Word: {text: graph}, Other: object, Kit: {asset: test/thing}}
        start: A
        states:
          A:
            actions:
              - Probe: {Name: variable, Text: $Word, Target: $Other, Prefab: $Kit}
              - Probe: {Name: constant, Text: "$Word", Target: ., Prefab: test/thing}
              - Probe: {Name: empty, Text: ""}
    )");
    // Runs once for each instance. The second still reads "own" after the first has written
    // "changed", so they do not share the variable.
    On["+variable"] = [](Probe& action) {
        EXPECT_EQ(action.Text.Value(), "own");
        action.Text.SetValue("changed");
        EXPECT_EQ(*action.Machine().FindVariable<std::string>("Word"), "changed");
        EXPECT_TRUE(action.Target.Value() == &action.Owner().Child(0));
        EXPECT_TRUE(action.Prefab.Value());
    };
    // Quotes make $Word plain text, and the dot stands for the owner itself.
    On["+constant"] = [](Probe& action) {
        EXPECT_EQ(action.Text.Value(), "$Word");
        EXPECT_TRUE(action.Target.Value() == &action.Owner() && action.Prefab.Value());
    };
    On["+empty"] = [](Probe& action) {
        EXPECT_TRUE(action.Text.IsSet() && !action.Target.IsSet() && !action.Prefab.IsSet());
    };

    const auto prefab = LoadText<Template>(R"(
        StateMachine: {Graph: test/graph, Variables: {Word: {text: own}, Other: {object: ./Child}}}
        children: {Child: {}}
    )");
    prefab->Instantiate();
    prefab->Instantiate();
    EXPECT_EQ(TakeNotes(), "+variable +constant +empty +variable +constant +empty");
}

TEST_F(StateMachineTest, BadGraphsAreRefusedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"on: {Go: Nowhere}", "unknown state \"Nowhere\""},
        {"actions: [SendEventAction: {Event: Typo}]", "unknown event \"Typo\""},
        {"actions: [Probe: {Text: $Typo}]", "unknown variable \"Typo\""},
        {"actions: [Probe: {Text: $Flag}]", "of the kind bool, not text"},
        {"actions: [Probe: {Target: Bike}]", "use a variable"},
        {"actions: [Probe: {Typo: 1}]", "Typo"},
        {"actions: [TypoAction]", "TypoAction"},
        {"actions: [~]", "an action is written"},
        {"action: []", "action"},
    };
    for (const auto& [line, complaint] : cases) {
        const std::string text = fmt::format("variables: {{Flag: bool}}\nstart: A\nstates:\n  A:\n    {}\n", line);
        EXPECT_THAT([&] { LoadText<StateGraph>(text); },
                    testing::ThrowsMessage<DataError>(
                        testing::AllOf(testing::HasSubstr(":5:"), testing::HasSubstr(complaint))));
    }

    WriteFile("test/graph.yaml", ThreeStates);
    // Count is an int in the graph, so giving it as a bool is refused while the template loads,
    // before any instance exists.
    EXPECT_THAT([&] { LoadText<Template>("StateMachine: {Graph: test/graph, Variables: {Count: bool}}"); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("no bool variable \"Count\"")));
}

TEST_F(StateMachineTest, TheBasicActionsDriveAGraphWithoutAllocatingWhileTheyWait) {
    const Ref<StateMachine> machine = Start(R"(
        variables: {Found: object, Laps: int, Go: bool}
        start: Find
        states:
          Find:
            actions:
              - FindObjectAction: {Name: Flag, Result: $Found, NotFoundEvent: Missing}
              - SetIntAction: {Variable: $Laps, Value: 3}
              - CompareIntAction: {Variable: $Laps, With: 2, GreaterEvent: Enough}
            on: {Missing: Retry, Enough: Hold}
          Retry:
            actions: [WaitAction: {Seconds: 1}]
            on: {Finished: Find}
          Hold:
            actions: [TestBoolAction: {Variable: $Go, TrueEvent: Go, EveryFrame: true}]
            on: {Go: End}
          End:
            actions: [QuitAction]
    )");
    // Created after the machine has started, so the first search fails and Retry waits 1 s. By 1.1
    // s the search has run again, and 3 > 2 has raised "Enough", which leads to Hold.
    const Ref<SceneObject> flag = SceneObject::Create("Flag");
    RunSeconds(0.9);
    EXPECT_EQ(machine->ActiveState(), "Retry");
    RunSeconds(0.2);
    EXPECT_TRUE(*machine->FindVariable<Ref<SceneObject>>("Found") == flag);

    // Hold tests Go on each of the next frames and must do so without allocating.
    const size_t allocations = AllocationCount();
    RunFrames(5);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(machine->ActiveState(), "Hold");

    *machine->FindVariable<bool>("Go") = true;
    RunFrames();
    EXPECT_TRUE(Runtime::Current().IsQuitRequested());
}

} // namespace
} // namespace Platform

/*
 * Drives trees of state machines through their controllers and checks who receives an event, and
 * when. Each test writes its machines as YAML, opens a root with Open(), raises shared signal
 * assets, and then looks at the active state or at the trail left by LeaveTrailAction. Parents
 * spawn children from inside their states, so the tests mostly concern the order of closing and
 * the handing over of events between the levels.
 */
#include "core/fsm/FsmController.h"
#include "core/events/PayloadEvents.h"
#include "platform/fsm/FsmAction.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

// Global because the actions that write it are created from YAML and have no way to reach the
// fixture. The fixture's constructor clears it, so no test sees the trail of an earlier one.
std::string trail;

struct LeaveTrailAction : FsmAction {
    void OnEnter() override {
        trail += Text.Value() + ' ';
        // Ends the action at once, so the next action of the same state can follow.
        Finish();
    }
    FsmText Text;
};
REFLECT(LeaveTrailAction, FsmAction) {
    FIELD(Text);
}

struct FsmControllerTest : RuntimeTest {
    FsmControllerTest() {
        trail.clear();
        WriteFile("signals.yaml", "class: UIEvent\nassets: {Back: {}, Next: {}, Gated: {Approved: false}}");
    }

    /// A controlled machine that starts in its state "Run", and takes "Back" and "Next" if `bound` names them.
    void WriteMachine(const std::string& name, std::string_view states,
                      std::initializer_list<std::string_view> bound = {}) {
        std::string bindings;
        // Each binding maps a signal to a machine event of the same name. The trailing comma is
        // allowed in a YAML flow list, and with nothing bound the list is simply empty.
        for (const std::string_view event : bound)
            bindings += fmt::format("{{GameEvent: signals#{0}, FSMEvent: {0}}},", event);
        // FsmControllerGameObject has to point at the machine's own object, otherwise the
        // controller refuses to start it. Greeting is only a default, which a parent can replace
        // when it spawns the machine.
        WriteFile(name + ".yaml", fmt::format(R"(
            base: casts/machine
            FsmController: {{FSMTransitions: [{}]}}
            StateMachine:
              Graph:
                variables: {{FsmControllerGameObject: {{object: .}}, Greeting: text}}
                start: Run
                states: {{{}}}
        )",
                                              bindings, states));
    }

    Ref<FsmController> Open(const std::string& name) {
        const Ref<FsmController> root = Assets().Load<Template>(name)->Instantiate()->GetComponent<FsmController>();
        // Passing null opens the controller as a root, with no parent above it. The machine is
        // started within this call, so its first state is active when Open() returns.
        root->Init(nullptr);
        return root;
    }

    static UIEvent& Event(const std::string& name) { return *Assets().Load<UIEvent>("signals#" + name); }
};

TEST_F(FsmControllerTest, AParentForcesItsChildrenOutDeepestFirstAndThenTakesTheEvent) {
    // No transition leads to Exit; the controller puts the machine there when the parent closes
    // it. The wait of 0.1 seconds keeps the grandchild open long enough to show that the levels
    // above wait for it.
    WriteMachine("grandchild", "Run: {}, Exit: {actions: [WaitAction: {Seconds: 0.1}], on: {Finished: Gone}}, "
                               "Gone: {actions: [LeaveTrailAction: {Text: grandchild}, FsmExitFsmAction: {}]}");
    WriteMachine("child", "Run: {actions: [FsmControllerFsmAction: {FsmPrefab: grandchild}]}, Exit: {actions: "
                          "[LeaveTrailAction: {Text: child}, FsmExitFsmAction: {ExitEventForParent: Next}]}");
    // Wrong is a trap: it is reached if the root takes the Next raised during the closing, or the
    // Next that the child names as its exit event.
    WriteMachine("root",
                 "Run: {actions: [FsmControllerFsmAction: {FsmPrefab: child}], on: {Back: Left, Next: Wrong}}, "
                 "Left: {}, Wrong: {}",
                 {"Back", "Next"});
    const Ref<FsmController> root = Open("root");

    Event("Back").Raise();
    Event("Next").Raise();
    // Back has been accepted but is held until both levels below have gone, so the root is still
    // in Run.
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Run");
    RunSeconds(0.2);
    EXPECT_EQ(trail, "grandchild child ");
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Left");
    EXPECT_EQ(root->Owner().ChildCount(), 0);
}

TEST_F(FsmControllerTest, AChildTakesOverAnEventUntilItExits) {
    WriteMachine("child",
                 "Run: {actions: [LeaveTrailAction: {Text: $Greeting}], on: {Next: Done}}, "
                 "Done: {actions: [FsmExitFsmAction: {ExitEventForParent: Chosen}]}",
                 {"Next"});
    // Both machines bind Next. If the root took the first one itself it would land in Third, so
    // Second proves that the child had it and answered with Chosen.
    WriteMachine("root",
                 "Run: {actions: [FsmControllerFsmAction: {FsmPrefab: child, StringVariables: {Greeting: hi}}], "
                 "on: {Chosen: Second, Next: Third}}, Second: {on: {Next: Third}}, Third: {}",
                 {"Next"});
    const Ref<FsmController> root = Open("root");
    EXPECT_EQ(trail, "hi ");

    Event("Next").Raise();
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Second");
    // The child is gone by now, so the same signal reaches the root again.
    Event("Next").Raise();
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Third");

    root->Owner().DestroyNow();
    // The signal is an asset that outlives the machines, so a handler left on it would point at a
    // destroyed controller.
    EXPECT_EQ(Event("Next").HandlerCount(), 0);
}

TEST_F(FsmControllerTest, ATransitionWithoutItsEventIsNamedAndTheMachineStartsWithTheOthers) {
    WriteFile("broken.yaml", R"(
        base: casts/machine
        FsmController: {FSMTransitions: [{FSMEvent: Back}, {GameEvent: signals#Next, FSMEvent: Next}]}
        StateMachine:
          Graph:
            variables: {FsmControllerGameObject: {object: .}}
            start: Run
            states: {Run: {on: {Next: Second}}, Second: {}}
    )");
    // The entry for Back has no GameEvent. It costs one error, while the entry after it is still
    // bound.
    const Ref<FsmController> root = Open("broken");
    EXPECT_EQ(TakeErrors("the transition to Back names no GameEvent, and is left out"), 1);
    Event("Next").Raise();
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Second");
}

TEST_F(FsmControllerTest, EvaluatingParametersWithoutASceneConfigurationIsNamedAndGoesOn) {
    // Calm would mean that the evaluator had matched. With no configuration the action logs its
    // error and finishes, so the machine leaves through Finished.
    WriteMachine("evaluate", "Run: {actions: [StringEvaluateParamsFsmAction: {Evaluators: [{ParamName: Mood, "
                             "Value: calm, Event: Next}]}], on: {Next: Calm, Finished: Second}}, Calm: {}, Second: {}");
    const Ref<FsmController> root = Open("evaluate");
    RunFrames();
    EXPECT_EQ(TakeErrors("there is no scene configuration whose parameters to evaluate"), 1);
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Second");
}

TEST_F(FsmControllerTest, AGatedEventNeedsApprovalAndReachesOneTreeThatIsNotSilenced) {
    WriteMachine("tree", "Run: {on: {Gated: Closed}}, Closed: {}", {"Gated"});
    // The silenced tree is opened first on purpose: the event has to pass over it and still stop
    // at the first tree that listens.
    const Ref<FsmController> silenced = Open("tree"), first = Open("tree"), second = Open("tree");
    silenced->SetSilence(true);

    // The signal was written with Approved false, so this raise reaches nobody.
    Event("Gated").Raise();
    EXPECT_EQ(first->FSMComponent->ActiveState(), "Run");
    Event("Gated").Approve();
    Event("Gated").Raise();
    EXPECT_EQ(silenced->FSMComponent->ActiveState(), "Run");
    EXPECT_EQ(first->FSMComponent->ActiveState(), "Closed");
    EXPECT_EQ(second->FSMComponent->ActiveState(), "Run");
}

TEST_F(FsmControllerTest, AStateControllerBindsEventsForItsStateOnly) {
    WriteFile("helper.yaml", "StateController: {}");
    // The root binds no signals of its own, so Go can come only from the binding that the action
    // makes while Run is active. Second also has a transition on Go, which would lead to Third if
    // the binding outlived Run.
    WriteMachine("root",
                 "Run: {actions: [StateControllerFsmAction: {FsmControllerGO: ., StateControllerPrefab: helper, "
                 "EventsBindings: [{GameEvent: signals#Next, FSMEvent: Go}]}], on: {Go: Second}}, "
                 "Second: {on: {Go: Third}}, Third: {}");
    const Ref<FsmController> root = Open("root");
    Event("Next").Raise();
    Event("Next").Raise();
    EXPECT_EQ(root->FSMComponent->ActiveState(), "Second");
    EXPECT_FALSE(root->GetStateController());
}

TEST_F(FsmControllerTest, MisconfigurationIsLoggedAndSkipped) {
    // The plain base machine leaves FsmControllerGameObject unset, so it is reported and never
    // started.
    const Ref<FsmController> unbound = Open("casts/machine");
    EXPECT_FALSE(unbound->FSMComponent->IsRunning());
    EXPECT_EQ(TakeErrors("FsmControllerGameObject not bound in FSM!"), 1);

    WriteMachine("tree", "Run: {}");
    const Ref<FsmController> root = Open("tree");
    // This template holds a name and nothing else, so there is no controller to spawn and the
    // result is empty.
    EXPECT_FALSE(root->SpawnChild(LoadText<Template>("name: Empty")));
    EXPECT_EQ(TakeErrors("without component"), 1);
    EXPECT_TRUE(root->SpawnChild(Assets().Load<Template>("tree")));
    // The child spawned just before is still open, so a second one is refused.
    EXPECT_FALSE(root->SpawnChild(Assets().Load<Template>("tree")));
    EXPECT_EQ(TakeErrors("only one child at a time"), 1);
}

} // namespace
} // namespace Orvo::Velmora

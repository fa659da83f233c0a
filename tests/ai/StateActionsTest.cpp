/*
 * Runs state machine actions that act on a rider's mind and checks what entering and leaving their
 * state does to its behaviours, decisions and steering curve. The first fixture spawns a lone mind
 * with a second, disabled machine, so a test can prepare the mind before Enter starts the state
 * and Leave ends it. The second fixture adds such a machine to the minds of a real race, to
 * compare the player's with a rival's.
 */
#include "ai/MindFixture.h"
#include "ai/actions/AIStateActions.h"
#include "ai/behaviours/AIRecoveryBehaviours.h"
#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/decisions/AIDecision.h"
#include "support/game/RaceTest.h"

namespace Orvo::Velmora {
namespace {

/// A rider whose object also runs a machine of one state, Acting, with the actions given; the event Leave ends it.
class StateActionsTest : public MindTest {
public:
    // Spawns a new mind each time, so cases in a loop share nothing. Finished leads to Done and
    // Leave to Left, so the active state tells how Acting ended. Braces that belong to the text
    // are doubled for fmt, and the single pair takes the actions.
    void SpawnWith(std::string_view actions) {
        Mind = SpawnMind(
            fmt::format("StateMachine#2: {{enabled: false, Graph: {{start: Acting, states: {{Acting: "
                        "{{actions: {}, on: {{Leave: Left, Finished: Done}}}}, Left: {{}}, Done: {{}}}}}}}}, "
                        "children: {{Parts: {{AIGoBackBehaviour: {{mId: Back}}, AIDecision: {{mId: Ready}}}}}}",
                        actions));
        // The object has a machine of its own at index 0, and the one under test comes second.
        Machine = Mind->GetComponents<StateMachine>()[1];
        // Asked for by the base type, so this is the first behaviour found among the children. The
        // parts hold just one, Back.
        Back = Mind->GetComponentInChildren<BaseAIBehaviour>();
    }
    void Enter() { Machine->SetEnabled(true); }
    void Leave() { Machine->SendEvent("Leave"); }
    bool DecisionActive() const { return !Mind->ActiveDecisions().empty(); }

    Ref<AIMind> Mind;
    Ref<StateMachine> Machine;
    Ref<BaseAIBehaviour> Back;
};

TEST_F(StateActionsTest, ABehaviourActivatorSwitchesOnEnteringAndMayOnLeaving) {
    struct Case {
        bool Enable, DisableOnExit, OnBefore;
        bool OnInside, OnAfter;
    };
    // On entering, the behaviour takes the value of ShouldEnableBehaviour, whatever it was before.
    // DisableOnExit can only switch it off: in the third case it was on beforehand, and leaving
    // does not bring it back.
    for (const Case c : {Case{true, false, false, true, true}, Case{true, true, false, true, false},
                         Case{false, true, true, false, false}, Case{false, false, true, false, false}}) {
        SpawnWith(fmt::format("[AiBehaviourActivator: {{VehicleControllerGO: ., BehaviourName: Back, "
                              "ShouldEnableBehaviour: {}, DisableOnExit: {}}}]",
                              c.Enable, c.DisableOnExit));
        if (c.OnBefore)
            Mind->EnableBehaviour(ObjectId("Back"));
        Enter();
        EXPECT_EQ(Back->IsBehaviourEnabled(), c.OnInside) << c.Enable << c.DisableOnExit;
        EXPECT_EQ(Machine->ActiveState(), "Acting") << "an activator never finishes";
        Leave();
        EXPECT_EQ(Back->IsBehaviourEnabled(), c.OnAfter) << c.Enable << c.DisableOnExit;
    }
}

TEST_F(StateActionsTest, ADecisionIsActiveWhileItsStateIsEachTime) {
    SpawnWith("[AiDecisionActivator: {VehicleControllerGO: ., DecisionName: Ready}]");
    Enter();
    // The second visit shows that the action works again after it has been left once. Left has no
    // event leading back, so the state is entered by name.
    for (int visit = 0; visit < 2; ++visit) {
        if (visit > 0)
            Machine->GoToState("Acting");
        EXPECT_TRUE(DecisionActive());
        Leave();
        EXPECT_FALSE(DecisionActive());
    }
}

TEST_F(StateActionsTest, AMisconfiguredActionSaysSoAndFinishesWithoutEffect) {
    struct Case {
        std::string_view Action;
        std::string_view Error;
    };
    // Each entry lacks either the object or the name, and the error must say which.
    for (const Case c :
         {Case{"AiBehaviourActivator: {BehaviourName: Back, ShouldEnableBehaviour: true}", "Null GameObject"},
          Case{"AiBehaviourActivator: {VehicleControllerGO: ., ShouldEnableBehaviour: true}",
               "Cannot select Behaviour"},
          Case{"AiDecisionActivator: {DecisionName: Ready}", "Null GameObject"},
          Case{"AiDecisionActivator: {VehicleControllerGO: ., DecisionName: ''}", "Cannot select Decision"}}) {
        SpawnWith(fmt::format("[{}]", c.Action));
        Enter();
        EXPECT_EQ(TakeErrors(c.Error), 1) << c.Action;
        // This message is taken without checking its count; the one above is what the case is
        // about.
        TakeErrors("Cannot get Component");
        // Done is reached only through Finished, so a misconfigured action ends at once and does
        // not hold its state up.
        EXPECT_EQ(Machine->ActiveState(), "Done") << c.Action;
        EXPECT_FALSE(Back->IsBehaviourEnabled());
        EXPECT_FALSE(DecisionActive());
    }
}

TEST_F(StateActionsTest, TheEventActionMovesOnOnlyWhileItsStateLasts) {
    const Asset<GameEvent> event = LoadText<GameEvent>("class: GameEvent");
    // The new event is written into the graph by its asset name, which is how the action finds it.
    SpawnWith("[AiTransitionOnEventFsmAction: {ListenToEvent: " + event->AssetName() +
              ", TransitionToTrigger: Leave}]");
    // Raised before the state is entered, this must neither be heard nor remembered: Acting is
    // still active after Enter.
    event->Raise();
    Enter();
    EXPECT_EQ(Machine->ActiveState(), "Acting");
    event->Raise();
    EXPECT_EQ(Machine->ActiveState(), "Left");
    // Leaving takes the action off the event again. A handler left behind would let later raises
    // reach a state that is over.
    EXPECT_EQ(event->HandlerCount(), 0);
}

TEST_F(StateActionsTest, ASwappedSteeringCurveStaysUnlessItIsToBeRestored) {
    const Curve original = Curve::Linear(0, 0, 1, 1);
    for (const bool restore : {false, true}) {
        // The wait keeps the state in Acting until Leave is sent, even if the swap itself is
        // finished at once.
        SpawnWith(fmt::format("[AISwapSteeringCurveFSMAction: {{VehicleControllerGO: ., OverrideCurve: 0.5, "
                              "RestoreOriginalCurveOnExit: {}}}, WaitAction: {{Seconds: 100}}]",
                              restore));
        Mind->AiConfig().mTargetToSteerCurve = original;
        Enter();
        // The original line would give 0.9 here, so 0.5 can only come from the override.
        EXPECT_EQ(Mind->AiConfig().mTargetToSteerCurve.Evaluate(0.9f), 0.5f);
        Leave();
        EXPECT_EQ(Mind->AiConfig().mTargetToSteerCurve == original, restore);
    }
}

} // namespace
} // namespace Orvo::Velmora

namespace Orvo::VKZ {
namespace {

using Velmora::AIMind;

/// The same actions on the minds of the player's bike and of a rival, in a race.
class SkipIfHumanTest : public RaceTest {
public:
    // The machine goes on the mind's own object, and its graph is set in the callback. It is not
    // disabled as in the other fixture, so running the frames is enough to enter Acting.
    Ref<StateMachine> Act(AIMind& mind, std::string_view actions) {
        const Asset<StateGraph> graph = LoadText<StateGraph>(fmt::format(
            "{{start: Acting, states: {{Acting: {{actions: {}, on: {{Leave: Left}}}}, Left: {{}}}}}}", actions));
        return mind.Owner().AddComponent<StateMachine>([&](StateMachine& machine) { machine.Graph = graph; });
    }
};

TEST_F(SkipIfHumanTest, ActionsLeaveTheHumansMindAlone) {
    GoToRace({.Riders = 2});
    const std::string actions =
        "[AiBehaviourActivator: {VehicleControllerGO: ., BehaviourName: GoBack, ShouldEnableBehaviour: true, "
        "DisableOnExit: true, SkipIfHuman: true}, AISwapSteeringCurveFSMAction: {VehicleControllerGO: ., "
        "OverrideCurve: 0.5, SkipIfHuman: true}]";
    for (const Ref<VKZBike>& bike : Bikes()) {
        AIMind& mind = *bike->GetComponentInChildren<AIMind>();
        const bool human = bike == HumanBike();
        const Ref<Velmora::BaseAIBehaviour> back = mind.GetComponentInChildren<Velmora::AIGoBackBehaviour>();
        // A copy, as the action writes to the config's curve and the comparison needs the one from
        // before.
        const Curve steering = mind.AiConfig().mTargetToSteerCurve;
        const Ref<StateMachine> machine = Act(mind, actions);
        RunFrames();
        EXPECT_EQ(back->IsBehaviourEnabled(), !human);
        EXPECT_EQ(mind.AiConfig().mTargetToSteerCurve == steering, human);
        machine->SendEvent("Leave");
        // Off for both in the end: the rival's by DisableOnExit, the human's because it was never
        // switched on.
        EXPECT_FALSE(back->IsBehaviourEnabled());
    }
}

} // namespace
} // namespace Orvo::VKZ

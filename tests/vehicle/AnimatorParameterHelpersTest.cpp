/*
 * Runs the state behaviours and components that write animator parameters, and checks the values
 * they leave behind. Use() writes a two-layer graph to a file and spawns one object that holds the
 * animator, a Panel and whatever components the test adds. Tests of state behaviours then step the
 * animator by hand, so each glide or timer advances by a known time. Tests of components run
 * frames, raise events or call the component, and the calls wired in their data land in the Panel,
 * whose fields the test sets and reads. Use() must come before Subject, Controls or Interpolator()
 * is used.
 */
#include "support/RuntimeTest.h"
#include "vehicle/rider/AnimatorParameterBehaviours.h"
#include "vehicle/rider/AnimatorParameterControllers.h"

namespace Orvo::Velmora {
namespace {

/// What data wires to the controllers here.
struct Panel final : Component {
    // The caller passes a shared box and reads the result from it, as a call wired in data has no
    // return value here.
    void ReadDial(std::shared_ptr<Wrapped<float>> value) { value->Value = Dial; }
    // Notes the event before deciding, so vetoed and allowed raises are both listed. With Vetoes
    // at 1 the first call vetoes and the second does not. The count then goes below zero, which
    // still means no veto.
    void Veto(AnimatorTriggerController::Validation validation) {
        Vetoed.push_back(validation.Event.Get());
        validation.Vetoed->Value = Vetoes-- > 0;
    }
    void Ring() { ++Rings; }
    void Knock() { ++Knocks; }

    float Dial = 0.0f;
    // How many of the coming calls to Veto answer with a veto.
    int Vetoes = 0;
    std::vector<GameEvent*> Vetoed;
    int Rings = 0;
    int Knocks = 0;
};

// The call entries in the tests' data name these methods, so a method added for such wiring has to
// be listed here too.
REFLECT(Panel, Component) {
    METHOD(ReadDial);
    METHOD(Veto);
    METHOD(Ring);
    METHOD(Knock);
}

class AnimatorParameterHelpersTest : public RuntimeTest {
public:
    /// `states` is the first layer's; a second layer holds the interpolator.
    void Use(std::string_view states, std::string_view components = "") {
        // Doubled braces come out of the format as single ones, while the lone pair takes the
        // states. The text of `states` is inserted as it is, so its own braces must not be
        // doubled.
        WriteFile("graph.yaml", fmt::format(R"(
            class: AnimatorGraph
            Parameters: {{a: Float, b: Float, next: Bool, back: Bool, fired: Trigger}}
            Layers:
              - States: {}
              - States: {{Gliding: {{Behaviours: [AnimationParameterInterpolatorStateBehaviour: {{}}]}}}}
        )",
                                            states));
        Subject = Spawn<Platform::Animator>(fmt::format("{{Animator: {{Graph: graph}}, Panel: {{}}, {}}}", components));
        Controls = Subject->GetComponent<Panel>();
        // A step of no length, so the graph has been updated once before the test acts and no
        // glide or timer has used up any time.
        Subject->Evaluate(0.0f);
    }
    /// One update of the given length.
    float After(float seconds, const char* parameter = "a") {
        // Steps the animator alone, without running a frame of the game.
        Subject->Evaluate(seconds);
        return Subject->GetFloat(parameter);
    }
    // Dereferences without a check, which holds after Use() because its second layer has this
    // behaviour in every graph.
    AnimationParameterInterpolatorStateBehaviour& Interpolator() const {
        return *Subject->GetBehaviour<AnimationParameterInterpolatorStateBehaviour>();
    }

    Ref<Platform::Animator> Subject;
    Ref<Panel> Controls;
};

TEST_F(AnimatorParameterHelpersTest, ASetterSetsOnEnteringAndLeavingAndDampsInBetween) {
    Use(R"({Idle: {Transitions: [{To: Set, When: [next], Seconds: 0}]}, Set: {
        Behaviours: [AnimationParameterSetterStateBehaviour: {EnterParameters: [{Name: a, Value: 2}],
          ExitParameters: [{Name: a, Value: -1}], InterpolateParameters: [{Name: b, Value: 10, DampTime: 0.5}]}],
        Transitions: [{To: Idle, When: [back], Seconds: 0}]}})");
    Subject->SetBool("next", true);
    // The transition takes no time, so the entry value is there after the same update that saw the
    // bool.
    EXPECT_EQ(After(0.1f), 2.0f);
    EXPECT_EQ(Subject->GetFloat("b"), 0.0f) << "no update in the frame of the entry";
    float b = 0.0f;
    // Half a second of damping in steps of 0.1. The value has to rise with each step and still be
    // short of its target of 10.
    for (int frame = 0; frame < 5; ++frame) {
        const float next = After(0.1f, "b");
        EXPECT_GT(next, b);
        b = next;
    }
    EXPECT_LT(b, 10.0f);
    Subject->SetBool("back", true);
    EXPECT_EQ(After(0.1f), -1.0f);
}

TEST_F(AnimatorParameterHelpersTest, AGlideKeepsWhereItStandsForANewTargetAndIsDroppedOnArrival) {
    Use("{Idle: {}}");
    AnimationParameterInterpolatorStateBehaviour& glide = Interpolator();
    // The last argument is a rate: each update covers rate times seconds of what remains. Here 2.5
    // * 0.1 is a quarter of the way from 0 to 8, which is 2.
    glide.SetParamater("a", 8.0f, 2.5f);
    EXPECT_FLOAT_EQ(After(0.1f), 2.0f) << "from 0, a quarter of the way";
    glide.SetParamater("a", -2.0f, 5.0f);
    EXPECT_FLOAT_EQ(After(0.1f), 0.0f) << "halfway from 2";
    // The second call for the same name replaced the target instead of adding an entry that would
    // compete with it.
    ASSERT_EQ(glide.InterpolateParameters.size(), 1u);

    // 100 * 0.1 is 10, far more than the whole way, so the step is held at the target and the
    // entry is dropped. The one left is a, still on its way to -2.
    glide.SetParamater("b", 3.0f, 100.0f);
    EXPECT_FLOAT_EQ(After(0.1f, "b"), 3.0f);
    EXPECT_EQ(glide.InterpolateParameters.size(), 1u) << "b has arrived";
    Subject->SetFloat("b", 7.0f);
    EXPECT_EQ(After(0.1f, "b"), 7.0f) << "and is no longer written";
}

// The targets are handed over on entry in the first layer. Parameter a covers half of the rest
// with each update, 0 to 2 and then 2 to 3, while b arrives at once and leaves the list.
TEST_F(AnimatorParameterHelpersTest, AnInterpolationSetterHandsItsTargetsToTheInterpolatorOfAnotherLayer) {
    Use(R"({Idle: {Transitions: [{To: Aim, When: [next], Seconds: 0}]}, Aim: {
        Behaviours: [InterpolationAnimationParameterSetterStateBehaviour: {
          InterpolateParameters: [{Name: a, Target: 4, DampTime: 5}, {Name: b, Target: 1, DampTime: 100}]}]}})");
    Subject->SetBool("next", true);
    EXPECT_FLOAT_EQ(After(0.1f), 2.0f) << "the later layer glides in the same update";
    EXPECT_EQ(Subject->GetFloat("b"), 1.0f);
    EXPECT_EQ(Interpolator().InterpolateParameters.size(), 1u);
    EXPECT_FLOAT_EQ(After(0.1f), 3.0f);
}

TEST_F(AnimatorParameterHelpersTest, ARandomTriggerFiresOncePerVisitThatLastsLongEnough) {
    // Both ends of the range are 0.5, which takes the chance out of the random time.
    Use(R"({Idle: {Transitions: [{To: Waiting, When: [next], Seconds: 0}]}, Waiting: {
        Behaviours: [RandomTimeTrigger: {TriggerName: fired, TimeRange: [0.5, 0.5]}],
        Transitions: [{To: Idle, When: [back], Seconds: 0}]}})");
    // Enters Waiting, stays for about that long and leaves again, returning how often the trigger
    // fired. Each bool is cleared after its step of no length, or the graph would switch back on a
    // later update.
    const auto visit = [&](float seconds) {
        Subject->SetBool("next", true);
        Subject->Evaluate(0.0f);
        Subject->SetBool("next", false);
        int fired = 0;
        for (float time = 0.0f; time < seconds; time += 0.1f) {
            Subject->Evaluate(0.1f);
            fired += Subject->GetBool("fired");
            // No transition uses the trigger up, so it is cleared by hand. Otherwise a single
            // firing would be counted in every later step.
            Subject->SetBool("fired", false);
        }
        Subject->SetBool("back", true);
        Subject->Evaluate(0.0f);
        Subject->SetBool("back", false);
        return fired;
    };
    EXPECT_EQ(visit(3.0f), 1);
    EXPECT_EQ(visit(0.3f), 0);
    // Fires again after the earlier visits, so having fired once does not use the behaviour up for
    // good.
    EXPECT_EQ(visit(0.8f), 1);
}

TEST_F(AnimatorParameterHelpersTest, AFloatControllerScalesWhatItsCallsRead) {
    Use("{Idle: {}}", R"(AnimatorFloatParameterController: {animator: ., parameter: {name: b}, valueScale: 2,
        valueOffset: 1, parameterUpdater: [{target: ., call: ReadDial}]})");
    Controls->Dial = 3.0f;
    RunFrames();
    // Scaled first and then offset: 3 * 2 + 1 is 7, where the other order would give 8.
    EXPECT_EQ(Subject->GetFloat("b"), 7.0f);
}

TEST_F(AnimatorParameterHelpersTest, ATriggerControllerFiresOnItsEventUnlessACallVetoesThatRaise) {
    WriteFile("events.yaml", "class: GameEvent\nassets: {Goal: {}, Other: {}}");
    Use("{Idle: {}}", R"(AnimatorTriggerController: {animator: ., parameter: {name: fired},
        triggeringGameEvent: events#Goal, triggerInvalidationEvent: [{target: ., call: Veto}]})");
    const Asset<GameEvent> goal = Assets().Load<GameEvent>("events#Goal");
    const auto raise = [&](const char* event) {
        // Cleared before each raise, so the result speaks for this raise and not for one before
        // it.
        Subject->SetBool("fired", false);
        Assets().Load<GameEvent>(std::string("events#") + event)->Raise();
        return Subject->GetBool("fired");
    };
    Controls->Vetoes = 1;
    EXPECT_FALSE(raise("Goal"));
    EXPECT_TRUE(raise("Goal")) << "a veto holds for one raise";
    EXPECT_FALSE(raise("Other"));
    // Two entries for three raises: Other never reached the validation call, and the vetoed Goal
    // is listed as well.
    EXPECT_EQ(Controls->Vetoed, (std::vector<GameEvent*>{goal.Get(), goal.Get()}));

    Subject->GetComponent<AnimatorTriggerController>()->SetEnabled(false);
    EXPECT_FALSE(raise("Goal"));
}

TEST_F(AnimatorParameterHelpersTest, AClipEventReachesTheFirstBindingOfItsText) {
    Use("{Idle: {}}", R"(AnimationEventRelay: {bindings: [{stringParameter: Step, callback: [{target: ., call: Ring}]},
        {stringParameter: Step, callback: [{target: ., call: Knock}]}, {stringParameter: step, callback: [{target: .,
        call: Knock}]}]})");
    AnimationEventRelay& relay = *Subject->GetComponent<AnimationEventRelay>();
    // Two bindings have this exact text and the earlier one wins, so Ring runs and neither Knock
    // does. Stomp matches no binding and is passed over.
    relay.HandleEvent("Step");
    relay.HandleEvent("Stomp");
    EXPECT_EQ(Controls->Rings, 1);
    EXPECT_EQ(Controls->Knocks, 0);
}

TEST(AnimatorControllerParameter, HashesOnceAndWritesNothingWithoutAnAnimator) {
    AnimatorController::Parameter parameter{.name = "speed"};
    EXPECT_EQ(parameter.Id(), ParameterId("speed").Hash);
    // The id was computed by the call above and is kept, so renaming a parameter after its first
    // use does not change which one it addresses.
    parameter.name = "other";
    EXPECT_EQ(parameter.Id(), ParameterId("speed").Hash);
    // There is nothing to compare here. The test passes if both calls return when given no
    // animator.
    parameter.SetValue(nullptr, 1.0f);
    parameter.SetTrigger(nullptr);
}

} // namespace
} // namespace Orvo::Velmora

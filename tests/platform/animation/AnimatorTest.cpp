/*
 * Runs animators over a small graph written as text and checks the poses, states and events that
 * come out. Graph supplies the same parameters and clips to each test, which adds only its own
 * layers. Use saves that text, spawns an object that names it, and keeps the animator, the moved
 * Box and the Diary. The Diary collects clip events and the state changes that Diarist reports,
 * and its Level is itself animated by a clip, so a test can read results from the scene instead of
 * from inside the animator.
 */
#include "platform/animation/animator/Animator.h"

#include "platform/graphics/MeshRenderer.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

using testing::AllOf;
using testing::ElementsAre;

// Level is described by reflection because the clip Fill animates it by the name Diary.Level;
// Entries is only written by code and needs no description.
struct Diary final : Component, ClipEventListener {
    void HandleEvent(const std::string& text) override { Entries.push_back(text); }

    std::vector<std::string> Entries;
    float Level = 0.0f;
};

// Needs a Diary on the animator's own object, since both reports go there without a check. Updates
// counts frames spent in the state.
struct Diarist final : StateBehaviour {
    void OnStateEnter(Animator& animator) override { animator.GetComponent<Diary>()->HandleEvent("enter " + Name); }
    void OnStateUpdate(Animator&) override { ++Updates; }
    void OnStateExit(Animator& animator) override { animator.GetComponent<Diary>()->HandleEvent("exit " + Name); }

    std::string Name;
    int Updates = 0;
};

REFLECT(Diary, Component) {
    FIELD(Level);
}
REFLECT(Diarist, StateBehaviour) {
    FIELD(Name);
}

class AnimatorTest : public RuntimeTest {
protected:
    // The layers begin on the eleventh line of this text, and the test of faulty graphs looks for
    // ":11:" in the messages. Adding or removing a line above them means changing that number too.
    static std::string Graph(const std::string& layers) {
        return R"(class: AnimatorGraph
Parameters: {x: Float, y: Float, ready: Bool, go: Trigger}
Clips:
  Low: {Pose: {Box: {Position: [0, 0, 0], Rotation: [0, 170, 0]}}}
  High: {Pose: {Box: {Position: [0, 10, 0], Rotation: [0, -170, 0]}}}
  Far: {Pose: {Box: {Position: [0, 0, 10]}}}
  Fill:
    Ease: Linear
    Keys: [{Time: 0, Pose: {.: {Diary.Level: 2}}}, {Time: 0.5, Pose: {.: {Diary.Level: 4}}}]
  Tick: {Loop: true, Keys: [{Time: 0.4}], Events: [{Time: 0, Text: tick}]}
Layers: )" + layers;
    }

    void Use(const std::string& layers) {
        WriteFile("graph.yaml", Graph(layers));
        Subject = SpawnAnother();
        Box = Subject->Owner().FindChild("Arm/Box")->GetTransform();
        Notes = Subject->GetComponent<Diary>();
    }

    Ref<Animator> SpawnAnother() {
        return Spawn<Animator>(
            "{Animator: {Graph: graph}, Diary: {}, children: {Arm: {children: {Box: {position: [0, 4, 0]}}}}}");
    }

    // Evaluating with zero seconds applies the new parameters without moving time on. Rounding to
    // hundredths makes exact comparison possible in spite of float error.
    Vec3 PositionAt(float x, float y) {
        Subject->SetFloat("x", x);
        Subject->SetFloat("y", y);
        Subject->Evaluate(0.0f);
        return glm::round(Box->LocalPosition() * 100.0f) / 100.0f;
    }

    Ref<Animator> Subject;
    Ref<Transform> Box;
    Ref<Diary> Notes;
};

// Outside the outermost points the nearest clip holds, as at -5 and 99. At 20 the blend is a
// quarter of the way from High at 10 to Far at 50, so y is 7.5 and z is 2.5. At 5 the rotations
// 170 and -170 must meet at 180, facing backwards; averaging the plain numbers would give 0 and
// face forwards.
TEST_F(AnimatorTest, ABlendAlongOneParameterMixesNeighboursAndTurnsTheShortWay) {
    Use("[States: {S: {Play: {Blend: x, Points: [[0, Low], [10, High], [50, Far]]}}}]");
    EXPECT_EQ(PositionAt(-5, 0), Vec3(0, 0, 0));
    EXPECT_EQ(PositionAt(20, 0), Vec3(0, 7.5f, 2.5f));
    EXPECT_EQ(PositionAt(99, 0), Vec3(0, 0, 10));
    EXPECT_EQ(PositionAt(5, 0), Vec3(0, 5, 0));
    EXPECT_NEAR(Box->Forward().z, -1.0f, 1e-4f);
}

// The second axis spans 300 and the first only 1. The point (0.4, 120) lies 0.4 of the way along
// both, so High and Far must weigh the same; distances in raw units would let y drown x.
TEST_F(AnimatorTest, ABlendOverTwoParametersIsExactAtItsPointsWhateverTheirUnits) {
    Use("[States: {S: {Play: {Blend: [x, y], Points: [[[0, 0], Low], [[1, 0], High], [[0, 300], Far]]}}}]");
    EXPECT_EQ(PositionAt(1, 0), Vec3(0, 10, 0));
    EXPECT_EQ(PositionAt(0, 150), Vec3(0, 0, 5));
    const Vec3 between = PositionAt(0.4f, 120);
    EXPECT_GT(between.y, 2.0f);
    EXPECT_EQ(between.y, between.z);
}

// Far at half weight pulls the position halfway from (0, 10, 0) to (0, 0, 10). It states no
// rotation, so High's -170 degrees, read as 190, stays untouched.
TEST_F(AnimatorTest, ALaterLayerReplacesOnlyWhatItNames) {
    Use("[{States: {S: {Play: High}}}, {Weight: 0.5, States: {S: {Play: Far}}}]");
    EXPECT_EQ(PositionAt(0, 0), Vec3(0, 5, 5));
    EXPECT_NEAR(Box->EulerAngles().y, 190.0f, 0.01f);
}

TEST_F(AnimatorTest, ATriggerWaitsForTheOtherConditionsAndIsUsedOnce) {
    Use(R"([States: {
      A: {Behaviours: [Diarist: {Name: A}], Transitions: [{To: B, When: [go, x > 1, not ready]}]},
      B: {Behaviours: [Diarist: {Name: B}], Transitions: [{To: A, After: 0.5}]}}])");
    const Ref<Animator> other = SpawnAnother();
    Subject->SetTrigger("go");
    // The trigger is set but x is still 0, so it must stay pending and not be lost.
    RunFrames(3);
    EXPECT_EQ(Subject->StateName(), "A");
    Subject->SetFloat("x", 2.0f);
    RunSeconds(0.4);
    EXPECT_EQ(Subject->StateName(), "B");
    // B leaves after 0.5 seconds. Back in A, x is still 2 and ready still false, so only the spent
    // trigger keeps A from leaving again.
    RunSeconds(1.0);
    EXPECT_THAT(Notes->Entries, ElementsAre("enter A", "exit A", "enter B", "exit B", "enter A"));
    EXPECT_GT(Subject->GetBehaviours<Diarist>().at(1)->Updates, 20);
    // Both animators use one graph, yet each has behaviours of its own, so the second one's B was
    // never updated.
    EXPECT_EQ(other->GetBehaviours<Diarist>().at(1)->Updates, 0);
}

// Ready flips every 17 frames, 0.34 seconds, so one-second blends are cut off midway. Ten units in
// 50 frames is 0.2 a frame on average; the limit of 0.31 leaves room for easing but not for a
// jump. From frame 131 ready stays true for 69 frames, 1.38 seconds, enough to arrive at High.
TEST_F(AnimatorTest, InterruptedBlendsNeverJump) {
    Use(R"([{States: {A: {Play: Low}, B: {Play: High}},
             FromAnyState: [{To: B, When: [ready], Seconds: 1}, {To: A, When: [not ready], Seconds: 1}]}])");
    RunFrames();
    for (int frame = 0; frame < 200; ++frame) {
        const float before = Box->LocalPosition().y;
        Subject->SetBool("ready", frame > 130 || frame / 17 % 2 == 0);
        RunFrames();
        ASSERT_NEAR(Box->LocalPosition().y, before, 0.31f) << frame;
    }
    EXPECT_EQ(Box->LocalPosition().y, 10.0f);
}

// Frames last 0.02 seconds. Ten of them cover 0.2 of Fill's 0.5 seconds, so Level goes from 2 to
// 2.8; after thirty the normalized time is 0.6 / 0.5 = 1.2, beyond the end and not wrapped.
// Disabling leaves the last value, 4, and the second run proves that Rebind restores 0 from there.
TEST_F(AnimatorTest, APlayedStateRunsOnUnscaledTimeAndCanBePlayedAgain) {
    Use("[States: {Idle: {}, Show: {Play: Fill}}]");
    Subject->UnscaledTime = true;
    Time::SetScale(0.0f);
    for (int run = 0; run < 2; ++run) {
        Subject->SetEnabled(true);
        Subject->Rebind();
        EXPECT_EQ(Notes->Level, 0.0f);
        Subject->Play("Show");
        EXPECT_EQ(Notes->Level, 2.0f);
        RunFrames(10);
        EXPECT_NEAR(Notes->Level, 2.8f, 1e-4f);
        RunFrames(20);
        EXPECT_NEAR(Subject->NormalizedTime(), 1.2f, 1e-4f);
        Subject->SetEnabled(false);
        EXPECT_EQ(Notes->Level, 4.0f);
    }
    Subject->Play("Hide");
    EXPECT_EQ(TakeErrors("Hide"), 1);
}

// Tick's single key at 0.4 sets its length, so one second holds runs starting at 0, 0.4 and 0.8.
TEST_F(AnimatorTest, ALoopRaisesItsEventOnceInEachRun) {
    Use("[States: {S: {Play: Tick}}]");
    RunSeconds(1.0);
    EXPECT_THAT(Notes->Entries, ElementsAre("tick", "tick", "tick"));
}

TEST_F(AnimatorTest, DisablingForgetsTheStateUnlessItIsKept) {
    Use("[States: {A: {Transitions: [{To: B, When: [go]}]}, B: {}}]");
    // The order counts: the pass that forgets leaves the animator in A, where the second pass must
    // start, as B has no way out.
    for (const bool keep : {false, true}) {
        Subject->KeepStateWhileDisabled = keep;
        Subject->SetTrigger("go");
        RunFrames();
        Subject->Owner().SetActive(false);
        Subject->Owner().SetActive(true);
        RunFrames();
        EXPECT_EQ(Subject->StateName(), keep ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ADampedSetEasesInAndAnUnknownParameterWarnsOnce) {
    Use("[States: {S: {}}]");
    Subject->SetFloat("x", 1.0f, 0.2f, 0.02f);
    EXPECT_THAT(Subject->GetFloat("x"), AllOf(testing::Gt(0.0f), testing::Lt(0.1f)));
    Subject->SetFloat("z", 1.0f);
    EXPECT_EQ(Subject->GetFloat("z"), 0.0f);
    // Setting and reading "z" both miss, yet one warning is all that is logged.
    EXPECT_EQ(TakeWarnings("no parameter"), 1);
}

TEST_F(AnimatorTest, ACulledPoseWaitsUntilItIsSeenWhileTheStatesGoOn) {
    Use("[States: {A: {Play: Low, Transitions: [{To: B, When: [go], Seconds: 0}]}, B: {Play: High}}]");
    // The renderer is added disabled, so that nothing but the later MarkVisible counts as seeing
    // it.
    const auto renderer = Box->Owner().AddComponent<MeshRenderer>([](MeshRenderer& made) { made.SetEnabled(false); });
    Subject->Rebind();
    Subject->Culling = Animator::CullingMode::CullPose;
    RunFrames();
    Subject->SetTrigger("go");
    RunFrames(3);
    EXPECT_EQ(Subject->StateName(), "B");
    // Already in B, whose clip puts the Box at 10, but the Box still has Low's height.
    EXPECT_EQ(Box->LocalPosition().y, 0.0f);
    renderer->MarkVisible();
    RunFrames();
    EXPECT_EQ(Box->LocalPosition().y, 10.0f);
}

TEST_F(AnimatorTest, FaultsInAGraphAreReportedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"[States: {S: {Play: Nope}}]", "clip \"Nope\""},
        {"[States: {S: {Transitions: [{To: Nope}]}}]", "state \"Nope\""},
        {"[States: {S: {Transitions: [{To: S, When: [nope]}]}}]", "parameter \"nope\""},
        {"[States: {S: {Transitions: [{To: S, When: [x >= 1]}]}}]", "a condition is"},
        {"[States: {S: {Play: {Blend: x, Points: [[1, Low], [1, High]]}}}]", "place of its own"},
    };
    for (const auto& [layers, complaint] : cases)
        EXPECT_THAT(
            [&] { LoadText<AnimatorGraph>(Graph(layers)); },
            testing::ThrowsMessage<DataError>(AllOf(testing::HasSubstr(":11:"), testing::HasSubstr(complaint))));
}

} // namespace
} // namespace Platform

/*
 * Runs small scenes frame by frame and checks the order of hooks, parenting, scene changes, steps,
 * signals and allocation. Probes append their object's name and hook to one shared string, which a
 * test takes and empties, so an expectation covers only what came since the last take. The fixture
 * clears that string first, because it outlives a single test. Tickers raise a signal each frame
 * and own steps, which serves the tests of waiting, dispatch and memory.
 */
#include "platform/scene/Recycled.h"
#include "platform/scene/RuntimeSettings.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

std::string trace;

std::string TakeTrace() {
    return std::exchange(trace, {});
}

/// Notes each of its hooks, and can do something in one of them.
struct Probe : Component {
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // The hook is noted before Then runs, so one that throws or destroys its own object still
    // shows in the trace.
    void Note(std::string_view hook) {
        trace += fmt::format("{}.{} ", ObjectName(), hook);
        if (hook == Hook)
            Then();
    }

    std::string Hook;
    std::function<void()> Then;
};
REFLECT(Probe, Component) {}

// Adds nothing but a class name of its own, which RunFirst can pick out.
struct EarlyProbe : Probe {};
REFLECT(EarlyProbe, Probe) {}

struct Ticker : Component {
    void OnFrame() override { Ticked.Raise(1); }
    void Count(int amount) { Ticks += amount; }

    Signal<int> Ticked;
    int Ticks = 0;
};
REFLECT(Ticker, Component) {}
// Ticker overrides OnFrame alone, so the mask holds that single bit.
static_assert(Component::HooksOf<Ticker>() == 1 << static_cast<int>(FrameHook::Frame));

struct SceneTest : RuntimeTest {
    SceneTest() { trace.clear(); }
};

TEST_F(SceneTest, HooksRunInTheirOrder) {
    // B's component is off but its object is active, so it wakes without being enabled; C's object
    // is inactive, so its probe does not even wake.
    const Ref<SceneObject> a =
        Spawn("name: A\nProbe: {}\nchildren: {B: {Probe: {enabled: false}}, C: {active: false, Probe: {}}}");
    EXPECT_EQ(TakeTrace(), "A.wake B.wake A.enable ");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "A.start A.fixed A.fixed A.frame A.late ");

    // At scale 0 no fixed step runs. Destroy takes effect after the late hook, and asking twice
    // ends the object once. B was never enabled, so it gets no disable; C never woke, so it gets
    // no destroy.
    Time::SetScale(0.0f);
    a->Destroy();
    a->Destroy();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "A.frame A.late A.disable A.destroy B.destroy ");
    EXPECT_FALSE(a);
    EXPECT_THROW(a->Name(), MissingReference);
}

TEST_F(SceneTest, ClassesRunInTheConfiguredOrder) {
    RuntimeSettings settings;
    // The child's probe runs ahead of its parent's in each stage: the configured order outranks
    // the tree.
    settings.RunFirst = {"EarlyProbe"};
    Runtime::Current().Configure(settings);
    Spawn("name: A\nProbe: {}\nchildren: {B: {EarlyProbe: {}}}");
    TakeTrace();
    RunFrames(1, 0.01);
    EXPECT_EQ(TakeTrace(), "B.start A.start B.fixed A.fixed B.frame A.frame B.late A.late ");
}

TEST_F(SceneTest, AComponentMayEndItselfOrFailInAnyHook) {
    for (const std::string hook : {"start", "fixed", "frame", "late"}) {
        const Ref<Probe> ending = Spawn<Probe>("name: A\nProbe: {}");
        const Ref<Probe> failing = Spawn<Probe>("name: B\nProbe: {}");
        ending->Hook = failing->Hook = hook;
        ending->Then = [&] { ending->Owner().DestroyNow(); };
        // A runs first and is gone when B reaches for it, so B throws. That costs B only the rest
        // of this hook: it still gets as far as its late one.
        failing->Then = [&] { ending->SetEnabled(false); };
        RunFrames(1, 0.01);
        EXPECT_THAT(TakeTrace(), testing::EndsWith("B.late ")) << hook;
        EXPECT_EQ(TakeErrors("B (Probe): missing reference to Probe"), 1) << hook;
        failing->Owner().DestroyNow();
    }
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    const Ref<SceneObject> parent = Spawn("{position: [10, 0, 0], rotation: [0, 90, 0], scale: 2}");
    const Ref<SceneObject> child = Spawn("position: [10, 0, -4]");
    child->SetParent(parent);
    // The offset (0, 0, -4) is halved by the scale, and the turn points the parent's x axis along
    // the world's -z, which gives (2, 0, 0).
    EXPECT_THAT(child->GetTransform().LocalPosition(), IsNear(Vec3(2, 0, 0)));
    parent->GetTransform().SetPosition({0, 1, 0});
    EXPECT_THAT(child->GetTransform().Position(), IsNear(Vec3(0, 1, -4)));
    EXPECT_THROW(parent->SetParent(child), std::invalid_argument);
    // With false the local (2, 0, 0) is kept and, without a parent, is the world position too.
    child->SetParent(nullptr, false);
    EXPECT_THAT(child->GetTransform().Position(), IsNear(Vec3(2, 0, 0)));
}

TEST_F(SceneTest, AWorldVectorIsTakenBackThroughTheScaleAndAFlatAxisStaysFlat) {
    const Vec3 local(1.5f, -2.0f, 0.25f);
    // In the last case the y scale is 0: the -2 is lost on the way out, and the way back must give
    // 0, not a division by zero.
    const struct {
        const char* Object;
        Vec3 Back; ///< What the world image of `local` comes back as.
    } cases[] = {
        {"{position: [3, 1, 0], rotation: [10, 40, 0]}", local},
        {"{position: [3, 1, 0], rotation: [10, 40, 0], scale: 2}", local},
        {"{rotation: [0, 90, 0], scale: [2, 0, 0.5]}", Vec3(1.5f, 0.0f, 0.25f)},
    };
    for (const auto& each : cases) {
        const Transform& transform = Spawn(each.Object)->GetTransform();
        EXPECT_THAT(transform.InverseTransformPoint(transform.TransformPoint(local)), IsNear(each.Back)) << each.Object;
        EXPECT_THAT(transform.InverseTransformVector(transform.TransformVector(local)), IsNear(each.Back))
            << each.Object;
    }
    // Unscaled, it is the turn alone, to the bit.
    const Transform& plain = Spawn("rotation: [10, 40, 0]")->GetTransform();
    EXPECT_EQ(plain.InverseTransformVector(local), plain.InverseTransformDirection(local));
}

TEST_F(SceneTest, AHeldSceneWakesOnlyOnReleaseAndSparesTheSurvivors) {
    WriteFile("first.yaml", "objects: {Kept: {}, Lost: {}}");
    WriteFile("second.yaml", "objects: {A: {Probe: {}}}");
    Scenes::LoadNow("first");
    SceneObject::FindByName("Kept")->SurviveSceneChanges();

    // The false holds the scene: it loads, but nothing in it wakes until AllowActivation is set.
    const auto load = Scenes::Load("second", SceneLoadMode::Single, false);
    RunFrames(3);
    EXPECT_EQ(load->Progress, SceneOperation::HeldProgress);
    EXPECT_EQ(TakeTrace(), "");

    load->AllowActivation = true;
    RunFrames();
    EXPECT_THAT(TakeTrace(), testing::StartsWith("A.wake A.enable A.start "));
    EXPECT_EQ(Scenes::Active().Name(), "second");
    EXPECT_TRUE(SceneObject::FindByName("Kept"));
    EXPECT_FALSE(SceneObject::FindByName("Lost"));
}

Step<int> AnswerNextFrame() {
    co_await NextFrame();
    co_return 42;
}

TEST_F(SceneTest, AParentStepGoesOnInTheFrameInWhichItsChildEnds) {
    const Ref<Ticker> owner = Spawn<Ticker>("Ticker: {}");
    Time::SetScale(0.0f);
    // StartStep runs the body up to its first real wait. The condition of WaitUntil already holds,
    // so Ticks is 1 before a frame has run.
    const StepHandle step = owner->StartStep([&]() -> Step<> {
        co_await WaitUntil([] { return true; });
        owner->Ticks = 1;
        owner->Ticks = co_await AnswerNextFrame();
        co_await WaitRealSeconds(0.1);
        throw std::runtime_error("puncture");
    });
    EXPECT_EQ(owner->Ticks, 1);
    RunFrames();
    EXPECT_EQ(owner->Ticks, 42);
    // Scaled time stands still, but this wait counts real seconds: it lasts through four more
    // frames and ends in the fifth.
    RunFrames(4);
    EXPECT_TRUE(step.IsRunning());
    RunFrames();
    EXPECT_FALSE(step.IsRunning());
    EXPECT_EQ(TakeErrors("puncture"), 1);
}

TEST_F(SceneTest, AStepDiesWithItsObjectButNotWithADisabledOwner) {
    // The number is how many stages the step reaches. Even destroying the owner leaves the first,
    // because the step goes on to its next wait before it stops.
    const std::pair<std::function<void(Component&)>, int> cases[] = {
        {[](Component& owner) { owner.SetEnabled(false); }, 2},
        {[](Component& owner) { owner.Owner().SetActive(false); }, 1},
        {[](Component& owner) { owner.Owner().DestroyNow(); }, 1},
        {[](Component& owner) { owner.StopAllSteps(); }, 1},
    };
    for (const auto& [interrupt, expectedStages] : cases) {
        const Ref<Ticker> owner = Spawn<Ticker>("Ticker: {}");
        int stages = 0;
        owner->StartStep([&]() -> Step<> {
            co_await NextFrame();
            interrupt(*owner);
            ++stages;
            co_await AnswerNextFrame();
            ++stages;
        });
        RunFrames(3);
        EXPECT_EQ(stages, expectedStages);
    }
}

TEST_F(SceneTest, ASignalDispatchesOverASnapshotAndSkipsTheDead) {
    const Ref<Ticker> a = Spawn<Ticker>("Ticker: {}"), b = Spawn<Ticker>("Ticker: {}");
    // Keeps the component readable after its object is destroyed.
    const std::shared_ptr<Ticker> pinned = b.Pin();
    Signal<int> signal;
    signal.Add(a.Get(), [&] {
        signal.Remove(a.Get(), &Ticker::Count);
        Destroy(b ? &b->Owner() : nullptr);
    });
    signal.Add(a.Get(), &Ticker::Count);
    signal.Add(a.Get(), &Ticker::Count);
    signal.Add(b.Get(), &Ticker::Count);

    // Raise(1) counts twice on a, though the first handler has just removed one Count, and once on
    // b, whose destruction waits for the frame. Raise(10) still calls the last Count on a as it is
    // removed, and skips b. Raise(100) finds none: 1 + 1 + 10 = 12.
    signal.Raise(1);
    RunFrames();
    signal.Raise(10);
    signal.Raise(100);
    EXPECT_EQ(a->Ticks, 12);
    EXPECT_EQ(pinned->Ticks, 1);
}

TEST_F(SceneTest, ASteadyFrameAllocatesNothing) {
    const Ref<Ticker> ticker = Spawn<Ticker>("Ticker: {}");
    ticker->Ticked.Add(ticker.Get(), &Ticker::Count);
    ticker->StartStep([]() -> Step<> {
        for (;;)
            co_await WaitSeconds(0.05);
    });
    // What is allocated only once is allocated here, before the counting; these two frames and the
    // 50 make 52 ticks.
    RunFrames(2);
    const size_t before = AllocationCount();
    RunFrames(50);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(ticker->Ticks, 52);
}

// A view's transition does all of these each time it runs: a handler that takes itself out while it is called, a
// handler added and taken out again, and a step started that waits and ends.
TEST_F(SceneTest, HandlersAndStepsDoneBeforeAllocateNothingAgain) {
    if (!Recycled::KeepsBlocks)
        GTEST_SKIP() << "every block goes back to the system in this build";
    const Ref<Ticker> ticker = Spawn<Ticker>("Ticker: {}");
    Signal<int> signal;
    int steps = 0;
    const auto once = [&] {
        signal.Add(ticker.Get(), [&] { signal.Remove(ticker.Get(), &Ticker::Count); });
        signal.Add(ticker.Get(), &Ticker::Count);
        signal.Raise(1);
        signal.RemoveAll(ticker.Get());
        ticker->StartStep([&steps]() -> Step<> {
            co_await NextFrame();
            ++steps;
        });
        RunFrames(2);
    };
    // The first round may allocate; the ten after it must manage with the blocks it left, which
    // makes 11 rounds.
    once();
    const size_t before = AllocationCount();
    for (int i = 0; i < 10; ++i)
        once();
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(ticker->Ticks, 11);
    EXPECT_EQ(steps, 11);
}

} // namespace
} // namespace Platform

/*
 * Tests the scene and reflection helpers against a small tree of objects that carry SampleTag. The
 * tags are described to the reflection system first, which lets Spawn fill them from text and lets
 * the last fixture test look up their fields by name. Each test gets a fresh Root and may change
 * it freely. Effects that take time, such as destruction and running steps, are checked after
 * RunFrames.
 */
#include "core/editor/CoroutineWithData.h"
#include "core/editor/EditorUtils.h"
#include "core/editor/InspectorAttributes.h"
#include "core/util/CollectionUtils.h"
#include "core/util/ComponentsList.h"
#include "core/util/GameObjectUtils.h"
#include "core/util/RaycastUtils.h"
#include "core/util/ReflectionUtils.h"
#include "core/util/Wrapped.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

// The gap between 0 and 6 gives the cast test a number, 3, that names no value.
enum class SampleGear { Neutral, Top = 6 };

struct SampleLimits {
    // The text gives the number directly, as Rpm: 9000, and the code reads it through Value.
    Wrapped<float> Rpm;
};

class SampleTag final : public Component {
public:
    SampleLimits Limits;
};

REFLECT_ENUM(SampleGear, Neutral, Top);

REFLECT(SampleLimits) {
    FIELD(Rpm);
    // The attribute is filed under the type and the field name as text, so the name must match the
    // FIELD above.
    ReflectionUtils::AddAttribute(typeid(SampleLimits), "Rpm", MinMaxSliderAttribute{0.0f, 18000.0f});
}

REFLECT(SampleTag, Component) {
    FIELD(Limits);
}

// Four objects carry a tag: Root, A, A/B and B. Two share the name B at different depths, and the
// outer one is inactive, so that searches by name, depth and activity can differ.
class ObjectUtilsTest : public RuntimeTest {
protected:
    Ref<SceneObject> Root = Spawn(R"(
        SampleTag: {Limits: {Rpm: 9000}}
        children:
          A:
            SampleTag: {}
            children:
              B: {SampleTag: {}}
          B: {active: false, SampleTag: {}}
    )");
};

TEST_F(ObjectUtilsTest, AComponentsListFindsDescendantsAndFollowsItsOwnChanges) {
    ComponentsList<SampleTag> list(Root);
    // Root's own tag is not counted, while the tag of the inactive B is.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf(list["B"]), 2);
    list.SetFindDirectChildrenOnly(true);
    EXPECT_EQ(list.Count(), 2);
    list.Add(Spawn<SampleTag>("{name: C, SampleTag: {}}"));
    EXPECT_EQ(list.IndexOf(list["C"]), 2);

    const Ref<SampleTag> first = list[0];
    EXPECT_TRUE(list.Remove(first));
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    // Removed objects are gone after the frames have run, so the checks on first and on the child
    // count must come after this.
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(Root->ChildCount(), 0);
}

TEST_F(ObjectUtilsTest, ChildrenAreFoundDepthFirstAndListedByLayer) {
    // The deep search enters A before it looks at A's sibling, so A/B wins over the outer B.
    EXPECT_TRUE(GameObjectUtils::GetChild(*Root, "B", true) == Root->FindChild("A/B"));
    EXPECT_TRUE(GameObjectUtils::GetChild(*Root, "B", false) == Root->FindChild("B"));

    Root->SetLayer(9);
    GameObjectUtils::SetChildLayers(*Root, 4);
    std::vector<Ref<SampleTag>> found;
    GameObjectUtils::GetObjectsOnLayers(1u << 4 | 1u << 9, found);
    // This must stop the test on a wrong size, because back() on an empty vector is undefined.
    // Root comes last since its layer 9 follows layer 4.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(Root == &found.back()->Owner());
}

TEST_F(ObjectUtilsTest, BoundsGoAroundTheRenderersThatCount) {
    MeshData corner;
    // The corners span 0 to 1 on each axis, so a part at x = 5 covers 5 to 6 and the one at 10
    // reaches 11. The part at 10 is disabled, and passing true leaves it out.
    corner.Vertices = {{.Position = Math::Zero}, {.Position = Math::One}, {.Position = Math::Up}};
    corner.Indices = {0, 1, 2};
    for (const float x : {5.0f, 10.0f}) {
        const Ref<SceneObject> part = SceneObject::Create("Part", Root);
        part->GetTransform().SetPosition({x, 0, 0});
        part->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) { renderer.Mesh = MakeAsset<Mesh>(corner); })
            ->SetEnabled(x < 10.0f);
    }
    EXPECT_EQ(GameObjectUtils::GetBounds(*Root, false), Bounds::FromMinMax({5, 0, 0}, {11, 1, 1}));
    EXPECT_EQ(GameObjectUtils::GetBounds(*Root, true), Bounds::FromMinMax({5, 0, 0}, {6, 1, 1}));
    const GameObjectUtils::RendererTypes none;
    EXPECT_EQ(GameObjectUtils::GetBounds(*Root, &none, false), Bounds());
}

TEST_F(ObjectUtilsTest, AnAdjustedRayMeetsGroundJustBehindItsStart) {
    // The box fills y from -0.5 to 0.5, and the rays start below it at -2. Neither direction meets
    // it unless the start is adjusted.
    Spawn("BoxCollider: {Size: [10, 1, 10]}");
    const std::array directions{Math::Forward, Math::Down};
    const Vec3 underGround(0, -2, 0);
    std::array<RayHit, 2> hits;
    EXPECT_FALSE(RaycastUtils::RayCastLayerNonAlloc(LayerMask::All(), underGround, directions, hits, false));
    ASSERT_TRUE(RaycastUtils::RayCastLayerNonAlloc(LayerMask::All(), underGround, directions, hits, true));
    // The point is on the top face, so the downward ray began above the box. Its hit is in the
    // first slot although Down is the second direction.
    EXPECT_THAT(hits[0].Point, IsNear(Vec3(0, 0.5f, 0)));

    EXPECT_TRUE(RaycastUtils::RayCastLayer(Layers::NameOf(0), underGround, directions, hits[0], true));
    EXPECT_FALSE(RaycastUtils::RayCastLayer("NoSuchLayer", underGround, directions, hits[0], true));
    // The call before the last one filled this hit, so a failed call must also clear it.
    EXPECT_FALSE(hits[0].Collider);
}

TEST_F(ObjectUtilsTest, AStepsResultIsKeptUnlessItIsStopped) {
    bool waiting = true;
    // The captures live in this lambda object and not in the steps it makes, so it has to outlive
    // them.
    const auto produce = [&]() -> Step<std::string> {
        co_await EditorWaitWhile([&] { return waiting; });
        co_return "done";
    };
    Component& owner = *Root->GetComponent<SampleTag>();
    const CoroutineWithData kept(owner, produce());
    CoroutineWithData stopped(owner, produce());
    // The temporary is destroyed at the end of this line, and the handle alone remains to follow
    // the step.
    const StepHandle orphan = CoroutineWithData(owner, produce()).Coroutine;
    RunFrames(3);
    EXPECT_TRUE(kept.Coroutine.IsRunning());

    stopped.Dispose();
    waiting = false;
    RunFrames(2);
    EXPECT_FALSE(kept.Coroutine.IsRunning() || orphan.IsRunning());
    EXPECT_EQ(kept.result(), "done");
    EXPECT_EQ(stopped.result(), "");
}

TEST_F(ObjectUtilsTest, ReflectionFindsFieldsAttributesAndMembers) {
    using namespace ReflectionUtils;
    EXPECT_EQ(Root->GetComponent<SampleTag>()->Limits.Rpm.Value, 9000.0f);
    const ClassInfo& tag = ClassInfo::Get(typeid(SampleTag));
    EXPECT_EQ(GetFieldViaPath(tag, "Limits.Rpm")->Name, "Rpm");
    // A path fails both at an unknown name and when it goes on past a field that has no fields of
    // its own.
    EXPECT_FALSE(GetFieldViaPath(tag, "Limits.Typo") || GetFieldViaPath(tag, "Limits.Rpm.Deeper"));

    const ClassInfo& limits = ClassInfo::Get(typeid(SampleLimits));
    EXPECT_EQ(GetFieldAttribute<MinMaxSliderAttribute>(limits, "Rpm")->max, 18000.0f);
    // An unknown field gives nothing, while a known field without the wanted attribute throws.
    EXPECT_FALSE(GetFieldAttribute<MinMaxSliderAttribute>(limits, "Typo"));
    EXPECT_THROW(GetFieldAttribute<MaskAttribute>(limits, "Rpm"), std::out_of_range);

    auto gear = TryParse<SampleGear>("Top");
    // A failed cast still writes to its target: gear was Top and becomes Neutral.
    EXPECT_FALSE(SafeEnumCast(3, gear));
    EXPECT_EQ(gear, SampleGear::Neutral);
    EXPECT_TRUE(SafeEnumCast(6, gear) && TryParse<bool>("True"));
    EXPECT_THROW(TryParse<int>("1.5x"), DataError);
}

TEST(CollectionUtils, AShuffleMovesEveryElement) {
    std::set<std::string> orders;
    for (int i = 0; i < 50; ++i) {
        std::string letters = "abc";
        ArrayUtils::Shuffle(letters);
        orders.insert(letters);
    }
    // Of the six orders of three letters, these two leave no letter in its place. With both
    // equally likely, the chance that 50 shuffles miss one is 2 in 2^50.
    EXPECT_THAT(orders, testing::ElementsAre("bca", "cab"));
}

} // namespace
} // namespace Orvo::Velmora

/*
 * Checks small rendering helpers in two ways. The sizing and bounding maths is called directly and
 * compared with known numbers. The components are spawned from a text description, driven through
 * frames or seconds by the fixture, and then read back from the renderers, materials, shader
 * globals or callbacks they act on. Checks on such effects come after the frames have run, because
 * starting, delayed switching, destruction and culling show their results only then.
 */
#include "render/pipeline/CameraCuller.h"
#include "render/pipeline/Fixtures.h"
#include "render/pipeline/RenderUtils.h"
#include "render/pipeline/RendererEnabler.h"
#include "render/pipeline/RendererToggleGroup.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {
namespace {

using RenderHelpers = RecordedFrameTest;

TEST_F(RenderHelpers, ABlitCropsToFit) {
    using enum RenderUtils::BlitMode;
    using enum RenderUtils::OverScanMode;
    // The wide source has an aspect of about 2.1667 and the display 1.7778, so the visible share
    // of its width is 1.7778 / 2.1667 = 0.8205, and centring leaves (1 - 0.8205) / 2 = 0.0897 on
    // each side. The tall source gives 1.3333 / 1.7778 = 0.75 and an offset of 0.125 in the same
    // way.
    const Vec2i wide{2119, 978}, tall{1600, 1200}, display{1920, 1080};
    // Without overscan, KeepHeight centres along x and KeepWidth along y; Center does both. A
    // destination of zero size gives the same result as the 1920x1080 display, and a source of
    // zero size gives the identity instead of dividing by zero.
    const std::tuple<Vec2i, Vec2i, RenderUtils::BlitMode, RenderUtils::OverScanMode, Vec4> cases[] = {
        {wide, display, KeepHeight, None, {0.82051f, 1, 0.08974f, 0}},
        {wide, {0, 0}, KeepHeight, None, {0.82051f, 1, 0.08974f, 0}},
        {wide, display, KeepWidth, None, {0.82040f, 1, 0, 0}},
        {wide, display, KeepWidth, Center, {0.82040f, 1, 0.08974f, 0}},
        {wide, display, Stretch, Center, {1, 1, 0, 0}},
        {tall, display, KeepHeight, None, {1, 0.75f, 0, 0}},
        {tall, display, KeepHeight, Center, {1, 0.75f, 0, 0.125f}},
        {tall, display, KeepWidth, None, {1, 0.75f, 0, 0.125f}},
        {{0, 0}, display, KeepHeight, Center, {1, 1, 0, 0}}};
    for (const auto& [source, destination, mode, overscan, expected] : cases) {
        const auto [scale, offset] = RenderUtils::CalculateBlitScaleOffset(source, destination, mode, overscan);
        EXPECT_LT(Math::Distance(Vec4(scale, offset), expected), 2e-4f) << expected.x << ", " << expected.w;
    }
}

TEST(RenderUtils, ABoundingSphereGrowsToHoldEveryPoint) {
    // A sphere around the first two points has radius 2 and misses the third, at distance 3, and
    // the fourth, at about 2.42, so it has to grow for both.
    const std::vector<Vec3> points{{-2, 0, 0}, {2, 0, 0}, {0, 3, 0}, {1.5f, 0, 1.9f}};
    const auto [center, radius] = RenderUtils::CalculateBoundingSphere(points);
    for (const Vec3& point : points)
        EXPECT_LE(Math::Distance(point, center), radius + 1e-4f);
    // Holding the points is not enough, since a huge sphere would do that too; this bound keeps
    // the result reasonably tight.
    EXPECT_LT(radius, 2.8f);
    EXPECT_EQ(RenderUtils::CalculateBoundingSphere(std::span(points).first(1)).Radius, 0.0f);
}

TEST_F(RenderHelpers, AnEnableCancelsADisableThatIsStillWaiting) {
    const auto enabler = Spawn<RendererEnabler>("{MeshRenderer: {}, RendererEnabler: {}}");
    const Ref<Renderer> renderer = enabler->GetComponent<Renderer>();
    enabler->UpdateRendererEnabled();
    // One second is too short for the delayed disable to happen, so it is still waiting when the
    // enable arrives.
    RunSeconds(1.0);
    EXPECT_TRUE(renderer->IsEnabled());
    enabler->data->Value = true;
    enabler->UpdateRendererEnabled();
    // By now three seconds have passed since the first request, more than the 2.1 that suffice for
    // a disable below, so only a cancelled request leaves the renderer on.
    RunSeconds(2.0);
    EXPECT_TRUE(renderer->IsEnabled());

    enabler->data->Value = false;
    enabler->UpdateRendererEnabled();
    RunSeconds(2.1);
    EXPECT_FALSE(renderer->IsEnabled());
}

TEST_F(RenderHelpers, ComponentsAdjustRenderersWhenTheyStart) {
    const Ref<SceneObject> root = Spawn(R"(
        RenderSystem: {ShadowFadeEdges: [0.6, 0.4]}
        RendererToggleGroup: {configs: [{Id: Empty}, {Id: Hidden, renderers: [Solid], shadowMode: ShadowsOnly}]}
        RendererToggleGroupApplicator: {toggleGroup: .}
        SetRenderQueue: {Renderer: Glass, RenderQueue: 3100}
        children:
          Solid: {MeshRenderer: {Materials: [materials/sky]}}
          Glass: {MeshRenderer: {Materials: [materials/ghost], SortingOrder: 7}}
          Sorter: {MaterialSortIdHelper: {}}
    )");
    RunFrames();
    const auto renderers = root->GetComponentsInChildren<MeshRenderer>();
    // The indices follow the order of the children in the text: Solid first, then Glass.
    const MeshRenderer& solid = *renderers.at(0);
    const MeshRenderer& glass = *renderers.at(1);
    EXPECT_FALSE(solid.IsEnabled());
    EXPECT_EQ(solid.CastShadows, ShadowCastingMode::ShadowsOnly);
    EXPECT_EQ(solid.SortingOrder, solid.SharedMaterial()->InstanceId());
    // The order of 7 from the description has been replaced by the time the frames have run.
    EXPECT_EQ(glass.SortingOrder, 0);
    EXPECT_EQ(glass.SharedMaterial()->RenderQueue, 3100);
    // The renderer's queue changed but the loaded asset's did not, so the change went to a
    // material of the renderer's own. Writing to the shared asset would alter other users of it.
    EXPECT_EQ(Assets().Load<Material>("materials/ghost")->RenderQueue, Queues::Transparent);
    EXPECT_EQ(Graphics::Globals().GetVector("Uber_ShadowsData"), Vec4(0.1f, 0.4f, 0.4f, 0.0f));
}

// The bike's layer knows the groups only by name: its data and its look-up both go through what this layer gives it.
TEST_F(RenderHelpers, ABikeFindsTheLastGroupOfAnIdThatStillExists) {
    const auto bike = Spawn<VKZ::VKZBike>(R"(
        VKZBike: {rendererToggleGroups: [Body, Rider, Spare]}
        children:
          Body: {RendererToggleGroup: {id: Body}}
          Rider: {RendererToggleGroup: {id: Rider}}
          Spare: {RendererToggleGroup: {id: Body}}
    )");
    const std::vector<Ref<RendererToggleGroup>> groups = bike->RendererToggleGroups();
    ASSERT_EQ(groups.size(), 3u);
    // Body and Spare both carry the id Body, and the later entry in the bike's list wins.
    EXPECT_EQ(bike->GetRendererToggleGroup(ObjectId("Body")), groups[2]);
    EXPECT_EQ(bike->GetRendererToggleGroup(ObjectId("Rider")), groups[1]);
    EXPECT_FALSE(bike->GetRendererToggleGroup(ObjectId("Wheels")));

    // Once the later group is gone the look-up must fall back to the earlier one with the same id,
    // not return a dead reference or nothing.
    groups[2]->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(bike->GetRendererToggleGroup(ObjectId("Body")), groups[0]);
}

TEST_F(RenderHelpers, ABoxCullerTellsOnlyOfChanges) {
    const auto camera = Spawn<Camera>("{Camera: {}, CameraCuller: {}}");
    const auto box = std::make_shared<CameraCuller::AABoxCuller>();
    box->targetCamera = camera;
    box->bounds = {{0, 0, 10}, Math::One};
    std::vector<bool> changes;
    // The callback collects each report, so a repeated state would show up as an extra entry.
    box->onStateChanged.Add(camera.Get(), [&](bool visible) { changes.push_back(visible); });
    CameraCuller::Instance()->AddBoxCullingGroup(box);
    RunFrames(2);
    // Half a turn about y puts the box, ten units ahead on z, behind the camera. Two frames run in
    // each state, yet one report per state is expected.
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    RunFrames(2);
    EXPECT_THAT(changes, testing::ElementsAre(true, false));
}

} // namespace
} // namespace Orvo::Velmora

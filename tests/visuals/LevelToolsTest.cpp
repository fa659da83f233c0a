/*
 * Checks the level authoring tools, first on small inputs whose results can be worked out by hand,
 * then on a baked circuit. The circuit fixture supplies the area to cover and a ray cast to the
 * ground, against which the heights that the tools produce are measured. The last test chains the
 * tools: sampled points become terrain tree instances, the exporter turns these into child
 * objects, and each child is dressed with a tree that colours itself.
 */
#include "platform/graphics/pipeline/RenderScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "race/track/Spline.h"
#include "support/RuntimeTest.h"
#include "visuals/tools/AuthoringGizmos.h"
#include "visuals/tools/InstancedTreePerRendererProperties.h"
#include "visuals/tools/LightProbeGridPlacer.h"
#include "visuals/tools/PoissonDiscSampler.h"
#include "visuals/tools/TreeTransformsExporter.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

using LevelTools = RuntimeTest;

// Stops inside the braces of InstancedTreePerRendererProperties, so that each user can add fields
// there. The user must then close the brace, and may go on with further keys indented by four
// spaces, level with name. It is passed to fmt::format as an argument and not as the format, so
// its own braces need no doubling.
constexpr std::string_view Tree = R"(
    name: Tree
    children:
      Crown:
        MeshRenderer: {Mesh: {class: Mesh}, Materials: [materials/circuit#Foliage]}
    InstancedTreePerRendererProperties: {AtlasIndex: 3, TilingOffset: [2, 2, 0.5, 0], UVScale: [0.5, 2])";

TEST_F(LevelTools, ATreeTakesItsOwnValuesOnceAndKeepsItsSharedMaterial) {
    // The doubled brace comes out as the single one that closes the properties; scale then belongs
    // to the tree object.
    const Ref<SceneObject> tree = Spawn(fmt::format("{}, Color: [0.5, 0.25, 1]}}\n    scale: [2, 2, 2]", Tree));
    RunFrames();
    EXPECT_FALSE(tree->GetComponent<InstancedTreePerRendererProperties>()) << "it removes itself";
    const MeshRenderer& crown = *tree->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(crown.Materials.front(), Assets().Load<Material>("materials/circuit#Foliage"));
    EXPECT_EQ(crown.Values.GetColor("_Color"), Color(0.5f, 0.25f, 1.0f)) << "no variation: the colour as it is";
    EXPECT_EQ(crown.Values.GetFloat("_AtlasIndex"), 3.0f);
    EXPECT_EQ(crown.Values.GetVector("_TilingOffset"), Vec4(2, 2, 0.5f, 0));
    // The first two components are the UVScale from the text.
    EXPECT_EQ(crown.Values.GetVector("_SphericalData"), Vec4(0.5f, 2, 1, 0.5f));
    // The scale given at the spawn, with 0 in the fourth component.
    EXPECT_EQ(crown.Values.GetVector("_LocalScale"), Vec4(2, 2, 2, 0));
    // The subsurface colour takes the hue and saturation of the tree's colour, and keeps its own value (green's 1).
    const Vec3 sss = crown.Values.GetColor("_SSSColor").ToHsv(), own = Color(0.5f, 0.25f, 1.0f).ToHsv();
    // By hand, (0.5, 0.25, 1) has a saturation of (1 - 0.25) / 1 = 0.75 and a hue of about 260
    // degrees. The tolerance allows for the conversion to RGB and back.
    EXPECT_NEAR(sss.x, own.x, 1e-5f);
    EXPECT_NEAR(sss.y, own.y, 1e-5f);
    EXPECT_NEAR(sss.z, 1.0f, 1e-5f);
}

TEST_F(LevelTools, HueVariationFollowsPlaceAndTurnAndNothingElse) {
    // Gives place and turn to a parent and hangs the component below it. GenerateColor() is called
    // directly, without running frames, because after a frame the component may have removed
    // itself and GeneratedColor could not be read. Empty fields leave a trailing comma in the
    // braces, which YAML accepts.
    const auto generated = [&](std::string_view fields, Vec3 position, float turn = 0.0f) {
        const Ref<SceneObject> object = SceneObject::Create("Tree");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Math::AngleAxis(turn, Math::Up));
        const Ref<InstancedTreePerRendererProperties> tree = Spawn<InstancedTreePerRendererProperties>(
            fmt::format("InstancedTreePerRendererProperties: {{EnableHueVariation: true, Color: [0.8, 0.6, 0.4], "
                        "HueVariationColor: [0.2, 0.6, 0.4], HueSaturationOffset: 0.25, HueValueOffset: 0.5, {}}}",
                        fields));
        tree->Owner().SetParent(object, false);
        tree->GenerateColor();
        return tree->GeneratedColor;
    };
    const Color color(0.8f, 0.6f, 0.4f);
    // With an amount of 0 the place must not matter, so an arbitrary one is used.
    EXPECT_EQ(generated("HueVariationAmount: 0", {3.3f, 1, 7.9f}), color);
    // Both sums negative: the lerps give -1, so the full negative offsets of saturation and value.
    const Vec3 base = Color(0.2f, 0.6f, 0.4f).ToHsv();
    // The variation colour has a saturation of 0.667 and a value of 0.6; the offsets bring them to
    // 0.417 and 0.1, which is about (0.058, 0.1, 0.079) in RGB. Multiplied by the tree's colour,
    // the result is about (0.047, 0.06, 0.032).
    const Color darkest = color * Color::FromHsv(base.x, base.y - 0.25f, base.z - 0.5f);
    const Color negative = generated("HueVariationAmount: 1", {-5.25f, -3.5f, -2.25f});
    EXPECT_NEAR(negative.R, darkest.R, 1e-5f);
    EXPECT_NEAR(negative.G, darkest.G, 1e-5f);
    EXPECT_NEAR(negative.B, darkest.B, 1e-5f);
    EXPECT_EQ(generated("", {4.3f, 0, 7.1f}), generated("", {4.3f, 0, 7.1f})) << "stable";
    // A shift of 0.3 along x must change the colour, and so must a turn of 40 degrees on the spot
    // in the next check.
    EXPECT_NE(generated("", {4.3f, 0, 7.1f}), generated("", {4.6f, 0, 7.1f}));
    EXPECT_NE(generated("", {4.3f, 0, 7.1f}), generated("", {4.3f, 0, 7.1f}, 40.0f));
}

TEST(PoissonDiscSampler, FillsTheRectangleWithSamplesNeverNearerThanTheRadius) {
    RandomGenerator random(7);
    PoissonDiscSampler sampler(10.0f, 10.0f, 1.0f, random);
    // Agrees with cells of side radius / sqrt(2), whose diagonal is the radius: 10 / 0.7071 =
    // 14.14, rounded up to 15.
    EXPECT_EQ(sampler.GridSize().x, 15);
    EXPECT_EQ(sampler.GridSize().y, 15);
    std::vector<Vec2> samples;
    for (const Vec2& sample : sampler.Samples())
        samples.push_back(sample);
    EXPECT_GT(samples.size(), 45u) << "a full disc packing of 10 x 10 at radius 1";
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sample exactly on the far edge is accepted too, even if Contains leaves that edge out.
        EXPECT_TRUE(sampler.GetRect().Contains(samples[i]) || samples[i].x == 10.0f || samples[i].y == 10.0f);
        // Starting j below i compares each pair once and no sample with itself.
        for (size_t j = 0; j < i; ++j)
            ASSERT_GE(Math::Distance(samples[i], samples[j]), 1.0f) << i << " " << j;
    }
    EXPECT_FALSE(sampler.CanSample());
    // A full sampler answers with the zero vector, which by itself looks like a sample in the
    // corner; CanSample() tells the two apart.
    EXPECT_EQ(sampler.GetNextSample(), Vec2(0.0f));

    // A fresh generator with the same seed, since the first one has moved on. Taking samples one
    // by one must give the same sequence as iterating over Samples().
    RandomGenerator same(7);
    PoissonDiscSampler again(10.0f, 10.0f, 1.0f, same);
    EXPECT_EQ(again.GetNextSample(), samples[0]);
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_EQ(again.GetNextSample(), samples[i]);
    // Still true after the last sample: the sampler learns that it is full only when the next
    // request finds no place. A loop on CanSample() therefore has to expect one zero vector at its
    // end.
    EXPECT_TRUE(again.CanSample());
    EXPECT_EQ(again.GetNextSample(), Vec2(0.0f)) << "full";
    EXPECT_FALSE(again.CanSample());
    EXPECT_EQ(again.GetNextSample(), Vec2(0.0f));
    // A rectangle without height is refused at construction.
    EXPECT_ANY_THROW(PoissonDiscSampler(10.0f, 0.0f, 1.0f, same));
}

TEST_F(LevelTools, ExportsATerrainsTreesAsNamedChildrenAndClearsThem) {
    const Ref<Terrain> terrain = Spawn<Terrain>(R"(
        position: [100, 5, -50]
        Terrain:
          Size: [200, 50, 400]
          TreeInstances: [{Position: [0, 0, 0]}, {Position: [0.5, 0.2, 0.25], Rotation: 1.5707964}, {Position: [1, 1, 1]}])");
    const Ref<TreeTransformsExporter> exporter =
        Spawn<TreeTransformsExporter>("TreeTransformsExporter: {TreePrefix: '  Pine \t'}");
    exporter->Terrain = terrain;
    // The blanks and the tab are gone before Export() runs, so the names below have a single space
    // before their number.
    EXPECT_EQ(exporter->TreePrefix, "Pine");
    exporter->Export();
    ASSERT_EQ(exporter->Owner().ChildCount(), 3);
    const SceneObject& middle = exporter->Owner().Child(1);
    EXPECT_EQ(exporter->Owner().Child(0).Name(), "Pine 0");
    EXPECT_EQ(middle.Name(), "Pine 1");
    EXPECT_EQ(exporter->Owner().Child(2).Name(), "Pine 2");
    // An instance's position is a fraction of the terrain's size: 100 + 0.5 * 200 = 200, 5 + 0.2 *
    // 50 = 15 and -50 + 0.25 * 400 = 50.
    EXPECT_NEAR(Math::Distance(middle.GetTransform().Position(), Vec3(200, 15, 50)), 0.0f, 1e-3f);
    // The instance's rotation is in radians, 1.5707964 being half of pi, and turns forward to the
    // right.
    EXPECT_NEAR(Math::Distance(middle.GetTransform().Forward(), Math::Right), 0.0f, 1e-5f) << "a quarter turn";
    EXPECT_NEAR(Math::Distance(exporter->Owner().Child(2).GetTransform().Position(), Vec3(300, 55, 350)), 0, 1e-3f);
    exporter->ClearTrees();
    // The children are gone as soon as ClearTrees() returns, with no frame run in between.
    EXPECT_EQ(exporter->Owner().ChildCount(), 0);
}

TEST(LightProbeGridPlacer, FlattensGridsXThenYThenZ) {
    // Three different lengths, and values that spell out their indices, so that a swapped axis
    // shows up.
    Grid3D<int> grid(2, std::vector<std::vector<int>>(3, std::vector<int>(4)));
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 4; ++z)
                grid[x][y][z] = 100 * x + 10 * y + z;
    std::optional<std::vector<int>> flat;
    std::array<int, 3> size{};
    LightProbeGridPlacer::BeforeSerialize3dArray(std::optional(grid), flat, size);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->size(), 24u);
    // The index is (x * 3 + y) * 4 + z: cell (1, 2, 3) lands at (3 + 2) * 4 + 3 = 23 and holds
    // 123, and cell (0, 1, 1) lands at 5 and holds 11.
    EXPECT_EQ(flat->at(23), 123);
    EXPECT_EQ(flat->at(5), 11);
    EXPECT_EQ(size, (std::array{2, 3, 4}));
    std::optional<Grid3D<int>> back;
    LightProbeGridPlacer::AfterSerialize3dArray(flat, back, size);
    EXPECT_EQ(back, grid);

    // Both outputs still hold the earlier result here, so an absent grid has to clear the list and
    // the sizes, not just leave them alone.
    LightProbeGridPlacer::BeforeSerialize3dArray(std::optional<Grid3D<int>>(), flat, size);
    EXPECT_FALSE(flat);
    EXPECT_EQ(size, (std::array{0, 0, 0}));
    // An absent list gives an absent grid, whatever the sizes say.
    LightProbeGridPlacer::AfterSerialize3dArray(flat, back, {2, 3, 4});
    EXPECT_FALSE(back);
    // Five values cannot fill 2 * 3 * 4 = 24 cells, so the mismatch throws.
    EXPECT_ANY_THROW(LightProbeGridPlacer::AfterSerialize3dArray(std::optional(std::vector<int>(5)), back, {2, 3, 4}));
}

TEST_F(LevelTools, GizmosDrawNormalsAWorldLengthLongAndTheRenderersBounds) {
    DebugDraw::SetEnabled(true);
    // The scale is uneven on purpose of the check: a normal drawn in the object's own space would
    // be stretched, yet the lines must measure 3 in the world.
    const Ref<MeshRenderer> renderer = Spawn<MeshRenderer>("scale: [2, 4, 2]\nMeshRenderer: {}");
    MeshData quad = MeshData::Quad();
    renderer->Mesh = MakeAsset<Mesh>(quad);
    const Ref<NormalVisualizerWithGizmo> normals =
        renderer->Owner().AddComponent<NormalVisualizerWithGizmo>([](auto& gizmo) { gizmo.normalLength = 3.0f; });
    // The scene's own list, to which drawing adds lines, so it is cleared before each gizmo is
    // counted.
    std::vector<RenderScene::DebugLine>& lines = Graphics::Get().Scene().DebugLines;
    lines.clear();
    normals->DrawGizmos();
    ASSERT_EQ(lines.size(), quad.Vertices.size());
    for (const RenderScene::DebugLine& line : lines)
        EXPECT_NEAR(Math::Distance(line.From, line.To), 3.0f, 1e-4f);
    EXPECT_EQ(Gizmos::matrix, Mat4(1.0f)) << "the space is put back";

    lines.clear();
    normals->drawType = NormalVisualizerWithGizmo::Type::Surface;
    normals->DrawGizmos();
    // One line per triangle in this mode, where the mode before drew one per vertex.
    EXPECT_EQ(lines.size(), quad.Indices.size() / 3);

    const Ref<RendererBoundsDrawer> bounds = renderer->Owner().AddComponent<RendererBoundsDrawer>();
    bounds->Renderer = renderer;
    lines.clear();
    bounds->DrawGizmosSelected();
    // A box has twelve edges.
    EXPECT_EQ(lines.size(), 12u);
    EXPECT_EQ(bounds->Bounds.Size(), renderer->WorldBounds().Size());
    // The switch is static and would otherwise stay on for later tests in the same process.
    DebugDraw::SetEnabled(false);
}

/// Light probes and trees over a circuit as the bake made it.
class LevelToolsOnACircuit : public RuntimeTest {
protected:
    LevelToolsOnACircuit() {
        place = Spawn("base: tracks/aldmere/place");
        RunFrames();
        track = Assets().Load<Spline>("tracks/aldmere/median.spline");
    }

    /// Of the rideable surfaces.
    Bounds Area() const {
        // The road has to exist; the other surfaces are added only where the circuit has them.
        Bounds area = place->FindChild("Colliders/Road")->GetComponent<MeshCollider>()->WorldBounds();
        for (const char* ground : {"Kerb", "Grass", "Gravel"})
            if (const Ref<SceneObject> object = place->FindChild(fmt::format("Colliders/{}", ground)))
                area.Encapsulate(object->GetComponent<MeshCollider>()->WorldBounds());
        area.Expand(20.0f);
        return area;
    }

    // The ray starts 100 above the point and is 400 long, so it covers heights from 100 above to
    // 300 below and returns the first surface met on the way down. The result is empty when no
    // TrackRaycast collider lies there.
    static std::optional<float> GroundBelow(Vec3 point) {
        const std::optional<RayHit> hit =
            Physics::Raycast(Ray(point + Vec3(0, 100, 0), Math::Down), 400.0f, Layers::Mask("TrackRaycast"));
        return hit ? std::optional(hit->Point.y) : std::nullopt;
    }

    Ref<SceneObject> place;
    Asset<Spline> track;
};

TEST_F(LevelToolsOnACircuit, PlacesLightProbesOverTheGroundBetweenTheWalls) {
    // Cells are 25 wide and 4 high, and the 2 in MaxCellCount goes with the two layers of points
    // checked below.
    const Ref<LightProbeGridPlacer> placer = Spawn<LightProbeGridPlacer>(R"(
        LightProbeGroup: {}
        LightProbeGridPlacer: {LightProbeGroup: ., CellSize: [25, 4, 25], GroundLayerMask: [TrackRaycast],
                               WallLayerMask: [TrackCollisionLayer], GroundDistance: 1.5, MaxCellCount: [0, 2, 0]})");
    placer->RenderersBounds = Area();
    placer->Data = MakeAsset<LightProbesGridData>();
    placer->PlaceProbes();

    const std::vector<Vec3>& probes = placer->LightProbeGroup->ProbePositions;
    // A track of 4000, for example, needs more than 160 probes.
    EXPECT_GT(probes.size(), track->Length() / 25.0f) << "two layers along the track, and more in its corners";
    EXPECT_FALSE(placer->IsBetweenWalls(placer->RenderersBounds.Max() + Vec3(50.0f))) << "beyond the circuit";
    for (const Vec3& probe : probes) {
        const std::optional<float> ground = GroundBelow(probe - Vec3(0.0f, 1.0f, 0.0f));
        ASSERT_TRUE(ground);
        const float above = probe.y - *ground;
        // The first layer lies GroundDistance above the ground, and the second one cell height of
        // 4 higher: 1.5 + 4 = 5.5.
        EXPECT_TRUE(std::abs(above - 1.5f) < 0.05f || std::abs(above - 5.5f) < 0.05f) << above;
        EXPECT_TRUE(placer->IsBetweenWalls(probe));
    }
    const LightProbesGridData& data = *placer->Data;
    EXPECT_EQ(data.PointsSize[1], 2);
    EXPECT_EQ(data.Points.size(), static_cast<size_t>(data.PointsSize[0] * data.PointsSize[1] * data.PointsSize[2]));
    // The data keeps a point for each place in the grid, usable or not; those marked valid must
    // match the probes placed in number.
    EXPECT_EQ(std::ranges::count_if(data.Points, &LightProbesGridData::ProbePoint::Valid), std::ssize(probes));
    // Cells lie between neighbouring points, so each axis has one fewer: 10 x 2 x 8 points make 9
    // x 1 x 7 = 63 cells.
    EXPECT_EQ(data.Cells.size(),
              static_cast<size_t>((data.PointsSize[0] - 1) * (data.PointsSize[1] - 1) * (data.PointsSize[2] - 1)));

    // The counter is shared by the whole process, so the test compares it with its earlier value
    // and not with a fixed number.
    const int before = LightProbes::TetrahedralizeRequests();
    Spawn("LightProbesTetrahedralizer: {}");
    RunFrames();
    EXPECT_EQ(LightProbes::TetrahedralizeRequests(), before + 1);
}

TEST_F(LevelToolsOnACircuit, ScattersTreesOverTheGroundAndDressesEachOnce) {
    const Bounds area = Area();
    RandomGenerator random(3);
    PoissonDiscSampler sampler(area.Size().x, area.Size().z, 30.0f, random);
    const Ref<Terrain> terrain = Spawn<Terrain>("Terrain: {}");
    // The terrain covers exactly the sampled area, so dividing by its size below and exporting
    // again give back the world position. With a minimum x of -200 and a width of 800, a sample at
    // 300 lies at 100, is stored as 0.375 and returns as -200 + 0.375 * 800 = 100.
    terrain->GetTransform().SetPosition(area.Min());
    terrain->Size = area.Size();
    for (const Vec2& sample : sampler.Samples()) {
        // The sampler works from a corner at zero, so the area's minimum is added; its second axis
        // is the world's z.
        const Vec3 at(area.Min().x + sample.x, 0.0f, area.Min().z + sample.y);
        // Points with no ground beneath them get no tree.
        if (const std::optional<float> ground = GroundBelow(Vec3(at.x, area.Max().y, at.z)))
            terrain->TreeInstances.push_back({(Vec3(at.x, *ground, at.z) - area.Min()) / area.Size(), 0.3f});
    }
    ASSERT_GT(terrain->TreeInstances.size(), 20u);

    const Ref<TreeTransformsExporter> exporter =
        Spawn<TreeTransformsExporter>("TreeTransformsExporter: {TreePrefix: Oak}");
    exporter->Terrain = terrain;
    exporter->Export();
    // The exporter makes one child for each instance, which the loops below rely on to reach every
    // tree.
    ASSERT_EQ(exporter->Owner().ChildCount(), std::ssize(terrain->TreeInstances));
    for (SceneObject& tree : exporter->Owner().Children()) {
        const Vec3 at = tree.GetTransform().Position();
        const std::optional<float> ground = GroundBelow(at + Vec3(0.0f, 1.0f, 0.0f));
        ASSERT_TRUE(ground) << tree.Name();
        EXPECT_NEAR(at.y, *ground, 0.05f);
        const Vec3 turn = Math::EulerAngles(tree.GetTransform().Rotation());
        // The dressed tree is spawned at the exported tree's place and turn before it is put under
        // it, as its colour depends on both.
        const Ref<SceneObject> dressed =
            Spawn(fmt::format("{}, EnableHueVariation: true, HueVariationColor: [0.3, 0.6, 0.3], HueValueOffset: 0.3, "
                              "HueSaturationOffset: 0.2}}\n    position: [{}, {}, {}]\n    rotation: [0, {}, 0]",
                              Tree, at.x, at.y, at.z, turn.y));
        dressed->SetParent(tree, true);
    }
    // The colouring components do their work and remove themselves during these frames; the loop
    // below checks both.
    RunFrames();
    // Equal colours fold into one entry. All instances have the same rotation of 0.3, so the
    // differences come from their places.
    std::set<uint32_t> shades;
    for (SceneObject& tree : exporter->Owner().Children()) {
        EXPECT_FALSE(tree.GetComponentInChildren<InstancedTreePerRendererProperties>(true));
        shades.insert(tree.GetComponentInChildren<MeshRenderer>()->Values.GetColor("_Color").Packed());
    }
    // For 40 trees, at least 21 different shades are needed.
    EXPECT_GT(shades.size(), exporter->Owner().ChildCount() / 2u) << "neighbours differ";
}

} // namespace
} // namespace Orvo::Velmora

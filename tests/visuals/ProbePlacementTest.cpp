/*
 * Places reflection probes along a track and on its ground, merges them, and checks the list of
 * probes, their places and the logged messages. Generating fills the placer's list and replaces
 * what was there; optimizing then looks from the spline to the walls and merges runs of probes
 * across the track. Taking messages counts those that contain the text and removes them, so a
 * later count starts anew. One fixture builds a straight whose numbers can be worked out by hand,
 * the other loads a circuit and checks ranges instead.
 */
#include "platform/graphics/pipeline/RenderScene.h"
#include "support/RuntimeTest.h"
#include "visuals/tools/ReflectionProbesPlacer.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

Ref<MeshCollider> Collider(std::string name, MeshData mesh) {
    return SceneObject::Create(std::move(name))->AddComponent<MeshCollider>([&](MeshCollider& collider) {
        collider.Mesh = MakeAsset<Mesh>(std::move(mesh));
    });
}

/// A wall 20 m either side of a straight run along z, a spline down its middle, and a row of probes across it.
class ProbesOnAStraight : public RuntimeTest {
protected:
    ProbesOnAStraight() {
        // The walls stand at x = -10 and x = 10 and reach 50 m past both ends of the spline, so a
        // level ray across the track meets one on either side from each point.
        MeshData walls;
        for (const float x : {-10.0f, 10.0f})
            walls.AddQuad({{x, -5, -50}}, {{x, 10, -50}}, {{x, 10, 150}}, {{x, -5, 150}});
        placer = SceneObject::Create("Probes")->AddComponent<ReflectionProbesPlacer>();
        placer->Walls = Collider("Walls", std::move(walls));
        const Asset<Spline> line = MakeAsset<Spline>();
        // Eleven points, 10 m apart, with indices 0 to 10.
        for (int z = 0; z <= 100; z += 10)
            line->AddPoint(Vec3(0.0f, 0.0f, static_cast<float>(z)));
        line->BuildInfos();
        placer->Spline = line;
        RunFrames();
    }

    // Named by its place in the list, from P0. As a child of the placer's object it is counted by
    // the checks on ChildCount.
    Ref<ReflectionProbe> Probe(Vec3 position) {
        const Ref<SceneObject> object = SceneObject::Create(fmt::format("P{}", placer->Probes.size()), placer->Owner());
        object->GetTransform().SetPosition(position);
        return placer->Probes.emplace_back(
            object->AddComponent<ReflectionProbe>([&](ReflectionProbe& probe) { probe.Size = placer->ProbeBounds; }));
    }

    Ref<ReflectionProbesPlacer> placer;
};

TEST_F(ProbesOnAStraight, MergesARunAcrossTheTrackIntoAProbeStretchedAlongTheWalkEvenAlongANegativeAxis) {
    // The walk from the wall on the right runs back along -x, where the size's formula alone would give -10.
    for (const float x : {9.0f, 4.0f, -1.0f, -6.0f})
        Probe({x, 1.0f, 30.0f});
    // Held here because the start probe leaves the list while its object lives on.
    const Ref<ReflectionProbe> start = placer->Probes.front();
    placer->Optimize();
    EXPECT_EQ(TakeErrors("cannot find closest probe"), 9) << "every other point has no probe at its wall";

    ASSERT_EQ(placer->Probes.size(), 1u);
    const ReflectionProbe& merged = *placer->Probes.front();
    // P0 starts the run and is not among the merged names, nor in the mean: (4 - 1 - 6) / 3 = -1.
    // From x = 9 to x = -6 is -15, and adding the probe's own 5 would give -10; taking the length
    // instead gives 15 + 5 = 20.
    EXPECT_EQ(merged.ObjectName(), "MergedReflectionProbe  (P3) (P2) (P1)");
    EXPECT_EQ(merged.Size, Vec3(20.0f, 5.0f, 5.0f));
    EXPECT_EQ(merged.GetTransform().Position(), Vec3(-1.0f, 1.0f, 30.0f)) << "the mean of the probes met";
    RunFrames();
    EXPECT_TRUE(start) << "the start probe leaves the list and stays in the scene";
    // The start probe and the merged one; the frame before lets the other three go.
    EXPECT_EQ(placer->Owner().ChildCount(), 2);
}

TEST_F(ProbesOnAStraight, StopsWithoutRemovingWhenAWallIsMissing) {
    // The walls are 10 m from the spline, so rays of 5 m fall short. The first miss ends the whole
    // run, hence one error and an untouched list.
    placer->MaxSplineWallRaycastDistance = 5.0f;
    Probe({9.0f, 1.0f, 10.0f});
    placer->Optimize();
    EXPECT_EQ(TakeErrors("No Wall intersection. Aborting"), 1);
    EXPECT_EQ(placer->Probes.size(), 1u);
}

TEST_F(ProbesOnAStraight, MeasuresTheWidthBetweenTheWalls) {
    placer->WalkWallsFromSpline();
    EXPECT_EQ(TakeInfos("Found max TrackWidth = 20"), 1);
    EXPECT_EQ(TakeInfos("Step 10, left dir"), 1);
    EXPECT_EQ(TakeInfos("Step 11,"), 0) << "the walk ends before it wraps";
    // Drops the remaining step messages of the first walk, before the second one logs its own.
    TakeInfos("Step");
    // The walls now span z = 20 to 220, so the first point, at z = 0, has none beside it. The walk
    // stops there and reports no width.
    placer->Walls->Owner().GetTransform().SetPosition({0.0f, 0.0f, 70.0f});
    RunFrames();
    placer->WalkWallsFromSpline();
    EXPECT_EQ(TakeErrors("No intersection!!"), 1);
    EXPECT_EQ(TakeInfos("Found max"), 0);
    TakeInfos("Step");
}

TEST_F(ProbesOnAStraight, SpacesProbesAlongTheSplineTwiceOnPointOneWhenTheSpacingIsShort) {
    // Each side is raised to at least 1, so 0.2 and -1 both become 1 while 3 stays.
    placer->SetProbeBounds({0.2f, 3.0f, -1.0f});
    EXPECT_EQ(placer->ProbeBounds, Vec3(1.0f, 3.0f, 1.0f));
    placer->Resolution = ReflectionProbesPlacer::ReflectionResolution::High;
    placer->HDR = true;
    // Despite its name this collects the places along z, in the order of the list.
    const auto heights = [&] {
        std::vector<float> z;
        for (const Ref<ReflectionProbe>& probe : placer->Probes)
            z.push_back(probe->GetTransform().Position().z);
        return z;
    };
    placer->ProbeDistanceOnSpline = 1.0f;
    placer->GenerateFromSpline();
    EXPECT_EQ(heights(), (std::vector<float>{10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(placer->Probes.back()->ObjectName(), "ReflectionProbe10");
    // A probe is centred half its height above the spline: 3 / 2 = 1.5.
    EXPECT_EQ(placer->Probes.back()->GetTransform().Position().y, 1.5f);
    EXPECT_EQ(placer->Probes.back()->Resolution, 256);
    EXPECT_TRUE(placer->Probes.back()->Hdr);

    // After the first probe, distance adds up in steps of 10 m until it reaches 25, which takes
    // three points: 30, 60, 90.
    placer->ProbeDistanceOnSpline = 25.0f;
    placer->GenerateFromSpline();
    RunFrames();
    // The last point's distance is to point 0, round the loop; the advance after it runs out.
    EXPECT_EQ(heights(), (std::vector<float>{10, 30, 60, 90, 100}));
    EXPECT_EQ(placer->Owner().ChildCount(), 5) << "the earlier probes were cleared";
}

// The height is ignored, so a vector straight up ties in all directions, as zero does, and gives
// left. On a diagonal, left and right win over forward and back.
TEST(ReflectionProbesPlacer, FindsTheNearestLevelDirectionLeftFirstOnTies) {
    const std::vector<std::pair<Vec3, Vec3>> cases = {
        {{-3, 0, 1}, Math::Left}, {{3, 0, 1}, Math::Right},  {{0.1f, 0, 1}, Math::Forward}, {{0, 0, -2}, Math::Back},
        {{1, 0, 1}, Math::Right}, {{-1, 0, -1}, Math::Left}, {{0, 5, 0}, Math::Left},       {{0, 0, 0}, Math::Left},
    };
    for (const auto& [vector, direction] : cases)
        EXPECT_EQ(ReflectionProbesPlacer::FindBestAADirection(vector), direction) << vector.x << " " << vector.z;
}

// The box grows from the origin and not from the first point, so its lower corner is 0 although no
// point lies below 2.
TEST(ReflectionProbesPlacer, BoundsOfASplineHoldTheOrigin) {
    Spline line;
    line.AddPoint({10, 2, 10});
    line.AddPoint({20, 4, 30});
    const Bounds bounds = ReflectionProbesPlacer::GetSplineBounds(line);
    EXPECT_EQ(bounds.Min(), Vec3(0.0f));
    EXPECT_EQ(bounds.Max(), Vec3(20, 4, 30));
}

/// The tools over a circuit as the bake made it.
class ProbesOnACircuit : public RuntimeTest {
protected:
    ProbesOnACircuit() {
        place = Spawn("base: tracks/aldmere/place");
        placer = SceneObject::Create("Probes")->AddComponent<ReflectionProbesPlacer>();
        placer->Walls = place->FindChild("Colliders/Wall")->GetComponent<MeshCollider>();
        // A ground that the circuit does not have is left out; the wall and the spline are
        // required.
        for (const char* ground : {"Road", "Kerb", "Grass", "Gravel"})
            if (const Ref<SceneObject> object = place->FindChild(fmt::format("Colliders/{}", ground)))
                placer->GroundColliders.push_back(object->GetComponent<MeshCollider>());
        placer->Spline = Assets().Load<Spline>("tracks/aldmere/main.spline");
        RunFrames();
    }

    Ref<SceneObject> place;
    Ref<ReflectionProbesPlacer> placer;
};

TEST_F(ProbesOnACircuit, PlacesAGridOnTheGroundAndRowsAlongTheLineThenMergesThem) {
    placer->SetProbeBounds({40.0f, 10.0f, 40.0f});
    placer->Generate();
    const Vec3 size = placer->GridBounds.Size();
    // A side of 100 m with probes of 40 m gives 2 + 1 = 3 columns. The product is what the grid
    // would hold if there were ground everywhere.
    const int columns = (Math::FloorToInt(size.x / 40.0f) + 1) * (Math::FloorToInt(size.z / 40.0f) + 1);
    EXPECT_EQ(TakeInfos("grid size = "), 1);
    EXPECT_GT(placer->Probes.size(), 40u) << "the circuit's surfaces cover many columns";
    EXPECT_LT(placer->Probes.size(), static_cast<size_t>(columns)) << "and not the whole box";
    for (const Ref<ReflectionProbe>& probe : placer->Probes) {
        const Vec3 center = probe->GetTransform().Position();
        // Surfaces can lie over each other, so the highest hit counts. The ray starts 50 m above
        // the probe and reaches 150 m below it; a probe with no ground in that range is not
        // checked.
        std::optional<float> below;
        for (const Ref<MeshCollider>& ground : placer->GroundColliders)
            if (const auto hit = Physics::Raycast(*ground, Ray(center + Vec3(0, 50, 0), Math::Down), 200.0f))
                below = std::max(below.value_or(-1e9f), hit->Point.y);
        if (below)
            EXPECT_NEAR(center.y - *below, 5.0f, 6.0f) << "half a probe over the ground, give or take its slope";
    }

    placer->SetProbeBounds({60.0f, 8.0f, 60.0f});
    placer->ProbeDistanceOnSpline = 30.0f;
    placer->MaxSplineWallRaycastDistance = 300.0f;
    placer->GenerateFromSpline();
    const size_t alongLine = placer->Probes.size();
    EXPECT_NEAR(static_cast<float>(alongLine), placer->Spline->Length() / 30.0f, 3.0f);
    const std::vector<Vec3> points = placer->Spline->GetPositions();
    for (size_t i = 0; i < alongLine; ++i) {
        // Half the height of 8 is taken off again, which must give a point of the spline itself,
        // as probes are placed on points and not between them.
        const Vec3 at = placer->Probes[i]->GetTransform().Position() - Vec3(0.0f, 4.0f, 0.0f);
        EXPECT_TRUE(std::ranges::any_of(points, [&](Vec3 point) { return Math::Distance(point, at) < 1e-3f; })) << i;
        EXPECT_EQ(placer->Probes[i]->Size, placer->ProbeBounds);
    }

    placer->Optimize();
    // These two depend on the circuit's shape, so they are taken without a count.
    TakeErrors("cannot find closest probe");
    TakeErrors("Probe already marked for removal");
    EXPECT_EQ(TakeErrors("No Wall intersection"), 0) << "walls stand on both sides all the way round";
    int mergedProbes = 0;
    for (const Ref<ReflectionProbe>& probe : placer->Probes) {
        // A probe that was merged away must have left the list too, or an empty reference would be
        // found here.
        ASSERT_TRUE(probe);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(probe->Size, placer->ProbeBounds))) << probe->ObjectName();
        mergedProbes += probe->ObjectName().starts_with("MergedReflectionProbe");
    }
    EXPECT_GT(mergedProbes, 0);
    EXPECT_LT(placer->Probes.size(), alongLine) << "runs of probes became one";
    placer->Clear();
    RunFrames();
    EXPECT_TRUE(placer->Probes.empty());
}

} // namespace
} // namespace Orvo::Velmora

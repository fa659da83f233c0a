/*
 * Asks the physics world questions about rays, boxes and spheres, and compares the answers with
 * geometry or with a simpler query. Objects are spawned, moved or destroyed between queries,
 * mostly without a step, so each query has to see the world as it stands at that moment. RayBatch
 * and ClearanceWatch keep state from one call to the next; their tests reuse one instance along a
 * path and hold it to the results of fresh, single queries.
 */
#include "platform/physics/ClearanceWatch.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RayBatch.h"

namespace Platform {
namespace {

using CastTest = PhysicsTest;

TEST_F(CastTest, ARayHitsEachKindOfColliderWithoutAStep) {
    // Top is the height at which a ray down the y axis must hit. For the scaled box it is (1 + 1)
    // * 2 = 4: centre plus half the size, both stretched by the scale. The turned box stands its 4
    // m side upright and so reaches 2.
    const struct {
        const char* Yaml;
        float Top;
    } cases[] = {
        {"{BoxCollider: {Center: [0, 1, 0], Size: [1, 2, 1]}, scale: [1, 2, 1]}", 4.0f},
        {"{SphereCollider: {Radius: 2}}", 2.0f},
        {"{CapsuleCollider: {Axis: [1, 0, 0], Radius: 0.5, Height: 6}}", 0.5f},
        {"{MeshCollider: {Points: [[-1, 3, -1], [1, 3, -1], [0, 3, 2], [0, 0, 0]]}}", 3.0f},
        {"{BoxCollider: {Size: [4, 1, 1]}, rotation: [0, 0, 90], RigidBody: {}}", 2.0f},
    };
    for (const auto& [yaml, top] : cases) {
        SCOPED_TRACE(yaml);
        const Ref<Collider> collider = Spawn<Collider>(yaml);
        const auto hit = Physics::Raycast({{0, 10, 0}, Math::Down});
        ASSERT_TRUE(hit);
        EXPECT_THAT(hit->Point, IsNear(Vec3(0, top, 0), 0.01f));
        EXPECT_THAT(hit->Normal, IsNear(Math::Up, 0.01f));
        EXPECT_NEAR(hit->Distance, 10.0f - top, 0.01f);
        EXPECT_TRUE(hit->Collider == collider);
        // A collider without a RigidBody must report an empty body, and the comparison covers that
        // case as well.
        EXPECT_TRUE(hit->Body == collider->GetComponent<RigidBody>());
        EXPECT_NEAR(collider->WorldBounds().Max().y, top, 0.01f);
        // This ray ends 0.1 m above the surface, so the length limit has to be respected.
        EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, Math::Down}, 9.9f - top));
        EXPECT_FALSE(Physics::Raycast({{0, top - 0.2f, 0}, Math::Down})) << "from inside";
        // The cases share one spot, so each collider must be gone before the next is spawned.
        collider->Owner().DestroyNow();
    }
}

TEST_F(CastTest, RaysFollowLayersAndMovesAndIgnoreTriggers) {
    const Ref<MeshCollider> ground = AddGround();
    const Ref<SceneObject> roof = Spawn("{BoxCollider: {}, position: [0, 3, 0], layer: Vehicle}");
    Spawn("{BoxCollider: {IsTrigger: true}, position: [0, 6, 0]}");
    const Ray down({0, 10, 0}, Math::Down);

    // The roof's top is at 3.5, hence 6.5. The trigger above it would give 3.5 if it counted.
    EXPECT_FLOAT_EQ(Physics::Raycast(down)->Distance, 6.5f);
    EXPECT_FLOAT_EQ(Physics::Raycast(down, 100, Layers::Mask("Default"))->Distance, 10.0f);
    EXPECT_FLOAT_EQ(Physics::Raycast(*ground, down)->Distance, 10.0f);
    // Seen from below, the ground's normal points down: a mesh is hit from both sides, with the
    // normal facing the ray.
    EXPECT_THAT(Physics::Raycast({{0, -1, 0}, Math::Up})->Normal, IsNear(Math::Down));

    roof->SetLayer(Layers::Find("Ghost"));
    EXPECT_FALSE(Physics::Raycast(down, 100, Layers::Mask("Vehicle")));
    roof->SetActive(false);
    ground->GetTransform().SetPosition({0, -5, 0});
    // With the roof inactive and the ground lowered to -5, the distance is 15. No step runs
    // between these changes and the query.
    EXPECT_FLOAT_EQ(Physics::Raycast(down)->Distance, 15.0f);
}

TEST_F(CastTest, ABatchAgreesWithSingleRaysAsItTravelsAndAsTheWorldChanges) {
    AddGround(40, 1.0f)->GetTransform().SetEulerAngles({5, 20, 0});
    Spawn("{BoxCollider: {Size: [3, 2, 3]}, position: [0, 0, 4], RigidBody: {}}");
    Ref<SceneObject> block = Spawn("{BoxCollider: {Size: [3, 4, 3]}, position: [0, 0, -8]}");

    // One batch serves the whole journey, so whatever it keeps from one position must not spoil
    // the answer at the next.
    RayBatch batch;
    for (float z = -25.0f; z < 25.0f; z += 0.25f) {
        // Steps of 0.25 are exact in binary, so z equals -8 exactly once. By then the rays have
        // been hitting the block since z = -9.5, and the batch has to forget it.
        if (z == -8.0f)
            block->DestroyNow();
        const RayQuery rays[] = {{{0, 3, z}, Math::Down, 6}, {{0.2f, 3, z}, {0, -0.8f, 0.6f}, 4}};
        std::optional<RayHit> results[2];
        batch.Cast(rays, LayerMask::All(), results);
        for (int i = 0; i < 2; ++i) {
            const auto single = Physics::Raycast({rays[i].Origin, rays[i].Direction}, rays[i].Length);
            ASSERT_EQ(results[i].has_value(), single.has_value()) << z;
            if (single) {
                ASSERT_NEAR(results[i]->Distance, single->Distance, 1e-4f) << z;
                ASSERT_TRUE(results[i]->Collider == single->Collider) << z;
            }
        }
    }
}

// Parallel rays, as a wheel casts them, go through each face four at a time; each must still get to the bit the hit
// that it gets cast one by one beside a ray of another direction, whatever the count: one group, a part group, two
// groups and one past the most that are grouped.
TEST_F(CastTest, ParallelRaysInAnyNumberGetEachTheHitOfOneCastAlone) {
    AddGround(40, 1.0f)->GetTransform().SetEulerAngles({5, 20, 0});
    Spawn("{BoxCollider: {Size: [3, 2, 3]}, position: [0, 0, 4]}");
    const Vec3 down = Math::Normalized(Vec3(0.1f, -1.0f, 0.05f));

    // The counts include 3 and 6, which leave a group partly filled, and 9, which exceeds the
    // largest grouped number by one.
    for (const size_t count : {1, 3, 4, 6, 8, 9}) {
        RayBatch batch, alone;
        for (float z = -10.0f; z < 10.0f; z += 0.37f) {
            std::vector<RayQuery> rays;
            // The origins form rows of three: i = 4 lies at x = 0.13 and one row, 0.21, further
            // along z.
            for (size_t i = 0; i < count; ++i)
                rays.push_back(
                    {{0.13f * static_cast<float>(i % 3), 2.5f, z + 0.21f * static_cast<float>(i / 3)}, down, 3.0f});
            std::vector<std::optional<RayHit>> results(count);
            batch.Cast(rays, LayerMask::All(), results);
            for (size_t i = 0; i < count; ++i) {
                // The upward ray is there only to make the directions differ, which keeps the pair
                // from being grouped. Its own result is not read.
                const RayQuery pair[] = {rays[i], {rays[i].Origin, Math::Up, 1.0f}};
                std::optional<RayHit> single[2];
                alone.Cast(pair, LayerMask::All(), single);
                ASSERT_EQ(results[i].has_value(), single[0].has_value()) << count << " " << z;
                if (single[0]) {
                    // Equality is exact on purpose: a tolerance would hide a difference between
                    // the grouped and the single arithmetic.
                    ASSERT_EQ(results[i]->Distance, single[0]->Distance) << count << " " << z;
                    ASSERT_EQ(results[i]->Point, single[0]->Point) << count << " " << z;
                    ASSERT_EQ(results[i]->Normal, single[0]->Normal) << count << " " << z;
                    ASSERT_TRUE(results[i]->Collider == single[0]->Collider) << count << " " << z;
                }
            }
        }
    }
}

TEST_F(CastTest, ABoxCastHitsUnderItsCentreAndCatchesWhatARayMisses) {
    const Ref<MeshCollider> ground = AddGround();
    const Ref<Collider> post = Spawn<Collider>("{SphereCollider: {}, position: [2.8, 2, 0.4]}");
    const Ray path({1.3f, 10, 0.4f}, Math::Down);
    // These are half sizes: the box reaches 0.6 below its centre and so meets the ground after 10
    // - 0.6 = 9.4 m.
    const Vec3 extents(0.3f, 0.6f, 1.6f);

    std::array<RayHit, 4> hits;
    ASSERT_EQ(Physics::BoxCast(path, extents, Math::Identity, 200, LayerMask::All(), hits), 1);
    // The whole underside lands at once, and the point reported is the one below the centre, not a
    // corner.
    EXPECT_THAT(hits[0].Point, IsNear(Vec3(1.3f, 0, 0.4f)));
    EXPECT_NEAR(hits[0].Distance, 9.4f, 0.01f);

    // The quarter turn points the long side along x, reaching 1.3 + 1.6 = 2.9, far enough to catch
    // the post at 2.8. It is higher than the ground, so it comes first.
    ASSERT_EQ(Physics::BoxCast(path, extents, Math::Euler(0, 90, 0), 200, LayerMask::All(), hits), 2);
    EXPECT_TRUE(hits[0].Collider == post && hits[1].Collider == ground);
    // With room for one hit the count stops at 1, and the hit that is kept is the nearest.
    ASSERT_EQ(Physics::BoxCast(path, extents, Math::Euler(0, 90, 0), 200, LayerMask::All(), std::span(hits).first(1)),
              1);
    EXPECT_TRUE(hits[0].Collider == post);
    EXPECT_EQ(Physics::BoxCast(path, extents, Math::Identity, 9, LayerMask::All(), hits), 0);
}

TEST_F(CastTest, ASphereFindsWhatReachesIntoIt) {
    const Ref<Collider> ground = AddGround();
    const Ref<Collider> near = Spawn<Collider>("{BoxCollider: {}, position: [2.4, 1, 0], RigidBody: {}}");
    Spawn("{BoxCollider: {}, position: [2.2, 1, 2.2]}");

    std::array<Ref<Collider>, 3> found;
    // The near box begins at x = 1.9, inside the radius of 2. The other has its closest edge at
    // (1.7, 1.7), about 2.4 away, and must be left out although it overlaps the cube around the
    // sphere.
    ASSERT_EQ(Physics::OverlapSphere({0, 1, 0}, 2, LayerMask::All(), found), 2);
    EXPECT_TRUE(found[0] == ground && found[1] == near);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 2, LayerMask::All(), std::span(found).first(1)), 1);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 0.9f, LayerMask::All(), found), 0);
}

// Walked past a post in small steps, then with a post put down inside the ball that it had found empty, and with a
// body rolling in: at every step it says what a search of the ball says.
TEST_F(CastTest, AClearanceWatchAnswersAsTheSearchOfItsBallDoes) {
    Spawn("{BoxCollider: {}, position: [6, 1, 0]}");
    ClearanceWatch watch;
    std::array<Ref<Collider>, 1> found;
    const auto expectAsSearched = [&](Vec3 centre) {
        // The search has room for a single result, which is enough to tell whether there is one.
        EXPECT_EQ(watch.AnyWithin(centre, 1.0f, LayerMask::All()),
                  Physics::OverlapSphere(centre, 1.0f, LayerMask::All(), found) > 0)
            << centre.x << ", " << centre.z;
    };
    int near = 0;
    for (float x = 0.0f; x < 12.0f; x += 0.25f) {
        expectAsSearched({x, 1, 0});
        // Counts the hits so that the check after the loop can prove the walk really met the post;
        // two methods that both found nothing would agree as well.
        near += Physics::OverlapSphere({x, 1, 0}, 1.0f, LayerMask::All(), found);
    }
    EXPECT_GT(near, 0);

    // This first question lets the watch find the ball empty. The new box then comes within 0.7 of
    // the same centre, so an answer remembered for an unmoved ball would be wrong.
    expectAsSearched({20, 1, 0});
    Spawn("{BoxCollider: {}, position: [20.5, 1, 1.2]}");
    expectAsSearched({20, 1, 0});
    expectAsSearched({20, 1, 0.25f});

    // Again the ball is empty at first, but now the centre stays put and the body moves: its face
    // starts at 32.5 and has to come 1.5 m closer to touch the ball.
    expectAsSearched({30, 1, 0});
    const Ref<Collider> rolling = Spawn<Collider>("{BoxCollider: {}, position: [33, 1, 0], RigidBody: {}}");
    rolling->GetComponent<RigidBody>()->SetVelocity({-10, 0, 0});
    int met = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        expectAsSearched({30, 1, 0});
        met += Physics::OverlapSphere({30, 1, 0}, 1.0f, LayerMask::All(), found);
    }
    EXPECT_GT(met, 0);
}

TEST_F(CastTest, ABadColliderIsReportedAndLeftOut) {
    AddGround()->IsTrigger = true;
    Spawn("{MeshCollider: {Points: [[0, 0, 0], [1, 0, 0]]}}");
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, Math::Down}));
    // Each collider is reported in its own words: the ground mesh cannot serve as a trigger, and
    // two points do not enclose a volume.
    EXPECT_EQ(TakeErrors("must be convex") + TakeErrors("at least four points"), 2);
}

} // namespace
} // namespace Platform

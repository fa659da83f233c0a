#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/geometry/ConvexShape.h"

#include <fmt/format.h>

namespace Platform {
namespace {

using ShapeTest = PhysicsTest;

/// The inside of a corner as the penalty zones outline it: a slanted wedge, whose box is mostly empty.
std::vector<Vec3> Wedge() {
    std::vector<Vec3> points;
    for (const float y : {-2.0f, 2.0f})
        for (const Vec3& corner : {Vec3(0, 0, 0), Vec3(30, 0, 0), Vec3(0, 0, 30)})
            points.push_back(corner + Vec3(0, y, 0));
    return points;
}

// Whatever a side keeps out, the exact test finds clear too, and whatever holds a probe's middle it finds touching;
// beside the slanted side, within both boxes, the sides rule out what the shape's own box cannot.
TEST(ConvexShapeSides, KeepOutOnlyWhatCannotTouchAndHoldOnlyWhatDoes) {
    const ConvexShape wedge = ConvexShape::Hull(Wedge());
    const ConvexShape box = ConvexShape::Box({4, 1, 0.5f});
    const ConvexShape probe = ConvexShape::Box({0.4f, 0.6f, 1.0f});
    const Quat tilted = Math::Euler({10, 35, 5});
    ASSERT_TRUE(probe.HoldsOrigin());
    int excluded = 0, touched = 0, neither = 0, held = 0;
    for (const auto& [shape, place] :
         {std::pair{&wedge, Pose{{-5, 1, 2}, Math::Euler({0, 20, 0})}}, std::pair{&box, Pose{{0, 0, 0}, tilted}}})
        for (float x = -40.0f; x <= 40.0f; x += 0.7f)
            for (float z = -40.0f; z <= 40.0f; z += 0.7f)
                for (const float y : {-4.0f, 0.3f, 3.9f}) {
                    const Pose at{place.ToWorld(Vec3(x, y, z) * (shape == &box ? 0.15f : 1.0f)), tilted};
                    const PlacedShape probing{probe.Native(), at};
                    const Vec3 motion = x > 0.0f ? Vec3(0.0f, 0.0f, 1.5f) : Math::Zero;
                    const Aabb reach = PlaceBox(probe.LocalBox(), at).Swept(motion);
                    const bool touches = probing.Touches({shape->Native(), place}, motion);
                    const bool kept = shape->Excludes(place, reach);
                    const bool holds = shape->Holds(place, at.Position);
                    ASSERT_FALSE(kept && touches) << x << " " << y << " " << z;
                    ASSERT_FALSE(holds && !touches) << x << " " << y << " " << z;
                    excluded += kept;
                    held += holds;
                    touched += touches;
                    neither += !kept && !touches;
                }
    EXPECT_GT(touched, 500);
    EXPECT_GT(excluded, 10 * neither);
    EXPECT_GT(held, touched / 4);

    const Pose flat{};
    const Aabb besideSlant = Aabb::Around({16, 0, 16}, Vec3(0.5f));
    EXPECT_TRUE(ConvexShape::Hull(Wedge()).Excludes(flat, besideSlant));
    EXPECT_FALSE(ConvexShape::Hull(Wedge()).Excludes(flat, Aabb::Around({14.5f, 0, 14.5f}, Vec3(0.5f))));
    EXPECT_FALSE(ConvexShape::Sphere(1.0f).Excludes(flat, Aabb::Around({0.5f, 0.5f, 0.5f}, Vec3(0.1f))));
    EXPECT_TRUE(ConvexShape::Sphere(1.0f).Excludes(flat, Aabb::Around({2.0f, 0, 0}, Vec3(0.5f))));
    EXPECT_TRUE(ConvexShape::Hull(Wedge()).Holds(flat, {14.0f, 1.9f, 14.0f}));
    EXPECT_FALSE(ConvexShape::Hull(Wedge()).Holds(flat, {14.0f, 2.0f, 14.0f})); // on the top, within the margin
    EXPECT_FALSE(ConvexShape::Hull(Wedge()).HoldsOrigin());                     // a corner of it
    EXPECT_FALSE(ConvexShape::Sphere(1.0f).HoldsOrigin());
}

TEST_F(ShapeTest, ABodyBesideASlantedTriggerHearsNothingAndOneThatCrossesItHearsItAll) {
    std::string points;
    for (const Vec3& point : Wedge())
        points += fmt::format("[{}, {}, {}],", point.x, point.y, point.z);
    const Ref<Witness> witness =
        Spawn(fmt::format("{{MeshCollider: {{Points: [{}], IsTrigger: true}}}}", points))->AddComponent<Witness>();
    const Ref<RigidBody> body = Spawn<RigidBody>(
        "{name: Box, RigidBody: {Mass: 2, UseGravity: false}, BoxCollider: {}, position: [25, 0, 10]}");
    body->SetVelocity({0, 0, 20});
    Step(150); // beside the slanted side, 3.5 m off it, and within the wedge's box for 20 m
    EXPECT_TRUE(witness->Heard.empty());

    body->GetTransform().SetPosition({5, 0, -10});
    body->SetVelocity({0, 0, 20});
    Step(200);
    EXPECT_THAT(witness->Heard, testing::ElementsAre("enter Box", "inside", "exit Box"));
}

} // namespace
} // namespace Platform

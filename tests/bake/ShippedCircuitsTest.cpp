/*
 * Loads each baked circuit as the game does and holds its assets against one another and against
 * the colliders. The fixture sets up the circuit's place, so the rays cast by SurfaceAt and by the
 * tests strike its ground and walls. Splines, database rows, grids, checkpoints and probes are
 * then compared with that ground or with each other. Where a call overwrites a spline's values,
 * the test keeps a clone to compare with.
 */
#include "bake/driver/DataTree.h"
#include "db/AIRecords.h"
#include "db/TrackRecords.h"
#include "platform/graphics/LightProbes.h"
#include "platform/graphics/ReflectionProbe.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "race/providers/checkpoints/Checkpoint.h"
#include "race/session/start/StartingGrid.h"
#include "race/track/Spline.h"
#include "support/RuntimeTest.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Bake {
namespace {

using namespace Velmora;

// A vehicle with nothing behind its getters, enough to stand in the world and touch checkpoints.
class BareVehicle final : public Vehicle {
public:
    Ref<IVehicleInputController> GetVehicleInputController() const override { return nullptr; }
    Ref<VehicleDataProvider> GetVehicleDataProvider() const override { return nullptr; }
    Ref<SplineFollower> GetSplineFollower() const override { return nullptr; }
    Ref<SplineRepositioner> GetSplineRepositioner() const override { return nullptr; }
};

REFLECT(BareVehicle, Vehicle) {}

std::vector<std::string> CircuitIds() {
    std::vector<std::string> ids;
    for (const std::string& file : DataTree({BuildFolder() / "data"}).List("tracks/*.yaml"))
        ids.push_back(std::filesystem::path(file).stem().string());
    return ids;
}

/// What the bake made of each circuit, loaded as the game loads it.
class ShippedCircuitTest : public RuntimeTest, public testing::WithParamInterface<std::string> {
protected:
    ShippedCircuitTest() { Assets().Load<Template>(Address("place"))->Instantiate(); }

    std::string Address(const std::string& name) const { return "tracks/" + GetParam() + "/" + name; }

    /// The name of the ground's physic material.
    static std::string SurfaceAt(Vec3 position) {
        // The ray starts 1 m above the position and runs 3 m, so ground up to 1 m above it or 2 m
        // below is found. An empty name means that nothing was hit.
        const std::optional<RayHit> hit = Physics::Raycast(Ray(position + Math::Up, Math::Down), 3.0f);
        return hit ? hit->Collider->Material->AssetName() : "";
    }
};

// Tests are named by index, so an id may hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(, ShippedCircuitTest, testing::ValuesIn(CircuitIds()),
                         [](auto info) { return std::to_string(info.index); });

TEST_P(ShippedCircuitTest, StoredBordersAreThoseOfTheRoadsCollider) {
    const Asset<Spline> line = Assets().Load<Spline>(Address("ai.spline"));
    // The search writes the borders it finds into the spline it is called on, so it works on a
    // copy and the stored ones remain.
    const Asset<Spline> measured = Clone(line);
    ASSERT_EQ(line->PointsCount(), Assets().Load<Spline>(Address("median.spline"))->PointsCount());
    measured->FindLeftRightInternalExternalTrackBorders([](Vec3 position) { return SurfaceAt(position) == "Road"; });
    for (const SplinePoint& point : line->mPoints) {
        // The probe goes at right angles to the line, which crosses the road at a slant.
        const SplinePoint& probed = measured->PointAt(point.Idx());
        // The ratio lets the error grow with the distance: a stored 6 m may be probed as anything
        // from 4.5 to 7.5 m.
        ASSERT_NEAR(probed.LeftBorderDistance() / point.LeftBorderDistance(), 1.0f, 0.25f) << point.Idx();
        ASSERT_NEAR(probed.RightBorderDistance() / point.RightBorderDistance(), 1.0f, 0.25f) << point.Idx();
        ASSERT_EQ(probed.InternalBorder(), point.InternalBorder());
    }
}

TEST_P(ShippedCircuitTest, TheGroundHasNoHoleFromWallToWall) {
    const Asset<Spline> median = Assets().Load<Spline>(Address("median.spline"));
    std::set<std::string> surfaces;
    SplinePoint point;
    for (float distance = 1.0f; distance < median->Length(); distance += 4.7f) {
        median->GetNextPointByDistanceInterpolated(median->PointAt(0), distance, point);
        for (const float side : {-1.0f, 1.0f}) {
            const Ray across(point.Position() + Math::Up,
                             median->GetLateralPointPosition(point, side) - point.Position());
            const std::optional<RayHit> wall = Physics::Raycast(across, 60.0f, Layers::Mask("TrackCollisionLayer"));
            ASSERT_TRUE(wall) << distance;
            // Steps of 0.37 m end 5 cm short of the wall: with a wall at 10 m, the last is at 9.62
            // m. The point is lowered by the 1 m that SurfaceAt adds again. Insert gives back the
            // name whether it is new or not, so one statement both collects and checks it.
            for (float offset = 0.0f; offset < wall->Distance - 0.05f; offset += 0.37f)
                ASSERT_NE(*surfaces.insert(SurfaceAt(across.PointAt(offset) - Math::Up)).first, "") << distance;
        }
    }
    EXPECT_THAT(surfaces, testing::IsSupersetOf({"Road", "Kerb", "Grass", "Gravel"}));
}

TEST_P(ShippedCircuitTest, TheDatabaseHasItsRowAndASpeedForEveryPoint) {
    const auto row =
        Assets().Load<DBAITrackWeatherVehicleDataTable>("database/tracks#SpeedTable")->GetItem(ObjectId(GetParam()));
    // The row must point to the very track that the track table gives for the same id.
    EXPECT_EQ(row->Track, Assets().Load<DBTrackTable>("database/tracks#Table")->GetItem(ObjectId(GetParam())));
    const Asset<Spline> line = Assets().Load<Spline>(Address("main.spline"));
    // Taken before SetMaxSpeedData overwrites the speeds, or the table would be compared with
    // itself.
    const Asset<Spline> asBaked = Clone(line);
    line->SetMaxSpeedData(row->Samples);
    for (const SplinePoint& point : line->mPoints)
        ASSERT_NEAR(point.Info().maxSpeed, asBaked->PointAt(point.Idx()).Info().maxSpeed, 0.06f) << point.Idx();
}

TEST_P(ShippedCircuitTest, EveryGridSlotIsOnTheRoadBeforeTheLineAndFacesForward) {
    const Asset<Spline> median = Assets().Load<Spline>(Address("median.spline"));
    const auto grids = Assets().Load<Template>(Address("scene"))->GetComponentsInChildren<StartingGrid>(true);
    ASSERT_EQ(grids.size(), 3u);
    for (const Ref<StartingGrid>& grid : grids) {
        EXPECT_EQ(grid->Points.size(), 30u);
        for (const Ref<Transform>& slot : grid->Points) {
            const SplinePoint& point = *median->GetClosestPoint(slot->Position());
            EXPECT_EQ(SurfaceAt(slot->Position()), "Road");
            // The distance is signed, and negative before the line, so the median point nearest to
            // a slot must lie more than 3 m short of it.
            EXPECT_LT(point.GetSignedDistance(median->PointAt(0), *median), -3.0f);
            EXPECT_LT(Math::Angle(slot->Rotation() * Math::Forward, point.Tangent()), 10.0f);
        }
    }
}

TEST_P(ShippedCircuitTest, ALapOfTheRacingLineTouchesTheRingOfCheckpointsInOrder) {
    Assets().Load<Template>(Address("checkpoints"))->Instantiate();
    const Asset<Spline> line = Assets().Load<Spline>(Address("main.spline"));
    const auto touched = Assets().Load<CheckpointTouchedEvent>("events/checkpoints#LapTouched");
    const Ref<Vehicle> bike =
        Spawn<Vehicle>("{layer: Vehicle, RigidBody: {}, SphereCollider: {Center: [0, 1, 0]}, BareVehicle: {}}");
    std::vector<Ref<Checkpoint>> ring;
    // The event may come several times for one checkpoint. Repeats in a row are dropped, so the
    // ring holds the order in which checkpoints were reached.
    touched->Register(bike.Get(), [&] {
        if (ring.empty() || ring.back() != touched->Checkpoint)
            ring.push_back(touched->Checkpoint);
    });

    // The ride starts ten points before the line, so that the finish line is touched first, and
    // ends past it again. PointAt is given numbers beyond both ends of the lap.
    for (int i = -10; i < line->PointsCount() + 10; i += 2) {
        bike->GetComponent<RigidBody>()->Teleport(line->PointAt(i).Position(),
                                                  Math::LookRotation(line->PointAt(i).Tangent()));
        // Touching is noticed as the world runs, so each teleport needs a frame before the next.
        RunFrames(1, 0.01);
    }
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_TRUE(ring.front()->IsFinishLine);
    for (size_t i = 1; i < ring.size(); ++i)
        EXPECT_EQ(ring[i], ring[i - 1]->Next);
}

// The probes that the authoring tools placed on the circuit: drawn once as the race starts, each box standing on the
// ground, and the light probes resting on it.
TEST_P(ShippedCircuitTest, TheScenesCarryTheCircuitsProbesStandingOnTheGround) {
    if (DataTree({BuildFolder() / "data"}).List("circuit/probes/" + GetParam() + ".yaml").empty())
        GTEST_SKIP() << "a circuit has probes once vkz-bench probes has been run on it";
    const Asset<Template> scene = Assets().Load<Template>(Address("scene"));
    const auto probes = scene->GetComponentsInChildren<ReflectionProbe>(true);
    ASSERT_GE(probes.size(), 10u);
    for (const Ref<ReflectionProbe>& probe : probes) {
        EXPECT_EQ(probe->Mode, ReflectionProbeMode::Realtime);
        EXPECT_EQ(probe->RefreshMode, ReflectionProbeRefreshMode::OnAwake);
        // One on the line stands on the road. One merged across the track stands at the mean of those it took, which
        // may be two legs of a hairpin, over the infield or a building.
        if (probe->Owner().Name().starts_with("Merged"))
            continue;
        // With a half height of 4 m the ray is 5 m long, so the underside may hang at most 1 m
        // above the ground.
        const Bounds box = probe->WorldBounds();
        EXPECT_TRUE(Physics::Raycast(Ray(box.Center, Math::Down), box.Extents.y + 1.0f, Layers::Mask("TrackRaycast")))
            << probe->Owner().Name() << " at " << box.Center.x << ", " << box.Center.z;
    }
    const auto groups = scene->GetComponentsInChildren<LightProbeGroup>(true);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_FALSE(groups[0]->ProbePositions.empty());
    // Positions are stored relative to the group and must be brought into the world before a ray
    // is cast from them.
    for (const Vec3& position : groups[0]->ProbePositions) {
        const Vec3 world = Math::TransformPoint(groups[0]->GetTransform().LocalToWorld(), position);
        ASSERT_TRUE(Physics::Raycast(Ray(world, Math::Down), 5.0f, Layers::Mask("TrackRaycast")))
            << world.x << ", " << world.y << ", " << world.z;
    }
}

} // namespace
} // namespace Orvo::Bake

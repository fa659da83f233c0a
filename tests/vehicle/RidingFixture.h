// A test ground, and the shipped chassis ridden on it by writing its input record.
#pragma once

#include "platform/graphics/Mesh.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

class RidingTest : public RuntimeTest {
public:
    /// A level square of one material, or of none.
    static Ref<MeshCollider> AddGround(const std::string& material = "Road", Vec3 center = {}, float size = 12000.0f) {
        constexpr int Cells = 40;
        MeshData mesh;
        const auto corner = [&](int x, int z) {
            return Vertex{center + size / Cells * Vec3(x - Cells / 2, 0, z - Cells / 2)};
        };
        for (int x = 0; x < Cells; ++x)
            for (int z = 0; z < Cells; ++z)
                mesh.AddQuad(corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z));

        const Ref<SceneObject> object = SceneObject::Create("Ground");
        object->SetLayer(Layers::Find("TrackRaycast"));
        return object->AddComponent<MeshCollider>([&](MeshCollider& collider) {
            collider.Mesh = MakeAsset<Mesh>(std::move(mesh));
            if (!material.empty())
                collider.Material = Assets().Load<PhysicMaterial>("physics/materials[" + material + "]");
        });
    }

    /// A barrier as the circuits have one: a sheet of triangles on the barriers' layer, from below the ground to far
    /// above a rider, along the z axis at this x.
    static Ref<MeshCollider> AddBarrier(float x, float length = 2000.0f) {
        constexpr float Piece = 4.0f;
        MeshData mesh;
        for (float z = -0.5f * length; z < 0.5f * length; z += Piece)
            mesh.AddQuad(Vertex{Vec3(x, -1, z)}, Vertex{Vec3(x, 6, z)}, Vertex{Vec3(x, 6, z + Piece)},
                         Vertex{Vec3(x, -1, z + Piece)});

        const Ref<SceneObject> object = SceneObject::Create("Barrier");
        object->SetLayer(Layers::Find("TrackCollisionLayer"));
        return object->AddComponent<MeshCollider>([&](MeshCollider& collider) {
            collider.Mesh = MakeAsset<Mesh>(std::move(mesh));
            collider.Material = Assets().Load<PhysicMaterial>("physics/materials[Wall]");
        });
    }

    /// A bike that is ready to ride, and whose falls are counted.
    Ref<BikeController> AddBike(Vec3 position = {}, float heading = 0.0f) {
        const Ref<BikeController> bike = Assets()
                                             .Load<Template>("bikes/chassis")
                                             ->Instantiate(position + Math::Up * 0.02f, Math::Euler(0, heading, 0))
                                             ->GetComponent<BikeController>();
        bike->onFall.Add(bike.Get(), [this] { ++Falls; });
        RunSeconds(0.5);
        EXPECT_EQ(bike->State(), BikeState::RUNNING);
        return bike;
    }

    static void Hold(const Ref<BikeController>& bike, float throttle, float brake = 0.0f, float steer = 0.0f) {
        bike->inputController->SetThrottle(throttle);
        bike->inputController->SetBrake(brake);
        bike->inputController->SetSteer(steer);
    }
    static float Kmh(const Ref<BikeController>& bike) { return bike->GetSpeed() * 3.6f; }
    static void Launch(const Ref<BikeController>& bike, float kmh) {
        bike->RigidBody->SetVelocity(bike->RigidBody->Forward() * (kmh / 3.6f));
    }

    /// Holds a speed with the throttle.
    void Cruise(const Ref<BikeController>& bike, float kmh, float steer, float seconds) {
        for (float time = 0.0f; time < seconds; time += FrameSeconds) {
            Hold(bike, 0.3f * (kmh - Kmh(bike)) + 0.2f, 0.0f, steer);
            RunFrames();
        }
    }

    float SecondsUntil(const std::function<bool()>& condition, double limit = 30.0) {
        const float start = Time::Now();
        EXPECT_TRUE(RunUntil(condition, limit));
        return Time::Now() - start;
    }

    int Falls = 0;
};

} // namespace Brightwhirl::Ibisco

// What the physics tests share: a ground of triangles, and a component that writes down what it hears.
#pragma once

#include "platform/graphics/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"

namespace Platform {

class Witness final : public Component, public ContactListener, public TriggerListener {
public:
    void OnContactBegin(const Contact& contact) override {
        Note("begin");
        Begun = contact;
    }
    void OnContactStay(const Contact&) override { Note("stay"); }
    void OnContactEnd(const Contact&) override { Note("end"); }
    void OnTriggerEnter(Collider& other) override { Note("enter " + other.ObjectName()); }
    void OnTriggerStay(Collider&) override { Note("inside"); }
    void OnTriggerExit(Collider& other) override { Note("exit " + other.ObjectName()); }

    std::vector<std::string> Heard; ///< A run of stays is written once.
    Contact Begun;

private:
    void Note(const std::string& event) {
        if (Heard.empty() || Heard.back() != event || (event != "stay" && event != "inside"))
            Heard.push_back(event);
    }
};

class PhysicsTest : public RuntimeTest {
public:
    /// A square of `cells` by `cells` quads around the origin, in the plane y = 0.
    static Ref<MeshCollider> AddGround(int cells = 10, float cellSize = 2.0f) {
        MeshData mesh;
        const auto corner = [&](int x, int z) {
            return Vertex{cellSize * Vec3(x - 0.5f * cells, 0, z - 0.5f * cells)};
        };
        for (int x = 0; x < cells; ++x)
            for (int z = 0; z < cells; ++z)
                mesh.AddQuad(corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z));
        return SceneObject::Create("Ground")->AddComponent<MeshCollider>(
            [&](MeshCollider& collider) { collider.Mesh = MakeAsset<Mesh>(std::move(mesh)); });
    }

    void Step(int count = 1) { RunFrames(count, Time::FixedDelta()); }
};

} // namespace Platform

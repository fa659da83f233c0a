// A mind on a vehicle that is only its telemetry, whose speed and motion a test sets. The mind's graph waits, so that
// the test decides what is active.
#pragma once

#include "ai/mind/AIMind.h"
#include "support/RuntimeTest.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

// Speed, Backwards and AngularVelocity are what a test sets; position and heading come from the
// owner's transform, and the rest is fixed, such as two wheels on the ground.
class FakeTelemetry final : public VehicleDataProvider {
public:
    Transform& GetTransform() const override { return Owner().GetTransform(); }
    Ref<RigidBody> GetRigidBody() const override { return nullptr; }
    Ref<Collider> GetCollider() const override { return nullptr; }
    GearData GetGearData() const override { return {}; }
    float GetNormalizedSpeed() const override { return Speed / MaxSpeed; }
    float GetSpeed() const override { return Speed; }
    // Speed stays a magnitude: Backwards alone gives the sign, here and in the velocity.
    float GetLongitudinalSpeed() const override { return Backwards ? -Speed : Speed; }
    float GetMaxSpeed() const override { return MaxSpeed; }
    // The velocity follows the heading, so turning the transform turns it too, and the vehicle
    // never slips sideways.
    Vec3 GetVelocity() const override { return GetTransform().Forward() * (Backwards ? -Speed : Speed); }
    Vec3 GetLastVelocity() const override { return GetVelocity(); }
    Vec3 GetLastAngularVelocity() const override { return AngularVelocity; }
    float GetAcceleration() const override { return 0.0f; }
    float GetJerk() const override { return 0.0f; }
    float GetBrake() const override { return 0.0f; }
    float GetBankingAngle() const override { return 0.0f; }
    float GetMaxBankingAngle() const override { return 55.0f; }
    float GetNormalizedBankingAngle() const override { return 0.0f; }
    float GetMaxSteerAngle() const override { return 35.0f; }
    float GetSteerAngle() const override { return 0.0f; }
    float GetYawAngle() const override { return 0.0f; }
    int GetWheelsCount() const override { return 2; }
    bool IsMovingBackwards() const override { return Backwards; }
    // Judges by heading, not motion, so Backwards has no effect; a direction exactly square to the
    // heading doesn't count as backwards.
    bool IsHeadedBackwards(Vec3 direction) const override { return Math::Dot(direction, GetTransform().Forward()) < 0; }
    Vec3 GetScrapeVelocity() const override { return {}; }
    Vec3 GetScrapePosition() const override { return {}; }
    VehicleCollisionState GetScrapeCollisionState() const override { return {}; }
    EngineData GetEngineData() const override { return {}; }
    bool GetWheelState(int /*index*/, WheelState& /*state*/) const override { return false; }
    int GetNumGroundedWheels() const override { return 2; }

    float Speed = 0.0f; ///< m/s
    float MaxSpeed = 315.0f;
    Vec3 AngularVelocity; ///< rad/s, about the world's axes: y > 0 turns to the right
    bool Backwards = false;
};

class FakeVehicle final : public Vehicle {
public:
    Ref<IVehicleInputController> GetVehicleInputController() const override { return nullptr; }
    // Looks on its own object, so a template must put FakeTelemetry beside FakeVehicle.
    Ref<VehicleDataProvider> GetVehicleDataProvider() const override { return GetComponent<FakeTelemetry>(); }
    Ref<SplineFollower> GetSplineFollower() const override { return nullptr; }
    Ref<SplineRepositioner> GetSplineRepositioner() const override { return Repositioner; }

    // Null unless a template or a test sets it.
    Ref<SplineRepositioner> Repositioner;
};

class MindTest : public RuntimeTest {
public:
    /// A rider whose AI object carries these components and children as well, given as the text of a template's
    /// keys. The mind is initialised.
    Ref<AIMind> SpawnMind(std::string_view parts = "", std::string_view mindFields = "") {
        // The text is built in pieces whose braces must match. The slash points mVehicle at the
        // root, which holds the vehicle, and each dot at the AI object itself.
        std::string text = "{FakeVehicle: {}, FakeTelemetry: {}, children: {AI: {AIMind: {mVehicle: /, mFsm: ., "
                           "mPsyche: ., splineFollower: .";
        if (!mindFields.empty())
            text.append(", ").append(mindFields);
        // The first brace closes AIMind, so mindFields become its fields, while parts land beside
        // it as components or children. Both are given without outer braces or a leading comma, as
        // in "AIMaxSteerBySpeedInputFilter: {}".
        text += "}, AIPsyche: {}, SplineFollower: {}, "
                "StateMachine: {enabled: false, Graph: {start: Idle, states: {Idle: {}}}}";
        if (!parts.empty())
            text.append(", ").append(parts);
        // Closes the AI object, the children and the root, in that order.
        text += "}}}";
        const Ref<SceneObject> rider = Spawn(text);
        // A second spawn in the same test replaces this, and SetKmh then drives the newer rider.
        Telemetry = rider->GetComponent<FakeTelemetry>();
        const Ref<AIMind> mind = rider->GetComponentInChildren<AIMind>();
        mind->Init();
        return mind;
    }
    // Needs a SpawnMind first, as Telemetry is null until then. 90 km/h is stored as 25 m/s.
    void SetKmh(float kmh) { Telemetry->Speed = kmh / 3.6f; }

    Ref<FakeTelemetry> Telemetry;
};

} // namespace Orvo::Velmora

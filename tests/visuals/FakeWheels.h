// A vehicle whose wheels report whatever a test writes into them.
#pragma once

#include "support/RuntimeTest.h"
#include "vehicle/Vehicle.h"

#include <map>

namespace Orvo::Velmora {

// Wheels, Speed and Velocity are written directly by a test and returned as they stand; the
// transform is the owner's, and the other answers are constants. It belongs on the same object as
// a FakeWheeledVehicle, which finds it there.
class FakeWheels final : public VehicleDataProvider {
public:
    Transform& GetTransform() const override { return Owner().GetTransform(); }
    // There is no physics behind the fake, so code under test gets null for the body and the
    // collider.
    Ref<RigidBody> GetRigidBody() const override { return nullptr; }
    Ref<Collider> GetCollider() const override { return nullptr; }
    GearData GetGearData() const override { return {}; }
    float GetNormalizedSpeed() const override { return 0.0f; }
    float GetSpeed() const override { return Speed; }
    // The same number as GetSpeed(), and independent of Velocity: a test that needs the two to
    // agree sets both, such as Speed 10 with a Velocity of length 10.
    float GetLongitudinalSpeed() const override { return Speed; }
    float GetMaxSpeed() const override { return 300.0f; }
    Vec3 GetVelocity() const override { return Velocity; }
    // Equal to the current velocity, so the change between the two is zero.
    Vec3 GetLastVelocity() const override { return Velocity; }
    Vec3 GetLastAngularVelocity() const override { return {}; }
    float GetAcceleration() const override { return 0.0f; }
    float GetJerk() const override { return 0.0f; }
    float GetBrake() const override { return 0.0f; }
    float GetBankingAngle() const override { return 0.0f; }
    float GetMaxBankingAngle() const override { return 55.0f; }
    float GetNormalizedBankingAngle() const override { return 0.0f; }
    float GetMaxSteerAngle() const override { return 35.0f; }
    float GetSteerAngle() const override { return 0.0f; }
    float GetYawAngle() const override { return 0.0f; }
    // The number of entries, not the highest index plus one: wheels 0 and 5 count as 2, so number
    // them from 0 without gaps if the code under test loops up to the count.
    int GetWheelsCount() const override { return static_cast<int>(Wheels.size()); }
    bool IsMovingBackwards() const override { return false; }
    bool IsHeadedBackwards(Vec3) const override { return false; }
    Vec3 GetScrapeVelocity() const override { return {}; }
    Vec3 GetScrapePosition() const override { return {}; }
    VehicleCollisionState GetScrapeCollisionState() const override { return {}; }
    EngineData GetEngineData() const override { return {}; }
    // For an index that was not set up, returns false and leaves state as the caller passed it.
    bool GetWheelState(int index, WheelState& state) const override {
        const auto found = Wheels.find(index);
        if (found == Wheels.end())
            return false;
        state = found->second;
        return true;
    }
    int GetNumGroundedWheels() const override { return 0; }

    /// A wheel on the ground at that contact, its transform this object's.
    WheelState& Ground(int index, Vec3 contact, Asset<PhysicMaterial> ground = nullptr) {
        // Adds the wheel if the index is new; otherwise the fields below are overwritten and the
        // rest keep their values.
        WheelState& wheel = Wheels[index];
        wheel.valid = wheel.isGrounded = true;
        wheel.collision = {.groundMaterial = std::move(ground), .point = contact, .normal = Math::Up};
        wheel.normalizedLoad = 1.0f;
        wheel.radius = wheel.visualRadius = 0.3f;
        wheel.transform = GetTransform();
        wheel.colliderTransform = GetTransform();
        // A reference into a std::map stays valid while other wheels are added, so a test may hold
        // it and change the wheel later.
        return wheel;
    }

    std::map<int, WheelState> Wheels;
    float Speed = 0.0f; ///< m/s
    Vec3 Velocity;
};

class FakeWheeledVehicle final : public Vehicle {
public:
    Ref<IVehicleInputController> GetVehicleInputController() const override { return nullptr; }
    // Looked up at each call, so the FakeWheels may be added after the vehicle.
    Ref<VehicleDataProvider> GetVehicleDataProvider() const override { return GetComponent<FakeWheels>(); }
    Ref<SplineFollower> GetSplineFollower() const override { return nullptr; }
    Ref<SplineRepositioner> GetSplineRepositioner() const override { return nullptr; }
};

} // namespace Orvo::Velmora

// A bike's telemetry, read from its physics, and the events that only a bike has.
#pragma once

#include "vehicle/bike/BikeController.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::VKZ {

// Reads through to the bike at each call and keeps no copy, so a reading is as fresh as the bike's
// own. Bike must be set before the first reading and before waking, which subscribes to its
// signals.
class VKZBikeVehicleDataProvider final : public VehicleDataProvider {
public:
    void OnWake() override;
    void OnDestroy() override;

    Transform& GetTransform() const override { return Bike->GetTransform(); }
    Ref<RigidBody> GetRigidBody() const override { return Bike->GetRigidBody(); }
    Ref<Collider> GetCollider() const override { return Bike->GetCollider(); }
    GearData GetGearData() const override { return Bike->GetGearData(); }
    float GetNormalizedSpeed() const override { return Bike->GetNormalizedSpeed(); }
    float GetSpeed() const override { return Bike->GetSpeed(); }
    float GetLongitudinalSpeed() const override;
    float GetMaxSpeed() const override { return Bike->GetMaxSpeed(); }
    Vec3 GetVelocity() const override { return Bike->GetVelocity(); }
    Vec3 GetLastVelocity() const override { return Bike->GetLastVelocity(); }
    Vec3 GetLastAngularVelocity() const override { return Bike->GetLastAngularVelocity(); }
    float GetAcceleration() const override { return Bike->GetAcceleration(); }
    float GetJerk() const override { return Bike->GetJerk(); }
    // Comes from the input controller, so it tells what is asked of the brake, not how hard the
    // bike slows.
    float GetBrake() const override { return Bike->inputController->Brake(); }
    float GetBankingAngle() const override { return Bike->GetBankingAngle(); }
    float GetMaxBankingAngle() const override { return Bike->GetMaxBankingAngle(); }
    float GetNormalizedBankingAngle() const override { return Bike->GetNormalizedBankingAngle(); }
    float GetMaxSteerAngle() const override { return Bike->GetMaxSteerAngle(); }
    float GetSteerAngle() const override { return Bike->GetSteerAngle(); }
    float GetYawAngle() const override { return Bike->GetYawAngle(); }
    int GetWheelsCount() const override { return Bike->GetWheelsCount(); }
    bool IsMovingBackwards() const override { return Bike->IsMovingBackwards(); }
    bool IsHeadedBackwards(Vec3 direction) const override;
    // The drag velocity relative to the bike's own: 12 m/s of drag on a bike moving at 10 m/s the
    // same way leaves 2.
    Vec3 GetScrapeVelocity() const override { return Bike->GetDragVelocity() - Bike->GetVelocity(); }
    // A constant, so it doesn't tell where the bike touches the ground.
    Vec3 GetScrapePosition() const override { return Math::Zero; }
    // Only the hardness is filled in; the surface material stays empty.
    VehicleCollisionState GetScrapeCollisionState() const override { return {.isHardImpact = Bike->IsHardDrag()}; }
    EngineData GetEngineData() const override { return Bike->GetEngineData(); }
    const Platform::Curve* GetGripBySpeed() const override {
        // An empty curve is reported as null, which the base defines as no data, so callers need
        // no second test. The pointer leads into the bike and must not outlive it.
        return Bike->GripBySpeed.IsEmpty() ? nullptr : &Bike->GripBySpeed;
    }
    bool GetWheelState(int index, WheelState& state) const override;
    int GetNumGroundedWheels() const override { return Bike->GetNumGroundedWheels(); }

    // Not part of the base interface, so a caller needs this type. Rider polls it every late frame
    // to switch between seat and ragdoll.
    bool IsFallen() const { return Bike->isFallen(); }

    Ref<Brightwhirl::Ibisco::BikeController> Bike;
    // Raised for the fall alone. Nothing here announces that the bike is up again; for that,
    // IsFallen has to be read.
    Signal<VehicleDataProvider&> FallEvent;
    /// These two say true at the start and false at the end.
    Signal<VehicleDataProvider&, bool> StoppieEvent;
    Signal<VehicleDataProvider&, bool> WheelieEvent;

private:
    // The engine's signal carries only the direction, so the handler adds the gear that the engine
    // has at that moment.
    void OnGearChanged(bool up);
    // Leaves out the bike and names this provider as the source, so that listeners need not know
    // the bike's class.
    void OnImpact(Brightwhirl::Ibisco::BikeController& bike, Vec3 position, Vec3 velocity,
                  const VehicleCollisionState& collisionState);
    void OnFall() { FallEvent.Raise(*this); }
    void OnWheelieChanged(bool started) { WheelieEvent.Raise(*this, started); }
    void OnStoppieChanged(bool started) { StoppieEvent.Raise(*this, started); }
};

} // namespace Orvo::VKZ

// One of a bike's two wheels, as the bike's controller handles it: a thin cover over its wheel collider.
#pragma once

#include "vehicle/wheel/WheelController.h"

namespace Brightwhirl::Ibisco {

class Wheel final : public Component {
public:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsGrounded() const { return wheelCollider->hasHit; }
    /// Sideways and forward; zero in the air.
    Vec2 GetSlip() const {
        const auto& hit = wheelCollider->wheelHit;
        return IsGrounded() ? Vec2(hit.sidewaysSlip, hit.forwardSlip) : Vec2(0.0f);
    }

    void SetSteerAngle(float degrees) { wheelCollider->SetSteerAngle(steering ? degrees : 0.0f); }
    float GetSteerAngle() const { return wheelCollider->steerAngle(); }
    void SetTorque(float torque) { wheelCollider->SetMotorTorque(torque); }
    float GetTorque() const { return wheelCollider->motorTorque(); }
    void SetBrake(float torque) { wheelCollider->SetBrakeTorque(torque); }
    float GetBrake() const { return wheelCollider->brakeTorque(); }

    float GetAxelRpm() const { return wheelCollider->rpm(); }
    float GetInertia() const { return 0.5f * wheelCollider->mass() * Math::Square(wheelCollider->radius()); }
    float GetMomentum() const { return wheelCollider->angularVelocity() * GetInertia(); }
    void GetWorldPose(Vec3& position, Quat& rotation, Quat& orientation) const {
        wheelCollider->GetWorldPose(position, rotation, orientation);
    }
    void DisableRaycast(bool disable) { wheelCollider->disableRaycast = disable; }

    Ref<RigidBody> rigidBody;
    Ref<Transform> wheelTransform;
    Ref<Transform> suspensionTransform;
    Ref<Korrin::Rollvane::WheelController> wheelCollider; ///< On a child object, which this switches on and off.
    float AbsVehicleMinSpeedThreshold = 0.0f;
    float AbsMinWheelRpmThreshold = 0.0f;
    bool motor = false;
    bool steering = false;
    float anchorOffset = 0.5f; ///< From where the template puts the object, up to the top of the spring.
};

} // namespace Brightwhirl::Ibisco

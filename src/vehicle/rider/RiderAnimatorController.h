// On the rider's model: feeds its animator every frame from the bound bike (speed, lean, steer, throttle and brake),
// forwards the race's phases to it, and hands the model to the ragdoll for a fall and back.
#pragma once

#include "vehicle/rider/AnimatorController.h"

namespace Platform {
class Collider;
class Ragdoll;
class RigidBody;
} // namespace Platform

namespace Brightwhirl::Handlebar {
class BikeInputData;
}

namespace Orvo::Velmora {
class Vehicle;
}

namespace Orvo::VKZ {

class RiderAnimatorIK;
class VKZBike;

class RiderAnimatorController final : public AnimatorController {
public:
    enum class AnimationMode { Animator, Ragdoll };

    // The parameters that the model's animator graph must declare.
    static constexpr ParameterId SpeedId = "speed"; ///< km/h, negative backwards.
    static constexpr ParameterId AbsSpeedId = "absSpeed";
    static constexpr ParameterId AccelerationInputId = "accelerationInput"; ///< Throttle minus brake.
    static constexpr ParameterId AngleId = "angle";                         ///< Degrees of lean, positive to the left.
    static constexpr ParameterId NormalizedAbsAngleId = "normalizedAbsAngle";
    static constexpr ParameterId SteerId = "steer";
    static constexpr ParameterId PreRaceId = "preRace";
    static constexpr ParameterId RaceStartedId = "raceStarted";
    static constexpr ParameterId WinnerId = "winner";
    static constexpr ParameterId PostRaceId = "postRace";
    static constexpr ParameterId FallBlendId = "FallBlend";

    /// Lets go of the ragdoll, and keeps the animator's state while it is disabled.
    void OnWake() override;
    void OnFixedStep() override;
    void OnLateFrame() override;

    /// Another vehicle than a bike unbinds the present one and binds nothing.
    virtual void BindToVehicle(Ref<Velmora::Vehicle> vehicle);
    virtual void UnbindFromVehicle();
    /// Lets go of the bike's input and of the hand and foot targets.
    virtual void OnUnbindFromBike();
    /// Takes the input that the bike's physics reads, and points the hands and feet at its grips and pegs.
    virtual void OnBindToBike();

    void OnPreRace();
    void OnRaceStart();
    void OnPostRace(bool IsWinner);

    void SetAnimationMode(AnimationMode inMode) { SetAnimationMode(inMode, false); }
    /// Forced, it switches even to the present mode: a ragdoll is let go and thrown anew.
    void SetAnimationMode(AnimationMode inMode, bool forced);

    Ref<RiderAnimatorIK> IK;
    Ref<Platform::Ragdoll> ragdollPuppet;
    Ref<SceneObject> rider;
    std::vector<Ref<Collider>> RagdollColliders;
    std::vector<Ref<RigidBody>> RagdollBodies; ///< The first one's climb decides the damping of all.

    Ref<VKZBike> Bike;
    Ref<Brightwhirl::Handlebar::BikeInputData> BikeInput;
    AnimationMode Mode = AnimationMode::Animator;
    float BankingAngle = 0.0f; ///< Smoothed.
    float Steer = 0.0f;        ///< Smoothed.

private:
    void SetRagdollEnabled(bool enabled);
    void EnableAnimator();
    void FeedAnimator();
    void DampRagdoll();
};

} // namespace Orvo::VKZ

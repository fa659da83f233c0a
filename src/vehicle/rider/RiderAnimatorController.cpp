/*
 * Drives the rider model's animator from the bound bike and switches the model between animation
 * and ragdoll. Binding stores the bike, its input and the four IK targets. From then on the late
 * frame smooths lean and steer and writes the animator's parameters, while the fixed step damps an
 * active ragdoll. Bike is the switch for the feeding, so it has to be cleared whenever the input
 * is let go.
 */
#include "vehicle/rider/RiderAnimatorController.h"

#include "platform/animation/figure/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/VKZBike.h"
#include "vehicle/input/BikeInputData.h"
#include "vehicle/rider/RiderAnimatorIK.h"

namespace Orvo::VKZ {

REFLECT_ENUM(RiderAnimatorController::AnimationMode, Animator, Ragdoll);

REFLECT(RiderAnimatorController, AnimatorController) {
    FIELD(IK);
    FIELD(ragdollPuppet);
    FIELD(rider);
    FIELD(RagdollColliders);
    FIELD(RagdollBodies);
}

namespace {

/// Of the lean and the steer, per second.
constexpr float SmoothingRate = 5.0f;

// A thrown rider that flies up is pulled down by a force that grows with the square of the climb.
constexpr float DampedClimb = 0.5f; ///< m/s
// In 1/m: multiplied by the squared climb it gives a downward acceleration in m/s².
constexpr float ClimbDamping = 0.4f;

} // namespace

void RiderAnimatorController::OnWake() {
    AnimatorController::OnWake();
    // Called directly, since Mode starts as Animator and SetAnimationMode would return before it
    // reached the puppet.
    SetRagdollEnabled(false);
    if (animator)
        animator->KeepStateWhileDisabled = true;
}

void RiderAnimatorController::BindToVehicle(Ref<Velmora::Vehicle> vehicle) {
    const Ref<VKZBike> bike = vehicle.As<VKZBike>();
    // The old bike is let go even when the new vehicle is no bike, so that the hands and feet
    // don't stay on its targets. Binding the same bike again also passes through here and takes
    // everything afresh.
    if (Bike) {
        OnUnbindFromBike();
        Bike = nullptr;
    }
    Bike = bike;
    if (Bike)
        OnBindToBike();
}

void RiderAnimatorController::UnbindFromVehicle() {
    OnUnbindFromBike();
    Bike = nullptr;
}

void RiderAnimatorController::OnBindToBike() {
    // Taken before the IK check, because FeedAnimator needs the input even on a model without IK.
    BikeInput = Bike->GetComponent<Brightwhirl::Handlebar::BikeInputData>();
    if (!IK)
        return;
    IKTargets& targets = IK->Targets();
    targets.LeftHand = Bike->HandlebarLeftHand;
    targets.RightHand = Bike->HandlebarRightHand;
    targets.LeftFoot = Bike->PedalsLeftFoot;
    targets.RightFoot = Bike->PedalsRightFoot;
}

void RiderAnimatorController::OnUnbindFromBike() {
    BikeInput = nullptr;
    if (!IK)
        return;
    IKTargets& targets = IK->Targets();
    targets.LeftHand = targets.RightHand = targets.LeftFoot = targets.RightFoot = nullptr;
}

void RiderAnimatorController::OnPreRace() {
    if (animator)
        animator->SetTrigger(PreRaceId);
}

void RiderAnimatorController::OnRaceStart() {
    if (animator)
        animator->SetBool(RaceStartedId, true);
}

void RiderAnimatorController::OnPostRace(bool IsWinner) {
    if (!animator)
        return;
    // Set before the trigger, so that a transition started by the trigger already finds the right
    // value.
    animator->SetBool(WinnerId, IsWinner);
    animator->SetTrigger(PostRaceId);
}

void RiderAnimatorController::SetAnimationMode(AnimationMode inMode, bool forced) {
    if (inMode == Mode && !forced)
        return;
    // Tests the old mode, so it must run before Mode is overwritten. Forced from Ragdoll to
    // Ragdoll, the puppet is disabled here and activated again below.
    if (Mode == AnimationMode::Ragdoll)
        SetRagdollEnabled(false);
    Mode = inMode;
    if (Mode == AnimationMode::Ragdoll)
        SetRagdollEnabled(true);
    else
        EnableAnimator();
}

// The animator stays enabled under the ragdoll, which holds its pose.
void RiderAnimatorController::SetRagdollEnabled(bool enabled) {
    // Comes before the puppet check, so the blend is reset even on a model without a ragdoll.
    if (enabled && animator)
        animator->SetFloat(FallBlendId, 0.0f);
    if (!ragdollPuppet)
        return;
    ragdollPuppet->SetMode(enabled ? Ragdoll::Mode::Active : Ragdoll::Mode::Disabled);
    ragdollPuppet->SetPinWeight(enabled ? 0.0f : 1.0f);
}

/// Poses the model at once, even where no camera sees it, so that it is never shown in the pose of its fall.
void RiderAnimatorController::EnableAnimator() {
    if (!animator)
        return;
    animator->SetEnabled(true);
    // Culling is lifted for this one evaluation and then put back. The step of 0 seconds applies
    // the pose without advancing the animation.
    const Platform::Animator::CullingMode culling = animator->Culling;
    animator->Culling = Platform::Animator::CullingMode::AlwaysAnimate;
    animator->Evaluate(0.0f);
    animator->Culling = culling;
}

void RiderAnimatorController::OnLateFrame() {
    if (Bike)
        FeedAnimator();
}

void RiderAnimatorController::FeedAnimator() {
    const VKZBikeVehicleDataProvider& telemetry = *Bike->VehicleDataProvider;
    const Brightwhirl::Handlebar::BikeInputData& input = *BikeInput;
    const bool backwards = telemetry.IsMovingBackwards();
    const float speed = telemetry.GetSpeed();
    // At 50 frames per second the share is 5 * 0.02 = 0.1, so a steer of 0 heading for 1 reads 0.1
    // after one frame and 0.19 after two.
    const float share = SmoothingRate * Time::Delta();
    BankingAngle = Math::Lerp(BankingAngle, telemetry.GetBankingAngle(), share);
    Steer = Math::Lerp(Steer, input.Steer(), share);

    if (!animator)
        return;
    // 10 m/s becomes 36, or -36 when moving backwards; the absolute parameter gets 36 both times.
    const float kmh = speed * 3.6f * (backwards ? -1.0f : 1.0f);
    animator->SetFloat(AccelerationInputId, input.Throttle() - input.Brake());
    animator->SetFloat(SpeedId, kmh);
    animator->SetFloat(AbsSpeedId, std::abs(kmh));
    animator->SetFloat(AngleId, BankingAngle);
    // Follows the bike directly, unlike the smoothed angle above.
    animator->SetFloat(NormalizedAbsAngleId, std::abs(telemetry.GetNormalizedBankingAngle()));
    animator->SetFloat(SteerId, Steer);
}

void RiderAnimatorController::OnFixedStep() {
    // The list must hold a body, as DampRagdoll reads the first one.
    if (ragdollPuppet && ragdollPuppet->GetMode() == Ragdoll::Mode::Active && !RagdollBodies.empty())
        DampRagdoll();
}

void RiderAnimatorController::DampRagdoll() {
    const float climb = RagdollBodies.front()->Velocity().y;
    if (climb <= DampedClimb)
        return;
    // Scaling by mass gives all bodies the same acceleration, so the damping doesn't pull the
    // limbs apart. A climb of 2 m/s gives 0.4 * 4 = 1.6 m/s² downwards.
    for (const Ref<RigidBody>& body : RagdollBodies)
        body->AddForce({0.0f, -ClimbDamping * body->Mass * climb * climb, 0.0f});
}

} // namespace Orvo::VKZ

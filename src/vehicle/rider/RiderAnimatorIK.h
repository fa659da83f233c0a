// The rider's IK: the hand, foot and elbow weights glide towards targets that the animator's states set, so that the
// rider lets go of a grip or puts a foot down smoothly. Knee weights are left as the settings give them.
#pragma once

#include "vehicle/rider/AnimatorIK.h"

namespace Orvo::VKZ {

class RiderAnimatorIK final : public AnimatorIK {
public:
    struct IKWeightTargets {
        float LeftElbowWeight = 0.0f;
        float LeftFootPositionWeight = 0.0f;
        float LeftFootRotationWeight = 0.0f;
        float LeftHandPositionWeight = 0.0f;
        float LeftHandRotationWeight = 0.0f;
        float RightElbowWeight = 0.0f;
        float RightFootPositionWeight = 0.0f;
        float RightFootRotationWeight = 0.0f;
        float RightHandPositionWeight = 0.0f;
        float RightHandRotationWeight = 0.0f;
    };

    /// Starts the targets at the settings' constants, and makes itself the IK of its animator's weight setters.
    void OnWake() override;
    void OnIKPass() override;

    IKWeightTargets& WeightTargets() { return _WeightTargets; }
    float InterpolationFactor() const { return _InterpolationFactor; }
    void SetInterpolationFactor(float factor) { _InterpolationFactor = factor; }

    IKWeightTargets _WeightTargets;
    /// The share of the way to the target that a constant weight goes at each pass: 1 jumps there at once.
    float _InterpolationFactor = 1.0f;

private:
    /// Each settings weight that has a target, with its target, in the order of IKWeightTargets.
    template<class Visit>
    void ForEachWeight(Visit visit);
};

/// Sets the rider's weight targets when its state is entered. Elbows keep theirs.
class RiderAnimatorIKSetWeights final : public StateBehaviour {
public:
    void OnStateEnter(Platform::Animator& animator) override;

    float LeftFootWeight = 0.0f;
    float RightFootWeight = 0.0f;
    float LeftHandWeight = 0.0f;
    float RightHandWeight = 0.0f;
    float InterpolationFactor = 0.5f;

    Ref<RiderAnimatorIK> IK;
};

} // namespace Orvo::VKZ

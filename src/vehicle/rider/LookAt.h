// The rider's upper body: a look-at for the states that want one, and a restless head.
#pragma once

#include "vehicle/rider/AnimatorIK.h"
#include "vehicle/rider/AnimatorParameterBehaviours.h"

namespace Orvo::Velmora {

class LookAtSettingsData final : public DataAsset {
public:
    void OnLoaded() override;

    FloatAnimatableProperty weight{.Value = 1.0f};
    FloatAnimatableProperty bodyWeight{.Value = 0.0f};
    FloatAnimatableProperty headWeight{.Value = 1.0f};
    FloatAnimatableProperty eyesWeight{.Value = 0.0f};
    FloatAnimatableProperty clampWeight{.Value = 1.0f};
};

/// Looks at its target while its state is current. Nothing gives it one but the caller that wants it.
class LookAtStateBehaviour final : public BaseStateMachineBehaviour {
public:
    /// Shared by whoever sets it, so that the behaviour's copy in each animator sees the same.
    class LookAtTarget {
    public:
        Ref<Transform> Value;
    };

    void OnStateIKPass(Platform::Animator& animator) override;

    std::string SettingsId = "Look";
    Asset<LookAtSettingsData> Settings;
    std::shared_ptr<LookAtTarget> Target;
};

/// Shakes the head a little about each axis, by smooth noise, on the animator's object.
class HeadBobble final : public Component, public IKPassListener {
public:
    void OnWake() override;
    void OnIKPass() override;

    Ref<Platform::Animator> Animator;
    Vec3 MaximumAngularShake{2.0f}; ///< Degrees either way.
    float Frequency = 2.0f;         ///< Of the noise, per second.
    float seed = 0.0f;
};

} // namespace Orvo::Velmora

// Pins hands and feet to target transforms through the animator's inverse kinematics, with elbow and knee hints.
// Each weight is a constant or an animator parameter, so that states can let go of a target smoothly.
#pragma once

#include "core/Namespaces.h"
#include "platform/animation/animator/Animator.h"

namespace Orvo::Velmora {

/// Where each limb goes; any may be missing, which lets that limb go for the pass.
class IKTargets {
public:
    IKTargets() = default;
    IKTargets(const IKTargets& other) = default;
    IKTargets& operator=(const IKTargets& other) = default;

    void CopyFrom(const IKTargets& inTargets) { *this = inTargets; }

    Ref<Transform> RightHand;
    Ref<Transform> LeftHand;
    Ref<Transform> RightFoot;
    Ref<Transform> LeftFoot;
    Ref<Transform> RightElbow;
    Ref<Transform> LeftElbow;
    Ref<Transform> RightKnee;
    Ref<Transform> LeftKnee;
};

/// A float that is a constant, or the animator's parameter of that name.
struct FloatAnimatableProperty {
    /// Hashes the parameter's name. The asset that holds the property calls it when it loads.
    void Init();
    float GetValue(Platform::Animator* animator) const;

    bool isParameter = false;
    std::string Parameter;
    float Value = 0.0f;
    int Hash = 0;
};

class IKSettingsData final : public DataAsset {
public:
    /// Prepares the hashes of all twelve weights, so that an elbow or a knee may follow a parameter too.
    /// This and CopyFrom walk the described fields: a weight needs its declaration and its FIELD line only.
    void OnLoaded() override;
    /// All twelve, whole. Nothing happens without a source.
    void CopyFrom(const IKSettingsData* inData);

    FloatAnimatableProperty RightHandPositionWeight{.Value = 1.0f};
    FloatAnimatableProperty RightHandRotationWeight{.Value = 1.0f};
    FloatAnimatableProperty LeftHandPositionWeight{.Value = 1.0f};
    FloatAnimatableProperty LeftHandRotationWeight{.Value = 1.0f};
    FloatAnimatableProperty RightFootPositionWeight{.Value = 1.0f};
    FloatAnimatableProperty RightFootRotationWeight{.Value = 1.0f};
    FloatAnimatableProperty LeftFootPositionWeight{.Value = 1.0f};
    FloatAnimatableProperty LeftFootRotationWeight{.Value = 1.0f};
    FloatAnimatableProperty RightElbowWeight;
    FloatAnimatableProperty LeftElbowWeight;
    FloatAnimatableProperty RightKneeWeight;
    FloatAnimatableProperty LeftKneeWeight;
};

/// Fills the animator's IK request for the pass from the settings and targets; without either, every limb lets go.
void ApplyIK(Platform::Animator& animator, const IKSettingsData* settings, const IKTargets* targets);

/// On the animator's object.
class AnimatorIK : public Component, public IKPassListener {
public:
    /// With CloneSettings, takes a private copy of the settings, or of the defaults when there are none.
    void OnWake() override;
    void OnIKPass() override;

    const Asset<IKSettingsData>& Settings() const { return _Settings; }
    IKTargets& Targets() { return _Targets; }

    Ref<Platform::Animator> Animator;
    Asset<IKSettingsData> _Settings;
    bool CloneSettings = false;
    IKTargets _Targets;
};

/// The same, for the state that carries it.
class IKStateBehaviour final : public StateBehaviour {
public:
    /// With CloneSettings, takes a private copy of the settings, if there are any.
    void OnWake() override;
    void OnStateIKPass(Platform::Animator& animator) override;

    const Asset<IKSettingsData>& Settings() const { return _Settings; }
    IKTargets& Targets() { return _Targets; }

    Asset<IKSettingsData> _Settings;
    bool CloneSettings = false;
    IKTargets _Targets;
};

} // namespace Orvo::Velmora

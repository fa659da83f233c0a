// Animator state behaviours with which designers set, damp and glide float parameters, and fire a trigger after a
// random wait, while a state is current. Times are the animator's own seconds.
#pragma once

#include "core/Namespaces.h"
#include "platform/animation/animator/Animator.h"

namespace Orvo::Velmora {

class BaseStateMachineBehaviour : public StateBehaviour {};

/// Sets floats on entering and on leaving its state, and damps others towards their values in between.
class AnimationParameterSetterStateBehaviour final : public BaseStateMachineBehaviour {
public:
    struct FloatAnimationParameterValue {
        std::string Name;
        float Value = 0.0f;
    };
    struct FloatInterpolateAnimationParameterValue {
        std::string Name;
        float Value = 0.0f;
        float DampTime = 0.0f; ///< Seconds.
    };

    void OnStateEnter(Platform::Animator& animator) override;
    void OnStateUpdate(Platform::Animator& animator) override;
    void OnStateExit(Platform::Animator& animator) override;

    std::vector<FloatAnimationParameterValue> EnterParameters;
    std::vector<FloatAnimationParameterValue> ExitParameters;
    std::vector<FloatInterpolateAnimationParameterValue> InterpolateParameters;
};

/// Glides floats towards their targets while its state is current, and forgets each one once it has arrived.
class AnimationParameterInterpolatorStateBehaviour final : public BaseStateMachineBehaviour {
public:
    struct FloatAnimationParameterValue {
        std::string Name;
        float Value = 0.0f; ///< Where the glide stands; a new one starts from 0.
        float Target = 0.0f;
        float DampTime = 0.0f; ///< The share of the way covered per second.
    };

    /// A parameter that is gliding already keeps where it stands, and takes the new target and rate.
    void SetParamater(const std::string& Name, float Target, float DampTime);
    void OnStateUpdate(Platform::Animator& animator) override;

    std::vector<FloatAnimationParameterValue> InterpolateParameters;
};

/// Hands its targets to the animator's first interpolator, in whatever state that is, when its state is entered.
class InterpolationAnimationParameterSetterStateBehaviour final : public BaseStateMachineBehaviour {
public:
    struct FloatAnimationParameterValue {
        std::string Name;
        float Target = 0.0f;
        float DampTime = 0.0f;
    };

    void OnStateEnter(Platform::Animator& animator) override;

    std::vector<FloatAnimationParameterValue> InterpolateParameters;

private:
    Ref<AnimationParameterInterpolatorStateBehaviour> m_interpolator; ///< Looked up at the first entry.
    bool m_isLookedUp = false;
};

/// Sets its trigger once a visit of its state has lasted a random time.
class RandomTimeTrigger final : public StateBehaviour {
public:
    void OnStateEnter(Platform::Animator& animator) override;
    void OnStateUpdate(Platform::Animator& animator) override;

    std::string TriggerName = "randomTimeTrigger";
    Vec2 TimeRange; ///< The least and the most seconds.
    float randomTime = 0.0f;
    bool triggered = false;
};

} // namespace Orvo::Velmora

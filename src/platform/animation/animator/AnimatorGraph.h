// The shared description of an animator: parameters, clips, and layers of states. docs/data.md shows an example.
#pragma once

#include "platform/animation/animator/Motion.h"
#include "platform/animation/animator/StateBehaviour.h"

namespace Platform {

/// "winner", "not winner", "speed > 3", "speed < 3", "gear == 1" or "gear != 1".
class AnimatorCondition {
public:
    /// Throws DataError.
    AnimatorCondition(const DataNode& node, const ParameterDeclarations& parameters);

    bool Holds(const ParameterValues& values) const;
    /// Clears the parameter if it is a trigger.
    void Consume(ParameterValues& values) const;

private:
    enum class Comparison { Greater, Less, Equal, Unequal };

    size_t m_parameter = 0;
    Comparison m_comparison = Comparison::Unequal;
    float m_operand = 0.0f;
};

struct AnimatorTransition {
    DataNode To;
    std::vector<DataNode> When; ///< All must hold.
    float After = 0.0f;         ///< How many runs through the state's motion must have gone by.
    float Seconds = 0.2f;       ///< Of the blend.

    // Worked out on loading.
    size_t Target = 0;
    std::vector<AnimatorCondition> Conditions;
};

struct AnimatorState {
    DataNode Play;
    float Speed = 1.0f;
    std::vector<AnimatorTransition> Transitions; ///< The first that is due is taken.
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;

    Motion Played; ///< Worked out on loading.
};

/// A state machine. Its clips replace what earlier layers give for the channels that they name, as far as its weight.
struct AnimatorLayer {
    OrderedMap<std::string, AnimatorState> States; ///< It starts in the first.
    std::vector<AnimatorTransition> FromAnyState;  ///< Tried first, in every state but the one that they lead to.
    float Weight = 1.0f;

    const AnimatorState& State(size_t index) const { return std::next(States.begin(), index)->second; }
};

class AnimatorGraph final : public Resource {
public:
    void OnLoaded() override;

    /// Everything that any clip drives.
    const std::vector<Channel>& Channels() const { return m_channels; }

    ParameterDeclarations Parameters; ///< All begin at 0.
    AnimationClips Clips;
    std::vector<AnimatorLayer> Layers;

private:
    void Resolve(std::vector<AnimatorTransition>& transitions, const AnimatorLayer& layer) const;

    std::vector<Channel> m_channels;
};

} // namespace Platform

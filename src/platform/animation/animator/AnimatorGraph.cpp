/*
 * Turns the data of an animator into a form that can run. Once the reflected fields are filled,
 * OnLoaded compiles the clips into one shared channel list, builds each state's motion, and
 * replaces the names of states and parameters by indices. Conditions are parsed at the same time,
 * so testing one later takes a lookup and a comparison.
 */
#include "platform/animation/animator/AnimatorGraph.h"

#include "platform/reflect/Reflect.h"

#include <sstream>

namespace Platform {

REFLECT_ENUM(ParameterType, Float, Int, Bool, Trigger);

REFLECT(StateBehaviour, Object) {}

REFLECT(AnimatorTransition) {
    FIELD(To);
    FIELD(When);
    FIELD(After);
    FIELD(Seconds);
}

REFLECT(AnimatorState) {
    FIELD(Play);
    FIELD(Speed);
    FIELD(Transitions);
    FIELD(Behaviours);
}

REFLECT(AnimatorLayer) {
    FIELD(States);
    FIELD(FromAnyState);
    FIELD(Weight);
}

REFLECT(AnimatorGraph, Resource) {
    FIELD(Parameters);
    FIELD(Clips);
    FIELD(Layers);
}

AnimatorCondition::AnimatorCondition(const DataNode& node, const ParameterDeclarations& parameters) {
    static const std::map<std::string, Comparison> Signs{
        {">", Comparison::Greater}, {"<", Comparison::Less}, {"==", Comparison::Equal}, {"!=", Comparison::Unequal}};

    std::istringstream words(node.AsText());
    std::string name;
    std::string sign;
    // "speed > 3" gives the name, the sign and the operand. A lone "winner" keeps the defaults,
    // unequal to 0, and "not winner" turns that into equal to 0.
    words >> name;
    if (name == "not") {
        words >> name;
        m_comparison = Comparison::Equal;
    } else if (words >> sign) {
        if (!Signs.contains(sign) || !(words >> m_operand))
            node.Fail("a condition is \"name\", \"not name\", or a name, one of > < == != and a number, with spaces");
        m_comparison = Signs.at(sign);
    }
    // Words left over show up here, such as "loud" in "not winner loud".
    if (std::string rest; words >> rest)
        node.Fail(fmt::format("the condition goes on with \"{}\"; write several as a list", rest));
    m_parameter = IndexOfName(parameters, name, node, "parameter");
}

bool AnimatorCondition::Holds(const ParameterValues& values) const {
    const float value = values[m_parameter].Value;
    switch (m_comparison) {
    case Comparison::Greater: return value > m_operand;
    case Comparison::Less: return value < m_operand;
    // An exact comparison, which suits truth values and small whole numbers kept as floats.
    case Comparison::Equal: return value == m_operand;
    case Comparison::Unequal: break;
    }
    return value != m_operand;
}

void AnimatorCondition::Consume(ParameterValues& values) const {
    if (values[m_parameter].Type == ParameterType::Trigger)
        values[m_parameter].Value = 0.0f;
}

void AnimatorGraph::OnLoaded() {
    // Channels and conditions are emptied before they are filled, so loading again does not pile
    // up a second set.
    m_channels.clear();
    for (auto& [name, clip] : Clips)
        clip.Compile(m_channels);
    for (AnimatorLayer& layer : Layers) {
        if (layer.States.empty())
            throw DataError("an animator's layer needs a state");
        Resolve(layer.FromAnyState, layer);
        for (auto& [name, state] : layer.States) {
            // The negated >= also turns away NaN, which a plain < 0 would let through. A speed of
            // 0 is allowed and holds the motion still.
            if (!(state.Speed >= 0.0f) || std::ranges::count(state.Behaviours, nullptr) > 0)
                throw DataError(fmt::format("the state {} has a negative speed or an empty behaviour", name));
            // The motion keeps pointers into Clips, so that map must not change afterwards.
            state.Played = Motion(state.Play, Clips, Parameters);
            Resolve(state.Transitions, layer);
        }
    }
}

void AnimatorGraph::Resolve(std::vector<AnimatorTransition>& transitions, const AnimatorLayer& layer) const {
    for (AnimatorTransition& transition : transitions) {
        // The index counts within this layer's own states, so a transition cannot lead into
        // another layer.
        transition.Target = IndexOfName(layer.States, transition.To.AsText(), transition.To, "state");
        transition.Conditions.clear();
        for (const DataNode& condition : transition.When)
            transition.Conditions.emplace_back(condition, Parameters);
    }
}

} // namespace Platform

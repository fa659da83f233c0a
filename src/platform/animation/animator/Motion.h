// What a state plays: one clip, or a blend of motions that are laid out along one parameter or over two.
#pragma once

#include "platform/animation/animator/AnimationClip.h"
#include "platform/animation/animator/AnimatorParameters.h"

namespace Platform {

using AnimationClips = OrderedMap<std::string, AnimationClip>;

/// The place of a name among a map's keys. `what` is for the DataError of an unknown name.
template<class T>
size_t IndexOfName(const OrderedMap<std::string, T>& map, std::string_view name, const DataNode& at,
                   std::string_view what) {
    for (size_t index = 0; const auto& [key, value] : map) {
        if (key == name)
            return index;
        ++index;
    }
    at.Fail(fmt::format("there is no {} \"{}\"", what, name));
}

class Motion {
public:
    /// Plays nothing.
    Motion() = default;
    /// The clips must outlive it. Throws DataError.
    Motion(const DataNode& node, const AnimationClips& clips, const ParameterDeclarations& parameters);

    /// Calls `visit(clip, weight)` for each clip that has a share in the motion now. The weights add up to `weight`.
    void ForEachClip(const ParameterValues& values, float weight, const auto& visit) const {
        if (m_clip)
            visit(*m_clip, weight);
        if (m_children.empty())
            return;
        const Shares shares = SharesAt(values);
        for (size_t i = 0; i < m_children.size(); ++i)
            if (shares[i] > 0.0f)
                m_children[i].ForEachClip(values, weight * shares[i], visit);
    }

    /// Seconds: the mean length of the clips that move, by their weights. 0 when there are only poses.
    float Length(const ParameterValues& values) const;
    bool HasEvents() const { return m_hasEvents; }

private:
    static constexpr size_t MaxPoints = 16;
    using Shares = std::array<float, MaxPoints>;

    void ReadBlend(const DataNode& node, const AnimationClips& clips, const ParameterDeclarations& parameters);
    Shares SharesAt(const ParameterValues& values) const;

    const AnimationClip* m_clip = nullptr;
    std::vector<Motion> m_children;
    std::vector<size_t> m_axes; ///< The indices of one or two parameters.
    std::vector<Vec2> m_points; ///< Of each child, times m_scale.
    Vec2 m_scale; ///< Makes the points span 1 on each axis, so that km/h do not outweigh a steer of -1..1.
    bool m_moves = false;
    bool m_hasEvents = false;
};

} // namespace Platform

/*
 * Builds the tree of clips and blends that a state plays, and works out how much each child counts
 * at the present parameter values. Leaves point at clips, while blends hold child motions at
 * scaled points. Once built, the tree is only read, and the values are handed in with each call.
 */
#include "platform/animation/animator/Motion.h"

namespace Platform {

// A scalar names a clip, null leaves a motion without clips, and anything else is read as a blend.
// Children come through here too, so blends can nest.
Motion::Motion(const DataNode& node, const AnimationClips& clips, const ParameterDeclarations& parameters) {
    if (node.IsScalar()) {
        m_clip = &std::next(clips.begin(), IndexOfName(clips, node.AsText(), node, "clip"))->second;
        m_moves = m_clip->Length() > 0.0f;
        m_hasEvents = !m_clip->Events.empty();
    } else if (!node.IsNull()) {
        ReadBlend(node, clips, parameters);
    }
}

void Motion::ReadBlend(const DataNode& node, const AnimationClips& clips, const ParameterDeclarations& parameters) {
    node.ExpectKeys({"Blend", "Points"});
    const DataNode& blend = node.At("Blend");
    for (const DataNode& name : blend.IsList() ? blend.Items(2) : std::span(&blend, 1))
        m_axes.push_back(IndexOfName(parameters, name.AsText(), name, "parameter"));

    Vec2 low(Math::MaxFloat);
    Vec2 high(-Math::MaxFloat);
    for (const DataNode& entry : node.At("Points").Items()) {
        const DataNode& place = entry.Items(2)[0];
        const Vec2 point = blend.IsList() ? FromData<Vec2>(place) : Vec2(place.AsFloat(), 0.0f);
        // Two points in one place would make SharesAt divide by a distance of 0.
        if (!Math::IsFinite(point) || std::ranges::find(m_points, point) != m_points.end())
            place.Fail("each point of a blend needs a place of its own");
        m_points.push_back(point);
        const Motion& child = m_children.emplace_back(entry.Items(2)[1], clips, parameters);
        m_moves |= child.m_moves;
        m_hasEvents |= child.m_hasEvents;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Shares has a fixed size, which sets the upper limit; without any point there would be no
    // share to divide by.
    if (m_points.empty() || m_points.size() > MaxPoints)
        node.Fail(fmt::format("a blend has from 1 to {} points", MaxPoints));

    // For speeds from 0 to 120, a point at 60 lands on 0.5. The lower bound covers an axis without
    // extent, as with a single point.
    m_scale = 1.0f / glm::max(high - low, Vec2(Math::TinyLength));
    for (Vec2& point : m_points)
        point *= m_scale;
}

// Each point's influence falls linearly towards every other point, and the least of these counts. Along one axis that
// is plain interpolation between neighbours; over two it is smooth, exact at the points, and needs no triangles.
Motion::Shares Motion::SharesAt(const ParameterValues& values) const {
    // With points at 0, 0.5 and 1, a place of 0.25 gives shares of 0.5, 0.5 and 0. Beyond the last
    // point, that point keeps 1 and the others fall to 0.
    const Vec2 at = m_scale * Vec2(values[m_axes[0]].Value, m_axes.size() > 1 ? values[m_axes[1]].Value : 0.0f);
    Shares shares{};
    float total = 0.0f;
    for (size_t i = 0; i < m_points.size(); ++i) {
        float share = 1.0f;
        for (size_t other = 0; other < m_points.size() && share > 0.0f; ++other) {
            const Vec2 towards = m_points[other] - m_points[i];
            if (other != i)
                share = std::min(share, 1.0f - Math::Dot(at - m_points[i], towards) / Math::LengthSquared(towards));
        }
        total += shares[i] = std::max(share, 0.0f);
    }
    // The nearest point has a share of at least one half, so the total is not 0 for a finite
    // place.
    for (float& share : shares)
        share /= total;
    return shares;
}

float Motion::Length(const ParameterValues& values) const {
    if (!m_moves)
        return 0.0f;
    float seconds = 0.0f;
    float moving = 0.0f;
    ForEachClip(values, 1.0f, [&](const AnimationClip& clip, float weight) {
        seconds += weight * clip.Length();
        moving += clip.Length() > 0.0f ? weight : 0.0f;
    });
    // Still poses are left out of the mean: a clip of 2 seconds at 0.25 beside a pose at 0.75
    // gives 0.5 / 0.25 = 2 seconds.
    return moving > 0.0f ? seconds / moving : 0.0f;
}

} // namespace Platform

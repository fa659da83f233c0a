// Components for looking at lines while a track scene is built. They take no part in a race.
#pragma once

#include "platform/graphics/LineRenderer.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

/// Shows its points as a loop of straight lines.
class LinearSpline final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    void AddPoint(Vec3 position, Quat /*rotation*/) { m_points.push_back({.mPosition = position}); }
    /// From the first point at 0, round the loop and back to it at 1. Only the position is set. Throws without points.
    SplinePoint GetPoint(float t) const;

    std::vector<SplinePoint> m_points;
    Ref<Platform::LineRenderer> LineRenderer;
    int NumLines = 0; ///< Vertices to draw.
};

/// Holds a spline for a scene's drawing tools.
class SplineBh final : public Component {
public:
    const Asset<Velmora::Spline>& Spline() const { return m_spline; }
    void SetSpline(Asset<Velmora::Spline> spline) { m_spline = std::move(spline); }

    Asset<Velmora::Spline> m_spline;
    Ref<Platform::LineRenderer> LineRenderer;
    int NumLines = 0;
    float yDistanceFromGroundCollider = 10.0f;
};

} // namespace Orvo::Velmora

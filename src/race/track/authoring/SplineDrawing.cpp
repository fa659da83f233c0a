/*
 * Rebuilds a closed polyline in each frame by sampling LinearSpline at even steps; for SplineBh
 * there is only the field registration here.
 */
#include "race/track/authoring/SplineDrawing.h"

namespace Orvo::Velmora {

REFLECT(LinearSpline, Component) {
    FIELD(m_points);
    FIELD(LineRenderer);
    FIELD(NumLines);
}

REFLECT(SplineBh, Component) {
    FIELD(m_spline);
    FIELD(LineRenderer);
    FIELD(NumLines);
    FIELD(yDistanceFromGroundCollider);
}

void LinearSpline::OnStart() {
    if (!LineRenderer)
        Log::Error("No LineRenderer selected");
}

void LinearSpline::OnFrame() {
    if (!LineRenderer)
        return;
    LineRenderer->Points.clear();
    for (int k = 0; k < NumLines && !m_points.empty(); ++k)
        LineRenderer->Points.push_back(GetPoint(static_cast<float>(k) / static_cast<float>(NumLines)).Position());
}

SplinePoint LinearSpline::GetPoint(float t) const {
    // With four points, t = 0.625 gives place 2.5, halfway from point 2 to point 3.
    const float place = static_cast<float>(m_points.size()) * Math::Repeat(t, 1.0f);
    // The upper bound keeps a place rounded up to the size in range. Without points index is 0,
    // and at() throws before the modulo by zero.
    const size_t index = std::min(static_cast<size_t>(Math::FloorToInt(place)), m_points.size() - 1);
    const Vec3 from = m_points.at(index).Position();
    const Vec3 to = m_points[(index + 1) % m_points.size()].Position();
    return {.mPosition = Math::Lerp(from, to, place - static_cast<float>(index))};
}

} // namespace Orvo::Velmora

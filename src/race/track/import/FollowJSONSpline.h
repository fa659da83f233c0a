// Carries its object along a Catmull-Rom curve through the points of a JSON file: {"points": [{"x", "y", "z"}, ...]}.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/TextAsset.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class FollowJSONSpline final : public Component {
public:
    struct Spline {
        /// From the first point at 0 to the last at 1; the curve does not close. Throws without points.
        Vec3 GetPoint(float t) const;

        std::vector<Vec3> points;
    };

    /// For a file without a readable list of points it logs an error and disables itself.
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    Asset<TextAsset> json;
    Vec3 offset{0.0f, 2.0f, 0.0f}; ///< In the parent's space.
    float t = 0.0f;
    float lapTime = 200.0f; ///< Seconds.
    bool follow = true;

private:
    void ApplyOffset();

    Spline m_spline;
};

} // namespace Orvo::Velmora

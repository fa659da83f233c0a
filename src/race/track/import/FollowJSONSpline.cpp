/*
 * Parses the curve when enabled, then moves the object along it in each frame. The position is
 * always set afresh from the curve before the offset is added, so the offset does not pile up from
 * frame to frame.
 */
#include "race/track/import/FollowJSONSpline.h"

namespace Orvo::Velmora {

REFLECT(FollowJSONSpline, Component) {
    FIELD(json);
    FIELD(offset);
    FIELD(t);
    FIELD(lapTime);
    FIELD(follow);
}

namespace {

/// Throws DataError.
std::vector<Vec3> ReadPoints(const TextAsset& json) {
    const DataNode document = DataNode::ParseJson(json.Contents, json.AssetName());
    std::vector<Vec3> points;
    for (const DataNode& point : document.At("points").Items())
        points.emplace_back(point.At("x").AsFloat(), point.At("y").AsFloat(), point.At("z").AsFloat());
    // An empty list counts as a read error, because GetPoint cannot work without points.
    if (points.empty())
        document.Fail("there are no points");
    return points;
}

} // namespace

Vec3 FollowJSONSpline::Spline::GetPoint(float t) const {
    const int last = static_cast<int>(points.size()) - 1;
    // With three points, t = 0.75 gives place 1.5: segment 1, halfway along.
    const float place = static_cast<float>(last) * Math::Clamp01(t);
    const int segment = std::max(Math::ToInt(place), 0);
    const float u = place - static_cast<float>(segment);

    const auto at = [&](int index) { return points.at(static_cast<size_t>(Math::Clamp(index, 0, last))); };
    const Vec3 from = at(segment);
    const Vec3 to = at(segment + 1);
    // Each tangent is half the chord between a point's neighbours. Beyond either end the clamped
    // index repeats the end point.
    const Vec3 leaving = 0.5f * (to - at(segment - 1));
    const Vec3 arriving = 0.5f * (at(segment + 2) - from);

    const Vec3 cubic = 2.0f * (from - to) + leaving + arriving;
    const Vec3 square = 3.0f * (to - from) - 2.0f * leaving - arriving;
    return ((cubic * u + square) * u + leaving) * u + from;
}

void FollowJSONSpline::OnEnable() {
    try {
        m_spline.points = ReadPoints(*json);
    } catch (const std::exception& error) {
        Log::Error("{0} cannot read its curve: {1}", Describe(), error.what());
        SetEnabled(false);
    }
}

void FollowJSONSpline::OnStart() {
    GetTransform().SetPosition(m_spline.GetPoint(t));
    ApplyOffset();
}

void FollowJSONSpline::OnFrame() {
    const float step = Time::Delta() / lapTime;
    if (follow)
        t += step;
    // Exactly 1 is kept, so the last point can be reached; 1.25 becomes 0.25.
    if (t > 1.0f)
        t = std::fmod(t, 1.0f);
    // The object turns towards the next step while still on the curve. With the offset applied
    // first, it would tilt back towards the line.
    GetTransform().SetPosition(m_spline.GetPoint(t));
    GetTransform().LookAt(m_spline.GetPoint(std::fmod(t + step, 1.0f)));
    ApplyOffset();
}

void FollowJSONSpline::ApplyOffset() {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + offset);
}

} // namespace Orvo::Velmora

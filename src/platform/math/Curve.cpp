/*
 * A curve keeps its keys sorted by time, and both evaluation and insertion find their place by
 * binary search. Factories sort first and then, for plain points, derive tangents from the
 * neighbours. Evaluation wraps the time into the key range if asked, picks the segment around it
 * and blends with a cubic.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {
namespace {

float Slope(const CurveKey& from, const CurveKey& to) {
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0.0f;
}

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    // Must come before the arithmetic, where an infinite tangent would turn into NaN.
    if (std::isinf(from.OutTangent) || std::isinf(to.InTangent))
        return from.Value;
    const float width = to.Time - from.Time;
    const float t = (time - from.Time) / width;
    const float rise = to.Value - from.Value;
    // Tangents are slopes per unit of time; times the width they become slopes per unit of t,
    // which runs 0..1.
    const float leaving = from.OutTangent * width;
    const float arriving = to.InTangent * width;
    return from.Value +
           t * (leaving + t * (3.0f * rise - 2.0f * leaving - arriving + t * (leaving + arriving - 2.0f * rise)));
}

} // namespace

Curve::Curve(std::initializer_list<Vec2> points) : Curve(FromPoints(points)) {}

Curve Curve::FromPoints(std::span<const Vec2> points) {
    std::vector<CurveKey> keys;
    for (const Vec2& point : points)
        keys.push_back({point.x, point.y});
    Curve curve = FromKeys(std::move(keys));
    // Tangents depend on neighbours, so they can only be set once the keys are sorted.
    for (int i = 0; i < std::ssize(points); ++i)
        curve.SmoothTangents(i);
    return curve;
}

Curve Curve::FromKeys(std::vector<CurveKey> keys) {
    Curve curve;
    curve.m_keys = std::move(keys);
    // Stable, so keys at the same time keep their given order, which decides the value at a jump.
    std::ranges::stable_sort(curve.m_keys, {}, &CurveKey::Time);
    return curve;
}

Curve Curve::Constant(float value) {
    return Linear(0.0f, value, 1.0f, value);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // With two points both tangents equal the slope between them, and the cubic's higher terms
    // cancel to a straight line.
    return {Vec2(startTime, startValue), Vec2(endTime, endValue)};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The tangents stay 0, so the curve is flat at both ends: a quarter of the way in time covers
    // about 0.156 of the rise.
    return FromKeys({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;

    const float start = StartTime();
    const float length = EndTime() - start;
    // For keys from 1 to 3, time 3.5 loops to 1.5 and ping-pongs to 2.5. The end time itself is
    // not wrapped, so it still gives the last key's value.
    if (Wrap != WrapMode::Clamp && length > 0.0f && (time < start || time > EndTime()))
        time = start +
               (Wrap == WrapMode::Loop ? Math::Repeat(time - start, length) : Math::PingPong(time - start, length));

    // Strictly later, so the segment handed on always has a width above zero.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &CurveKey::Time);
    if (next == m_keys.begin())
        return m_keys.front().Value;
    if (next == m_keys.end())
        return m_keys.back().Value;
    return Hermite(next[-1], *next, time);
}

int Curve::AddKey(const CurveKey& key) {
    const auto position = std::ranges::lower_bound(m_keys, key.Time, {}, &CurveKey::Time);
    if (position != m_keys.end() && position->Time == key.Time)
        return -1;
    // Taken before the insertion, which may invalidate the iterator.
    const auto index = static_cast<int>(position - m_keys.begin());
    m_keys.insert(position, key);
    return index;
}

int Curve::AddKey(float time, float value) {
    const int index = AddKey({time, value});
    if (index >= 0) {
        // This replaces the neighbours' tangents too, even ones set by hand.
        for (int i = std::max(index - 1, 0); i <= index + 1 && i < std::ssize(m_keys); ++i)
            SmoothTangents(i);
    }
    return index;
}

void Curve::RemoveKey(int index) {
    if (index < 0 || index >= std::ssize(m_keys))
        throw std::out_of_range("The curve has no such key");
    m_keys.erase(m_keys.begin() + index);
}

void Curve::SmoothTangents(int index) {
    // An index outside the keys throws std::out_of_range here.
    CurveKey& key = m_keys.at(index);
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < std::ssize(m_keys);
    const float slopes =
        (hasPrevious ? Slope(m_keys[index - 1], key) : 0.0f) + (hasNext ? Slope(key, m_keys[index + 1]) : 0.0f);
    // An end key takes its only slope whole, and a lone key gets 0. Between slopes of 2 and 4 a
    // key gets 3.
    key.InTangent = key.OutTangent = hasPrevious && hasNext ? 0.5f * slopes : slopes;
}

} // namespace Platform

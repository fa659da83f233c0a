// A function of one variable, drawn through keys with cubic Hermite segments.
#pragma once

#include "platform/math/Math.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace Platform {

struct CurveKey {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f; ///< Slope on arriving. An infinite tangent makes its segment a step.
    float OutTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;
};

class Curve {
public:
    /// What happens outside the keys.
    enum class WrapMode { Clamp, Loop, PingPong };

    Curve() = default;
    /// Through (time, value) points, with smooth tangents; two points make a straight line.
    Curve(std::initializer_list<Vec2> points);
    static Curve FromPoints(std::span<const Vec2> points);
    static Curve FromKeys(std::vector<CurveKey> keys);
    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 without keys.
    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<CurveKey>& Keys() const { return m_keys; }
    bool IsEmpty() const { return m_keys.empty(); }
    float StartTime() const { return IsEmpty() ? 0.0f : m_keys.front().Time; }
    float EndTime() const { return IsEmpty() ? 0.0f : m_keys.back().Time; }

    /// Returns the new key's index, or -1 when there already is a key at that time.
    int AddKey(const CurveKey& key);
    /// The same, smoothing the tangents of the new key and its neighbours.
    int AddKey(float time, float value);
    void RemoveKey(int index);
    /// Gives a key the mean of the slopes to its neighbours.
    void SmoothTangents(int index);

    bool operator==(const Curve&) const = default;

    WrapMode Wrap = WrapMode::Clamp;

private:
    std::vector<CurveKey> m_keys;
};

// The written forms; see reflect/MathValues.cpp.
class DataNode;
class ReadContext;
void ReadValue(Curve& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const Curve& value);

} // namespace Platform

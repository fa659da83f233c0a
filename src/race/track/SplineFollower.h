// Keeps a vehicle's place on a track spline: the point level with it, its distance to the side, and its crossings of
// the start of the loop. It updates on every fixed step, with one step of search and no allocation.
#pragma once

#include "platform/math/Format.h"
#include "platform/scene/Component.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class SplineFollower final : public Component {
public:
    using OnLapCompleteHandler = Handler<void()>;

    void OnFixedStep() override;
    void OnLateFrame() override;

    /// Does nothing without a spline.
    void MyUpdate(Vec3 position);
    /// Call after a teleport: the next updates search the whole spline.
    void Reset() { mSkipPrevPointCount = GlobalSearches; }

    const Asset<Spline>& MySpline() const { return ReferenceSpline; }
    void SetMySpline(Asset<Spline> spline) { ReferenceSpline = std::move(spline); }
    bool HasCurrentPoint() const { return m_currentPoint.Idx() >= 0; }
    /// Overwritten by each update.
    const SplinePoint& CurrentPoint() const { return m_currentPoint; }
    /// Positive to the right of travel. Height above the line counts too.
    float LateralDistance() const { return m_lateralDistanceFromPoint; }
    /// Whether the vehicle, widened by the first margin, is within the track, widened by the second.
    bool IsInsideSpline(float addToLateralDistance, float addToBorderDistance);

    void RegisterOnLapEventHandler(OnLapCompleteHandler handler) { m_LapEvent.Add(std::move(handler)); }
    void UnregisterOnLapEventHandler(const OnLapCompleteHandler& handler) { m_LapEvent.Remove(handler); }
    void RegisterOnReverseLapHandler(OnLapCompleteHandler handler) { m_ReverseLapEvent.Add(std::move(handler)); }
    void UnregisterOnReverseLapHandler(const OnLapCompleteHandler& handler) { m_ReverseLapEvent.Remove(handler); }

    void SplineLog(std::string_view format, const auto&... args) const { WriteLog(Format(format, args...)); }

    bool DebugStop = false; ///< Logs and draws each update.
    Asset<Spline> ReferenceSpline;
    float lastDistance = -Math::MaxFloat; ///< Along the loop.
    bool m_AutoUpdates = true;

private:
    static constexpr int GlobalSearches = 2;

    void Locate(Vec3 position, Vec3 ownPosition);
    void DetectLaps();
    void WriteLog(const std::string& text) const;

    SplinePoint m_currentPoint;
    int mSkipPrevPointCount = GlobalSearches;
    float m_lateralDistanceFromPoint = 0.0f;
    int m_lastSplineIdx = -1;
    Signal<> m_LapEvent;
    Signal<> m_ReverseLapEvent;

    // What is drawn: the point, the next one and the vehicle. They freeze while the vehicle is outside the track.
    Vec3 m_Pt1;
    Vec3 m_Pt2;
    Vec3 m_Position;
    bool m_CollectPoints = true;
};

/// For development: keeps one object on the point of a spline that is closest to another.
class SplineFollowerDebug final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    Asset<Velmora::Spline> Spline;
    Ref<SceneObject> SourceObject;
    Ref<SceneObject> DestinationObject;
};

} // namespace Orvo::Velmora

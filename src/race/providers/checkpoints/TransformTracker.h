// Objects beside the track, checkpoints above all, announce themselves when they start, and a provider keeps the point
// of the median spline that is closest to each. It hears only of those that start after its Init.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::Velmora {

class Spline;
struct SplinePoint;

class TrackedTransformStartedEvent final : public GameEvent {
public:
    Ref<Transform> TrackedTransform;
};

class TrackedTransformController final : public Component {
public:
    void OnStart() override { RaiseStartedEvent(); }
    void RaiseStartedEvent();
    Ref<Transform> TrackedTransform();

    Asset<TrackedTransformStartedEvent> startedEvent; ///< May be unset.
    Ref<Transform> trackedTransform;                  ///< Its own, when unset.
};

class TransformTrackerDataProvider final : public BaseRaceDataProvider {
public:
    struct Data {
        const Velmora::SplinePoint* SplinePoint = nullptr; ///< One of the spline's own; null when none was found.
    };

    void Init(RaceGameState& gameState) override;
    void Uninit() override;
    void OnFrame() override;

    const OrderedMap<Ref<Transform>, Data>& DataMap() const { return dataMap; }
    /// Null for an object that is not tracked.
    const Data* GetData(Ref<Transform> trackedTransform) const { return dataMap.TryGet(trackedTransform); }
    void UpdateTrackedTransformSplinePosition(Ref<Transform> trackedTransform);

    Asset<TrackedTransformStartedEvent> trackedTransformStartedEvent;

private:
    void TrackedTransformStartedEventRaised(const TrackedTransformStartedEvent& event);
    void PostRaceEventRaised() { Uninit(); }

    Asset<Spline> spline;
    OrderedMap<Ref<Transform>, Data> dataMap;
};

} // namespace Orvo::Velmora

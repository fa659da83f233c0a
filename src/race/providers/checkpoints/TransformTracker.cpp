/*
 * Controllers raise an event that carries their transform; the provider adds it to its map and
 * finds the closest spline point at once, then again each frame, so that a moving object stays up
 * to date. This works between Init and Uninit, and the post-race state also triggers Uninit, after
 * which no points are left.
 */
#include "race/providers/checkpoints/TransformTracker.h"

#include "race/track/TrackManager.h"

namespace Orvo::Velmora {

REFLECT(TrackedTransformStartedEvent, GameEvent) {}

REFLECT(TrackedTransformController, Component) {
    FIELD(startedEvent);
    FIELD(trackedTransform);
    METHOD(RaiseStartedEvent);
}

REFLECT(TransformTrackerDataProvider, BaseRaceDataProvider) {
    FIELD(trackedTransformStartedEvent);
}

Ref<Transform> TrackedTransformController::TrackedTransform() {
    // The fallback is written back to the field, so later calls return the same transform.
    if (!trackedTransform)
        trackedTransform = GetTransform();
    return trackedTransform;
}

void TrackedTransformController::RaiseStartedEvent() {
    if (!startedEvent)
        return;
    startedEvent->TrackedTransform = TrackedTransform();
    startedEvent->Raise();
}

void TransformTrackerDataProvider::Init(RaceGameState&) {
    // Fetched before the listener is registered, because the handler uses the spline straight
    // away.
    spline = TrackManager::Instance()->MedianSpline();
    dataMap.clear();
    GameEvent::Register(trackedTransformStartedEvent, this,
                        &TransformTrackerDataProvider::TrackedTransformStartedEventRaised);
    GameEvent::Register(GameStatePostRaceEvent, this, &TransformTrackerDataProvider::PostRaceEventRaised);
}

void TransformTrackerDataProvider::Uninit() {
    GameEvent::Unregister(trackedTransformStartedEvent, this,
                          &TransformTrackerDataProvider::TrackedTransformStartedEventRaised);
    GameEvent::Unregister(GameStatePostRaceEvent, this, &TransformTrackerDataProvider::PostRaceEventRaised);
    // With the map empty, a later OnFrame has nothing to visit and does not touch the null spline.
    dataMap.clear();
    spline = nullptr;
}

void TransformTrackerDataProvider::OnFrame() {
    for (const Ref<Transform>& tracked : dataMap | std::views::keys)
        UpdateTrackedTransformSplinePosition(tracked);
}

void TransformTrackerDataProvider::TrackedTransformStartedEventRaised(const TrackedTransformStartedEvent& event) {
    if (!event.TrackedTransform)
        return;
    // A transform that announces itself again has its entry reset, not doubled.
    dataMap[event.TrackedTransform] = {};
    UpdateTrackedTransformSplinePosition(event.TrackedTransform);
}

void TransformTrackerDataProvider::UpdateTrackedTransformSplinePosition(Ref<Transform> trackedTransform) {
    // A transform that was never announced is ignored here, not added.
    if (Data* data = dataMap.TryGet(trackedTransform); data && trackedTransform)
        data->SplinePoint = spline->GetClosestPoint(trackedTransform->Position());
}

} // namespace Orvo::Velmora

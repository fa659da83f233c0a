/*
 * Takes the main spline from the track manager at the start, and registers the fields for
 * reflection.
 */
#include "race/track/respawn/SplineRepositioner.h"

#include "core/logging/LogManager.h"
#include "platform/reflect/ReflectMore.h"
#include "race/track/TrackManager.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ESplineSide, eNearest, eLeft, eRight, eCenter);

REFLECT(SplineRepositioner, Component) {
    FIELD(vehicle);
    FIELD(repositionHeight);
}

REFLECT_MORE(VKZ::VKZBike) {
    FIELD(SplineRepositioner);
}

void SplineRepositioner::OnStart() {
    // A missing manager and a manager without a spline both leave Spline null; only the logged
    // message tells them apart.
    const Ref<TrackManager> track = TrackManager::Instance();
    Spline = track ? track->Spline() : nullptr;
    if (Spline)
        return;
    LogManager::Log(LogSeverity::ERROR, LogManager::BIKE_CONTROLLER_LOGCTX,
                    track ? "Missing Spline!" : "Missing TrackManager!");
    SetEnabled(false);
}

} // namespace Orvo::Velmora

#include "race/track/respawn/SplineRepositioner.h"

#include "core/logging/LogManager.h"
#include "race/track/TrackManager.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ESplineSide, eNearest, eLeft, eRight, eCenter);

REFLECT(SplineRepositioner, Component) {
    FIELD(vehicle);
    FIELD(repositionHeight);
}

void SplineRepositioner::OnStart() {
    const Ref<TrackManager> track = TrackManager::Instance();
    Spline = track ? track->Spline() : nullptr;
    if (Spline)
        return;
    LogManager::Log(LogSeverity::ERROR, LogManager::BIKE_CONTROLLER_LOGCTX,
                    track ? "Missing Spline!" : "Missing TrackManager!");
    SetEnabled(false);
}

} // namespace Orvo::Velmora

/*
 * Times how long the first human's vehicle has been headed against the track, and raises an event
 * when the warning state changes. Init collects the references and enables the frame updates;
 * Uninit stops them and resets the state.
 */
#include "race/session/components/WrongWayGameComponent.h"

#include "core/travel/SceneSystem.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/Spline.h"
#include "race/track/TrackManager.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(WrongWayEvent, GameEvent) {}

REFLECT(WrongWayGameComponent, BaseRaceGameComponent) {
    FIELD(MaxWrongWayAllowedTime);
    FIELD(WrongWayEvent);
}

void WrongWayGameComponent::Init() {
    SplineReference = TrackManager::Instance()->Spline();
    RacePlayerControllerReference = SceneSystem::Instance()->GetHumanPlayerController(0).As<RacePlayerController>();
    VehicleReference = RacePlayerControllerReference->GetVehicle();
    VehicleDataProviderRef = VehicleReference->GetVehicleDataProvider();
    // Enabled last, since OnFrame uses the references gathered above without checking them.
    SetEnabled(true);
}

void WrongWayGameComponent::Uninit() {
    SetEnabled(false);
    WrongWay = false;
    WrongWayTime = 0.0f;
}

void WrongWayGameComponent::OnFrame() {
    const SplinePoint* ClosestPoint = SplineReference->GetClosestPoint(VehicleReference->GetTransform().Position());
    // Without a closest point the direction is unknown, so the timer and the warning stay as they
    // are.
    if (!ClosestPoint)
        return;

    const bool PrevWrongWay = WrongWay;
    const bool backwards = VehicleDataProviderRef->IsHeadedBackwards(ClosestPoint->Tangent());
    // One frame in the right direction resets the timer. With a limit of 3 s, 2.9 s backwards
    // raises nothing, 3 s begins the warning, and the first frame forwards ends it at once.
    WrongWayTime = backwards ? WrongWayTime + Time::Delta() : 0.0f;
    WrongWay = backwards && WrongWayTime >= MaxWrongWayAllowedTime;
    if (WrongWay != PrevWrongWay) {
        WrongWayEvent->GoingWrongWay = WrongWay;
        WrongWayEvent->Raise();
    }
}

} // namespace Orvo::Velmora

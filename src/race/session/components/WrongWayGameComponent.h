// Warns when the human's vehicle has pointed against the direction of the track for some time.
#pragma once

#include "core/events/GameEvent.h"
#include "race/session/components/BaseRaceGameComponent.h"

namespace Orvo::Velmora {

class RacePlayerController;
class Spline;
class Vehicle;
class VehicleDataProvider;

/// Raised once when the wrong way begins and once when it ends.
class WrongWayEvent : public GameEvent {
public:
    bool GoingWrongWay = false;
};

class WrongWayGameComponent final : public BaseRaceGameComponent {
public:
    void OnWake() override { SetEnabled(false); }
    void Init() override;
    void Uninit() override;
    void OnFrame() override;

    float MaxWrongWayAllowedTime = 3.0f; ///< Seconds.
    Asset<Velmora::WrongWayEvent> WrongWayEvent;

private:
    Asset<Spline> SplineReference;
    Ref<Vehicle> VehicleReference;
    Ref<VehicleDataProvider> VehicleDataProviderRef;
    Ref<RacePlayerController> RacePlayerControllerReference;
    bool WrongWay = false;
    float WrongWayTime = 0.0f;
};

} // namespace Orvo::Velmora

#include "race/track/TrackManager.h"

#include "db/GameDBSystem.h"
#include "platform/device/Log.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "vehicle/Vehicle.h"
#include "visuals/reflection/PlanarReflection.h"
#include "visuals/vehicle/CarVehiclePlaneProvider.h"

namespace Orvo::Velmora {

REFLECT(TrackManager, Singleton<TrackManager>) {
    FIELD(spline);
    FIELD(medianSpline);
    FIELD(aiSpline);
    FIELD(AsphaltPlanarReflection);
}

void TrackManager::Init() {
    const RaceEvent& race = Require(RaceEventUtils::GetSingleRaceEvent(RaceGameState::Current()->RaceEvent));
    const std::shared_ptr<RaceEventCompetitor> human = race.GetLocalHumanPlayerCompetitor(0);
    const RaceEventCompetitor& reference = Require(human ? human : race.GetCompetitors().at(0));
    const Asset<DBVehicleSpec>& spec = Require(reference.Data).Driver->Vehicle->AIVehicleSpec;

    const auto row = GameDBSystem::Instance()->GetSplineSpeedData(race.Track, race.Weather, spec);
    if (row && !row->Samples.empty())
        spline->SetMaxSpeedData(row->Samples);
    else
        Log::Warning("No MaxSpeed info on spline!");
}

void TrackManager::SetLocalHumanVehicle(Ref<Vehicle> vehicle) {
    // A bike carries no plane provider, which needs four wheels: the reflection then keeps the fixed plane of the
    // circuit's scene.
    if (!AsphaltPlanarReflection || !vehicle)
        return;
    const Ref<CarVehiclePlaneProvider> provider = vehicle->GetComponentInChildren<CarVehiclePlaneProvider>();
    if (!provider || !provider->SmoothPlaneTransform)
        return;
    const Ref<Transform> plane = provider->SmoothPlaneTransform;
    plane->Owner().SetParent(nullptr);
    AsphaltPlanarReflection->PlaneTransform = plane;
}

} // namespace Orvo::Velmora

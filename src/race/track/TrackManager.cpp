/*
 * Gives the main spline its maximum speeds from the game database and hands a vehicle to the
 * asphalt's planar reflection. Init resolves the current race event, picks one competitor from it
 * and looks the speeds up by track, weather and that competitor's AI vehicle spec.
 */
#include "race/track/TrackManager.h"

#include "db/GameDBSystem.h"
#include "platform/device/Log.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/AsphaltReflection.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(AsphaltReflection, Component) {}

REFLECT(TrackManager, Singleton<TrackManager>) {
    FIELD(spline);
    FIELD(medianSpline);
    FIELD(aiSpline);
    FIELD(AsphaltPlanarReflection);
}

void TrackManager::Init() {
    const RaceEvent& race = Require(RaceEventUtils::GetSingleRaceEvent(RaceGameState::Current()->RaceEvent));
    const std::shared_ptr<RaceEventCompetitor> human = race.GetLocalHumanPlayerCompetitor(0);
    // Without a local human, the first competitor stands in as the reference; at(0) throws if the
    // race has none.
    const RaceEventCompetitor& reference = Require(human ? human : race.GetCompetitors().at(0));
    const Asset<DBVehicleSpec>& spec = Require(reference.Data).Driver->Vehicle->AIVehicleSpec;

    const auto row = GameDBSystem::Instance()->GetSplineSpeedData(race.Track, race.Weather, spec);
    // A missing row and a row without samples are treated alike: the spline's speed data is not
    // touched.
    if (row && !row->Samples.empty())
        spline->SetMaxSpeedData(row->Samples);
    else
        Log::Warning("No MaxSpeed info on spline!");
}

void TrackManager::SetLocalHumanVehicle(Ref<Vehicle> vehicle) {
    if (AsphaltPlanarReflection && vehicle)
        AsphaltPlanarReflection->FollowGroundUnder(*vehicle);
}

} // namespace Orvo::Velmora

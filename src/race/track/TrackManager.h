// Holds the three splines of the circuit whose scene is loaded. They have a point for each station, index by index.
#pragma once

#include "core/foundation/Singleton.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class AsphaltReflection;
class Vehicle;

class TrackManager final : public Singleton<TrackManager> {
public:
    /// Loads the database's speeds for this race into the main spline. The game mode calls it once, during set-up.
    void Init();
    /// Lets the asphalt's reflection, if there is one, follow the ground under that vehicle.
    void SetLocalHumanVehicle(Ref<Vehicle> vehicle);

    const Asset<Velmora::Spline>& Spline() const { return spline; }
    const Asset<Velmora::Spline>& MedianSpline() const { return medianSpline; }
    const Asset<Velmora::Spline>& AISpline() const { return aiSpline; }

    Asset<Velmora::Spline> spline;                  ///< For the hints, the wrong-way rule and the respawn.
    Asset<Velmora::Spline> medianSpline;            ///< For the bikes' followers, and so the ranking.
    Asset<Velmora::Spline> aiSpline;                ///< The line that the AI rides.
    Ref<AsphaltReflection> AsphaltPlanarReflection; ///< None on a track without one.
};

} // namespace Orvo::Velmora

// Respawns a bike: it looks back along the track for a spot that no other bike is on, and has the controller spawn
// there. It also puts the human's bike back by itself, some time after a fall; the AI asks for its own.
#pragma once

#include "race/track/respawn/SplineRepositioner.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

class BikeSplineRepositioner final : public SplineRepositioner {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Reposition(ESplineSide splineSide, float offset) override;
    void Reposition(const Transform& position) override;
    void Reposition(int splinePointIdx) override;

    int MaxRepositionTries = 20;     ///< Spline points. When all are blocked, the last is taken.
    float MaxRayCastLenght = 200.0f; ///< Metres.
    float RepositionDelay = 5.0f;    ///< Seconds from the human's fall.
    LayerMask m_VehicleLayerMask;    ///< What blocks a spot.
    LayerMask m_TrackLayerMask;      ///< What a spot is dropped onto.

private:
    using BikeController = Brightwhirl::Ibisco::BikeController;

    struct Spot {
        Vec3 Position;
        Quat Rotation;
    };

    Spot FindFreeSpot(ESplineSide splineSide, float offset) const;
    Vec3 RepositionForSplineSide(ESplineSide splineSide, float offset, const SplinePoint& point, Vec3 next) const;
    /// The first thing of those layers that a box twice the bike's size meets on its way down through the spot.
    std::optional<Vec3> ProbeDown(const Spot& spot, LayerMask layers) const;

    void BeginRepositionBike(const Spot& spot);
    void OnBikeStateChanged(BikeController& controller, Brightwhirl::Ibisco::BikeState state);

    void OnFall();
    ESplineSide SideAfterFall() const;

    VKZBike& Bike() const { return *vehicle.As<VKZBike>(); }

    Ref<VKZBikeVehicleDataProvider> m_DataProvider;
    StepHandle m_fallRoutine;
};

} // namespace Orvo::VKZ

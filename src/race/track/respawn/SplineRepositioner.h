// Puts a vehicle back on the track: after a fall, when it is stuck, or on request.
#pragma once

#include "platform/scene/Component.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class Vehicle;

enum class ESplineSide { eNearest, eLeft, eRight, eCenter };

class SplineRepositioner : public Component {
public:
    using RepositionOccurredDelegate = Handler<void(Vehicle&)>;

    /// Takes the track's main spline. Without one it logs an error and disables itself.
    void OnStart() override;

    /// To a free spot at, or behind, the vehicle's place on the track. The offset is in metres: inwards from an edge,
    /// or to the left of the centre.
    virtual void Reposition(ESplineSide splineSide, float offset) = 0;
    /// To exactly that pose.
    virtual void Reposition(const Transform& position) = 0;
    /// To exactly that point, facing the next. An index outside the spline does nothing.
    virtual void Reposition(int splinePointIdx) = 0;

    /// Handlers hear of a reposition once the vehicle has spawned at its new place.
    void RegisterToRepositionEvent(RepositionOccurredDelegate registerer) {
        OnRepositionOccurred.Add(std::move(registerer));
    }
    void UnregisterToRepositionevent(const RepositionOccurredDelegate& registerer) {
        OnRepositionOccurred.Remove(registerer);
    }
    void TriggerRepositionOccurred() const { OnRepositionOccurred.Raise(*vehicle); }

    Ref<Vehicle> vehicle;
    float repositionHeight = 1.0f; ///< Metres above the ground.

protected:
    Asset<Velmora::Spline> Spline;

private:
    Signal<Vehicle&> OnRepositionOccurred;
};

} // namespace Orvo::Velmora

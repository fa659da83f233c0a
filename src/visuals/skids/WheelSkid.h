// Lays a wheel's skid marks: after every frame it turns the wheel's slip into a section of Skidmarks at the contact
// point, carried on by the vehicle's velocity over the time since the last physics step, so that the strip keeps up
// with a wheel drawn between steps. Consecutive sections of one wheel form a strip until the wheel stops marking.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshRenderer.h"
#include "vehicle/telemetry/TelemetryRecords.h"

namespace Orvo::Velmora {

class VehicleDataProvider;

class WheelSkid final : public Component {
public:
    void OnStart() override;
    void OnFixedStep() override;
    void OnLateFrame() override;

    bool IsSkidding() const { return skidding; }
    int LastSkid() const { return lastSkid; }
    float GetZOffset() const { return ZOffset; }

    Ref<MeshRenderer> MeshFilter; ///< The wheel that is seen, to measure the width by.
    Ref<Velmora::VehicleDataProvider> VehicleDataProvider;
    int WheelIndex = 0;          ///< For a bike, BikeWheelsVehicleIndex.
    float WheelWidth = 0.0f;     ///< Metres; 0 to measure it.
    Vec2 SlipBounds{1.0f, 5.0f}; ///< Combined slip at which marks start, and at which they are full.

private:
    Velmora::WheelState WheelState;
    float ZOffset = 0.0f; ///< Metres sideways from the contact point.
    int lastSkid = -1;
    float previousIntensity = -1.0f;
    double lastFixedUpdateTime = 0.0;
    Vec3 skidPoint;
    bool skidding = false;
};

} // namespace Orvo::Velmora

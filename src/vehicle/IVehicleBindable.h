// For cameras and their modifiers, which are made apart from the vehicle that they watch.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::Velmora {

class Vehicle;

class IVehicleBindable {
public:
    virtual ~IVehicleBindable() = default;

    virtual void BindToVehicle(Vehicle& vehicle) = 0;
    virtual void UnbindFromVehicle() = 0;
};

/// A vehicle's whole set of cameras.
class IVehicleCameraSetup : public IVehicleBindable {};

} // namespace Orvo::Velmora

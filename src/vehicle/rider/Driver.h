// Whoever rides a vehicle. The race binds each competitor's driver to its vehicle once both are built.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class Vehicle;

class Driver : public Component {
public:
    /// Stores the vehicle, which may be none, then lets the subclass take it up.
    virtual void BindToVehicle(Ref<Velmora::Vehicle> vehicle);
    virtual void UnbindFromVehicle();
    virtual void OnBindToVehicle(Ref<Velmora::Vehicle> /*vehicle*/) {}
    virtual void OnUnbindFromVehicle() {}

    Ref<Velmora::Vehicle> Vehicle;
};

} // namespace Orvo::Velmora

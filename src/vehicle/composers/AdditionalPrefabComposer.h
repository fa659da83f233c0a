// A composer adds one finishing touch to a vehicle whose body, model and audio have been instantiated. A vehicle's
// record names a template of them; the spawn runs each to its end, in the order in which they are written there.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class GfxVehicleBinder;
class Vehicle;

class AdditionalPrefabComposer : public Component {
public:
    virtual Step<> Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) = 0;
};

} // namespace Orvo::Velmora

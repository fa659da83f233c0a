// One for each wheel of a race vehicle: it makes an emitter for every template of the TireFX table, and after every
// frame switches on the one of the ground under the wheel. Grounds that share a template share its emitter; a wheel
// in the air keeps the one it had.
#pragma once

#include "platform/math/OrderedMap.h"
#include "platform/physics/PhysicMaterial.h"
#include "visuals/tires/WheelParticlesController.h"

namespace Orvo::Velmora {

class VehicleDataProvider;

namespace Gfx {

class WheelParticlesManager final : public Component {
public:
    /// Run by the race's weather set-up, after TireFX has its weather. Disables this component when the wheel cannot
    /// be read.
    Step<> Init();
    void OnFrame() override;
    void OnLateFrame() override;

    bool IsInitialized() const { return Initialized; }
    Ref<WheelParticlesController> GetParticlesController() const { return ParticlesController; }
    const OrderedMap<Asset<Platform::PhysicMaterial>, Ref<WheelParticlesController>>& GetEmittersMap() const {
        return EmittersMap;
    }

    Ref<Velmora::VehicleDataProvider> VehicleDataProvider;
    int WheelIndex = 0; ///< For a bike, BikeWheelsVehicleIndex.
    Ref<Transform> WheelsAnchor;

private:
    Asset<Platform::PhysicMaterial> GroundMaterial; ///< The last one seen under the wheel.
    Ref<WheelParticlesController> ParticlesController;
    Velmora::WheelState mWheelState;
    OrderedMap<Asset<Platform::PhysicMaterial>, Ref<WheelParticlesController>> EmittersMap;
    bool Initialized = false;
};

} // namespace Gfx
} // namespace Orvo::Velmora

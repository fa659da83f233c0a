// The game's vehicle. It sits on the root of a bike and ties together its physics, input chain, telemetry, place on
// the track and cameras.
#pragma once

#include "vehicle/Vehicle.h"
#include "vehicle/input/BikeInputTranslator.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::Velmora {
class RendererToggleGroup;
}

namespace Orvo::VKZ {

struct BikeStatusData;
class MasterBikeCameraController;

class VKZBike final : public Vehicle {
public:
    Ref<IVehicleInputController> GetVehicleInputController() const override { return InputController; }
    Ref<Velmora::VehicleDataProvider> GetVehicleDataProvider() const override { return VehicleDataProvider; }
    Ref<Velmora::SplineFollower> GetSplineFollower() const override { return SplineFollower; }
    Ref<Velmora::SplineRepositioner> GetSplineRepositioner() const override { return SplineRepositioner; }
    Ref<MasterBikeCameraController> MasterCameraViewController() const { return m_MasterCarCameraViewController; }

    std::vector<Ref<RendererToggleGroup>>& RendererToggleGroups() { return rendererToggleGroups; }
    /// The last of that id, or none.
    Ref<RendererToggleGroup> GetRendererToggleGroup(ObjectId toggleGroupId) const;
    /// How the bike reads a group's id. The groups' class belongs to the render layer above the bike's, which sets
    /// this, and describes the bike's list of groups, as the program starts.
    static inline ObjectId (*ToggleGroupId)(const RendererToggleGroup& group) = nullptr;

    /// Gives the physics the condition of the bike's five parts.
    void SetStats(const BikeStatusData& stats);

    Ref<Transform> CameraDummy;
    // Where the rider touches the bike.
    Ref<Transform> DriverSeat;
    Ref<Transform> PedalsLeftFoot;
    Ref<Transform> PedalsRightFoot;
    Ref<Transform> HandlebarLeftHand;
    Ref<Transform> HandlebarRightHand;

    Ref<Brightwhirl::Ibisco::BikeController> BikeController;
    Ref<BikeInputTranslator> InputTranslator;
    Ref<VKZVehicleInputController> InputController;
    Ref<VKZBikeVehicleDataProvider> VehicleDataProvider;
    Ref<Velmora::SplineRepositioner> SplineRepositioner;
    Ref<Velmora::SplineFollower> SplineFollower;
    std::vector<Ref<RendererToggleGroup>> rendererToggleGroups;
    Ref<MasterBikeCameraController> m_MasterCarCameraViewController;
};

} // namespace Orvo::VKZ

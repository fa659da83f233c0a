// A realtime reflection probe fitted round a vehicle, lit only for the vehicle that the player follows, so that its
// paint mirrors the circuit and the sky around it. The vehicle-reflection quality controller sets it up from the
// quality level; the followed vehicle is chosen then, and whenever the component is enabled, not when the camera
// changes vehicle.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ReflectionProbe.h"
#include "visuals/quality/ControllerSettings.h"

namespace Orvo::Velmora {

class Vehicle;

class BaseVehicleReflections : public Component {
public:
    /// Places the probe at the centre of the object's bounds, over the allowed renderers that are enabled, and gives
    /// it their size grown by BoundsSizeOffset on every axis.
    void SetupReflectionProbe(SceneObject& VehicleGO);

    Ref<ReflectionProbe> ReflectionsProbe;
    float BoundsSizeOffset = 1.0f;                         ///< Metres, added to the size on every axis.
    std::vector<std::string> AllowedTypes{"MeshRenderer"}; ///< The renderer classes counted in the bounds.
};

class VehicleReflections final : public BaseVehicleReflections {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Realtime and refreshed every frame while enabled, baked while not; the component takes inEnabled, and refreshes
    /// either way.
    void SetReflectionSettings(bool inEnabled, ReflectionResolution inResolution,
                               ReflectionTimeSlicing inTimeSlicingMode);
    /// The same with the probe's present resolution and time slicing.
    void SetReflectionSettings(bool inEnabled);
    /// With true: fits the probe and chooses the followed vehicle; with false: as if no vehicle were followed.
    void Refresh(bool inEnabled);
    /// Moves Vehicle's mesh renderers to the selected or unselected layer, lets those that use probes blend probes and
    /// sky, and lights the probe exactly when the two vehicles are the same.
    void OnPlayerFollowingVehicle(const Velmora::Vehicle* followedVehicle, const Velmora::Vehicle* myVehicle);
    /// The local human player's vehicle, or without a local human that of the scene's first player controller.
    static Ref<Velmora::Vehicle> GetPlayerVehicle();

    Ref<Velmora::Vehicle> Vehicle;
    int VehicleSelectedLayerMask = 0;   ///< A layer number, not a mask, for the followed vehicle's renderers.
    int VehicleUnselectedLayerMask = 0; ///< A layer number for them otherwise.
    LayerMask ExcludedGameObjectLayers; ///< Renderers on these layers keep their layer.
};

} // namespace Orvo::Velmora

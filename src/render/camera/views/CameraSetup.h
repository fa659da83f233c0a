// A set of named cameras, one for each view, each with its own stack of modifiers.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/graphics/Camera.h"
#include "vehicle/IVehicleBindable.h"

namespace Orvo::Velmora {

class CameraSetup : public Component {
public:
    struct CameraInfo {
        void FetchCameraDefaults();
        void SetCameraToDefaults() const;

        ObjectId Name;
        Ref<Platform::Camera> Camera;
        float DefaultFov = 0.0f; ///< As the camera had it when the set-up woke.
    };

    void OnWake() override;

    virtual std::span<CameraInfo> GetCameraInfos() = 0;
    // These give -1 or null for a view that the set-up lacks.
    int GetCameraIndex(ObjectId Name);
    const CameraInfo* GetCameraInfo(ObjectId Name);
    /// After the last comes the first.
    const CameraInfo* GetNextCameraInfo(ObjectId Name);
    void SetCameraToDefaults(ObjectId Name);
};

class BaseCameraSetup : public CameraSetup {
public:
    std::span<CameraInfo> GetCameraInfos() override { return CameraInfos; }

    std::vector<CameraInfo> CameraInfos;
};

/// For scenes without a vehicle. It sits on the player controller's own object.
class MainCameraSetup final : public BaseCameraSetup {};

class VehicleCameraSetup : public BaseCameraSetup, public IVehicleCameraSetup {
protected:
    static void BindVehicleToCameraModifiers(const Camera& camera, Vehicle& vehicle);
    static void UnbindVehicleFromCameraModifiers(const Camera& camera);
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// The rig rides with the bike and carries the modifiers' targets. Its cameras are let loose, to be moved in world
/// space.
class BikeCameraSetup final : public VehicleCameraSetup {
public:
    /// Does nothing for a vehicle that is not a bike.
    void BindToVehicle(Vehicle& vehicle) override;
    void UnbindFromVehicle() override;
};

} // namespace Orvo::VKZ

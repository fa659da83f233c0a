/*
 * Finds a set-up's cameras by name, restores their field of view, and ties a rig of them to a
 * bike. The lookups all rest on GetCameraIndex, which searches whatever span the derived class
 * supplies. Default fields of view are captured once, on wake, and written back on request.
 * Binding hangs the rig on the bike and frees its cameras; unbinding gathers them in again.
 */
#include "render/camera/views/CameraSetup.h"

#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

REFLECT(CameraSetup::CameraInfo) {
    FIELD(Name);
    FIELD(Camera);
}
REFLECT(CameraSetup, Component) {}
REFLECT(BaseCameraSetup, CameraSetup) {
    FIELD(CameraInfos);
}
REFLECT(MainCameraSetup, BaseCameraSetup) {}
REFLECT(VehicleCameraSetup, BaseCameraSetup) {}

void CameraSetup::CameraInfo::FetchCameraDefaults() {
    if (Camera)
        DefaultFov = Camera->FieldOfView;
}

void CameraSetup::CameraInfo::SetCameraToDefaults() const {
    if (Camera)
        Camera->FieldOfView = DefaultFov;
}

// Works on the set-up's own entries through the span, so a field of view altered before waking
// becomes the default.
void CameraSetup::OnWake() {
    std::ranges::for_each(GetCameraInfos(), &CameraInfo::FetchCameraDefaults);
}

int CameraSetup::GetCameraIndex(ObjectId Name) {
    const std::span<CameraInfo> infos = GetCameraInfos();
    const auto found = std::ranges::find(infos, Name, &CameraInfo::Name);
    return found == infos.end() ? -1 : static_cast<int>(found - infos.begin());
}

// The pointer leads into the set-up's own storage: for a BaseCameraSetup, resizing CameraInfos
// invalidates it.
const CameraSetup::CameraInfo* CameraSetup::GetCameraInfo(ObjectId Name) {
    const int index = GetCameraIndex(Name);
    return index < 0 ? nullptr : &GetCameraInfos()[index];
}

const CameraSetup::CameraInfo* CameraSetup::GetNextCameraInfo(ObjectId Name) {
    const int index = GetCameraIndex(Name);
    // With three cameras, index 2 gives (2 + 1) % 3 = 0; a lone camera is its own successor.
    return index < 0 ? nullptr : &GetCameraInfos()[(index + 1) % GetCameraInfos().size()];
}

void CameraSetup::SetCameraToDefaults(ObjectId Name) {
    if (const CameraInfo* info = GetCameraInfo(Name))
        info->SetCameraToDefaults();
}

void VehicleCameraSetup::BindVehicleToCameraModifiers(const Camera& camera, Vehicle& vehicle) {
    for (const Ref<IVehicleBindable>& modifier : camera.GetComponents<IVehicleBindable>())
        modifier->BindToVehicle(vehicle);
}

void VehicleCameraSetup::UnbindVehicleFromCameraModifiers(const Camera& camera) {
    for (const Ref<IVehicleBindable>& modifier : camera.GetComponents<IVehicleBindable>())
        modifier->UnbindFromVehicle();
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(BikeCameraSetup, VehicleCameraSetup) {}

void BikeCameraSetup::BindToVehicle(Vehicle& vehicle) {
    const auto* bike = dynamic_cast<const VKZBike*>(&vehicle);
    if (!bike)
        return;
    Owner().SetParent(bike->CameraDummy->Owner(), false);
    // The pose is local, so it has to follow the change of parent; it puts the rig exactly on the
    // dummy.
    GetTransform().SetLocalPose(Math::Zero, Math::Identity);
    for (const CameraInfo& info : CameraInfos) {
        info.Camera->Owner().SetParent(nullptr);
        BindVehicleToCameraModifiers(*info.Camera, vehicle);
    }
}

void BikeCameraSetup::UnbindFromVehicle() {
    for (const CameraInfo& info : CameraInfos) {
        // An entry without a camera is passed over, so the remaining cameras still return to the
        // rig.
        if (!info.Camera)
            continue;
        UnbindVehicleFromCameraModifiers(*info.Camera);
        info.Camera->Owner().SetParent(Owner());
    }
    // The rig ends up without a parent, not under the one it had before binding, which is not
    // recorded.
    Owner().SetParent(nullptr);
}

} // namespace Orvo::VKZ

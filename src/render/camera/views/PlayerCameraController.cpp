/*
 * Moves the player between the cameras of a set-up. SetCameraSetup adopts the set-up and trims the
 * cycle to it; SwitchTo then looks the view up, asks the listeners of willSwitchCameraEvent, makes
 * the camera the main one and announces the change through OnSwitchCameraView. Next and
 * SwitchToDefault go through SwitchTo, the one place that changes m_cameraId.
 */
#include "render/camera/views/PlayerCameraController.h"

#include "core/gamemode/PlayerController.h"
#include "core/logging/LogManager.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::Velmora {

const ObjectId PlayerCameraController::STATIC_THIRD_PERSON_CAMERA_ID("STATIC_THIRD_PERSON_CAMERA");
const ObjectId PlayerCameraController::THIRD_PERSON_CAMERA_ID("THIRD_PERSON_CAMERA");
const ObjectId PlayerCameraController::CLOSER_THIRD_PERSON_CAMERA_ID("CLOSER_THIRD_PERSON_CAMERA");
const ObjectId PlayerCameraController::STATIC_CLOSER_THIRD_PERSON_CAMERA_ID("STATIC_CLOSER_THIRD_PERSON_CAMERA");
const ObjectId PlayerCameraController::HOOD_CAMERA_ID("HOOD_CAMERA");
const ObjectId PlayerCameraController::FRONT_BUMPER_CAMERA_ID("FRONT_BUMPER_CAMERA");
const ObjectId PlayerCameraController::REAR_CAMERA_ID("REAR_CAMERA");
const ObjectId PlayerCameraController::ORBIT_CAMERA_ID("ORBIT_CAMERA");

REFLECT(CameraSwitchGameEvent, GameEvent) {}

REFLECT(PlayerCameraController, CameraController) {
    FIELD(DefaultCameraView);
    FIELD(CamerasOrder);
    FIELD(willSwitchCameraEvent);
}

Ref<PlayerCameraController> PlayerCameraController::OfLocalPlayer() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<PlayerController> player = scenes ? scenes->GetLocalHumanPlayerController() : nullptr;
    return player ? player->CameraController : nullptr;
}

void PlayerCameraController::SetCameraSetup(Ref<Velmora::CameraSetup> setup) {
    m_setup = setup;
    if (setup->GetCameraInfos().empty())
        LogManager::Log(LogSeverity::ERROR, LogManager::CAMERA_LOGCTX, "Camera modes array is empty");
    // Trimming starts from the authored order, so views dropped for one set-up return with the
    // next. If A, B, C were authored, a set-up without B leaves A, C, and a later full one gives
    // A, B, C again. OnWake must have filled the backup first.
    CamerasOrder = BackupCamerasOrder;
    std::erase_if(CamerasOrder, [&](ObjectId view) { return view.IsNull() || !setup->GetCameraInfo(view); });
}

void PlayerCameraController::Watch(Ref<IVehicleCameraSetup> rig) {
    SetEnabled(true);
    SetCameraSetup(rig.As<Velmora::CameraSetup>());
    SwitchToDefault();
}

void PlayerCameraController::ShowOwnSetUp() {
    SetCameraSetup(GetComponent<Velmora::CameraSetup>());
    SwitchToDefault();
}

bool PlayerCameraController::SwitchTo(ObjectId SwitchMode) {
    if (SwitchMode == m_cameraId)
        return true;
    const Velmora::CameraSetup::CameraInfo* info = m_setup ? m_setup->GetCameraInfo(SwitchMode) : nullptr;
    if (!info) {
        Log::Info("Unable to Switch to Camera {0}", SwitchMode.GetName());
        return false;
    }
    if (!IsSwitchAllowed(SwitchMode))
        return false;

    // State changes only from here on, past the lookup and the veto. The entry is copied, so
    // CurrentCameraInfo does not depend on the set-up's storage.
    CurrentCameraInfo = *info;
    m_cameraId = SwitchMode;
    // Undoes any field of view left over from earlier use before the camera goes live.
    info->SetCameraToDefaults();
    SetMainCamera(info->Camera);
    // Raised last, so a listener that reads CameraId or Main already gets the new view.
    OnSwitchCameraView.Raise(Ref(this), SwitchMode);
    return true;
}

// Follows CamerasOrder, not the order of cameras in the set-up. A view missing from that order can
// still be switched to, but it has no next one.
ObjectId PlayerCameraController::GetNextCameraId(ObjectId modeId) const {
    const int index = GetCameraIndex(modeId);
    return index < 0 ? ObjectId::Invalid : CamerasOrder[(index + 1) % CamerasOrder.size()];
}

int PlayerCameraController::GetCameraIndex(ObjectId Name) const {
    const auto found = std::ranges::find(CamerasOrder, Name);
    return found == CamerasOrder.end() ? -1 : static_cast<int>(found - CamerasOrder.begin());
}

bool PlayerCameraController::IsSwitchAllowed(ObjectId SwitchMode) {
    if (!willSwitchCameraEvent)
        return true;
    willSwitchCameraEvent->Sender = this;
    willSwitchCameraEvent->SwitchMode = SwitchMode;
    // The event object is reused, so an earlier veto would persist without this reset. If nobody
    // objects, the switch goes ahead.
    willSwitchCameraEvent->IsSwitchValid = true;
    willSwitchCameraEvent->Raise();
    return willSwitchCameraEvent->IsSwitchValid;
}

void PlayerCameraController::SetMainCamera(Ref<Platform::Camera> camera) {
    // The set-up's other cameras go off before this one comes on, so no two of them are active
    // together.
    DisableCameras(camera);
    SetCamera(camera);
    camera->SetEnabled(true);
    camera->Owner().SetActive(true);
    PlayerCamera::Main = camera;
}

void PlayerCameraController::DisableCameras(Ref<Platform::Camera> except) {
    for (const Velmora::CameraSetup::CameraInfo& info : m_setup->GetCameraInfos()) {
        if (info.Camera != except) {
            info.Camera->SetEnabled(false);
            info.Camera->Owner().SetActive(false);
        }
    }
}

} // namespace Orvo::Velmora

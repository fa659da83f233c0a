// The player's views: it cycles through the cameras of a set-up, keeps exactly one of them active, and drives that one.
#pragma once

#include "core/events/GameEvent.h"
#include "core/gamemode/PlayerCameraViews.h"
#include "race/session/cast/RaceViews.h"
#include "render/camera/CameraController.h"
#include "render/camera/views/CameraSetup.h"
#include "render/pipeline/PlayerCamera.h"

namespace Orvo::Velmora {

class PlayerCameraController;

/// Raised before a switch of view. A listener vetoes it by clearing IsSwitchValid.
class CameraSwitchGameEvent final : public GameEvent {
public:
    Ref<PlayerCameraController> Sender;
    ObjectId SwitchMode;
    bool IsSwitchValid = false;
};

class PlayerCameraController final : public CameraController, public PlayerCameraViews, public RaceViews {
public:
    static const ObjectId STATIC_THIRD_PERSON_CAMERA_ID;
    static const ObjectId THIRD_PERSON_CAMERA_ID;
    static const ObjectId CLOSER_THIRD_PERSON_CAMERA_ID;
    static const ObjectId STATIC_CLOSER_THIRD_PERSON_CAMERA_ID;
    static const ObjectId HOOD_CAMERA_ID;
    static const ObjectId FRONT_BUMPER_CAMERA_ID;
    static const ObjectId REAR_CAMERA_ID;
    static const ObjectId ORBIT_CAMERA_ID;

    /// The camera that any player switched to last.
    static Ref<Platform::Camera> Main() { return PlayerCamera::Main; }
    /// The local human's; none when there is none.
    static Ref<PlayerCameraController> OfLocalPlayer();

    void OnWake() override { BackupCamerasOrder = CamerasOrder; }

    Ref<Velmora::CameraSetup> CameraSetup() const { return m_setup; }
    /// Trims the cycle to the views that the set-up has. It does not switch.
    void SetCameraSetup(Ref<Velmora::CameraSetup> setup);

    ObjectId CameraId() const override { return m_cameraId; }
    /// None before the first switch.
    Ref<Platform::Camera> CurrentCamera() const { return CurrentCameraInfo ? CurrentCameraInfo->Camera : nullptr; }

    /// False, with nothing changed, for an unknown view or after a veto.
    bool SwitchTo(ObjectId SwitchMode) override;
    bool SwitchToDefault() { return SwitchTo(DefaultCameraView); }
    bool Next() override { return SwitchTo(GetNextCameraId(m_cameraId)); }
    void Disable() override { SetEnabled(false); }
    void Watch(Ref<IVehicleCameraSetup> rig) override;
    ObjectId RearView() const override { return REAR_CAMERA_ID; }

    /// Invalid for a view that is not in the cycle.
    ObjectId GetNextCameraId(ObjectId modeId) const;
    int GetCameraIndex(ObjectId Name) const;

    Ref<PlayerCameraController> Controller() override { return this; }
    void ShowOwnSetUp() override;
    OnSwitchCameraViewDelegate& SwitchNotification() override { return OnSwitchCameraView; }

    ObjectId DefaultCameraView = STATIC_THIRD_PERSON_CAMERA_ID;
    std::vector<ObjectId> CamerasOrder;
    Asset<CameraSwitchGameEvent> willSwitchCameraEvent;

    OnSwitchCameraViewDelegate OnSwitchCameraView; ///< After a switch.

private:
    bool IsSwitchAllowed(ObjectId SwitchMode);
    void SetMainCamera(Ref<Platform::Camera> camera);
    void DisableCameras(Ref<Platform::Camera> except);

    std::vector<ObjectId> BackupCamerasOrder; ///< As authored.
    Ref<Velmora::CameraSetup> m_setup;
    std::optional<Velmora::CameraSetup::CameraInfo> CurrentCameraInfo;
    ObjectId m_cameraId{""};
};

} // namespace Orvo::Velmora

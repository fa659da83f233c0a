// Corrections for the virtual cameras of cut scenes. Those that watch a bike do nothing until one is bound to them.
#include "core/math/MathUtils.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "platform/animation/rig/VirtualCamera.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

/// Rolls the view against the device's sideways tilt, so that the horizon stays level while the player steers.
class CompensateGyroRoll : public CameraExtension {
public:
    void ConnectToVcam(bool connect) override {
        CameraExtension::ConnectToVcam(connect);
        SetEnabled(Input::HasGyroscope());
        if (IsEnabled())
            lastZ = Tilt();
    }

    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float deltaTime) override {
        if (stage != CameraStage::Aim)
            return;
        lastZ = Math::Lerp(lastZ, Tilt(), deltaTime * FollowRate);
        state.OrientationCorrection *= Math::AngleAxis(lastZ, Math::Forward);
    }

private:
    static constexpr float FollowRate = 30.0f; ///< Per second.

    static float Tilt() { return Input::Gravity().x * -90.0f; }

    float lastZ = 0.0f; ///< Degrees.
};

REFLECT(CompensateGyroRoll, CameraExtension) {}

class CopyFOV final : public Component {
public:
    void OnFrame() override { toCamera->FieldOfView = fromCamera->FieldOfView; }

    Ref<Camera> fromCamera;
    Ref<Camera> toCamera;
};

REFLECT(CopyFOV, Component) {
    FIELD(fromCamera);
    FIELD(toCamera);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class BikeSpeedWatcher : public IVehicleBindable {
public:
    void BindToVehicle(Vehicle& vehicle) override { Bike = dynamic_cast<VKZBike*>(&vehicle); }
    void UnbindFromVehicle() override { Bike = nullptr; }

    Vec2 speedRange{0.0f, 50.0f}; ///< km/h.

protected:
    /// The speed's place within the range, 0 to 1.
    float SpeedShare() const {
        return Math::InverseLerp(speedRange.x, speedRange.y,
                                 Bike->VehicleDataProvider->GetSpeed() * MathUtils::MS_TO_KMH);
    }

    Ref<VKZBike> Bike;
};

/// Widens the view and pushes the camera forward as the bike gathers speed.
class SpeedFOV final : public CameraExtension, public BikeSpeedWatcher {
public:
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage != CameraStage::Aim || !Bike)
            return;
        const float share = SpeedShare();
        state.FieldOfView = Math::Lerp(fovRange.x, fovRange.y, share);
        state.PositionCorrection += GetTransform().Forward() * Math::Lerp(zOffsetRange.x, zOffsetRange.y, share);
    }

    Vec2 fovRange{60.0f, 90.0f};   ///< Degrees.
    Vec2 zOffsetRange{0.0f, 1.0f}; ///< Metres.
};

REFLECT(SpeedFOV, CameraExtension) {
    FIELD(fovRange);
    FIELD(speedRange);
    FIELD(zOffsetRange);
}

/// Follows the player's horizon-tilt option, and fades every correction of the orientation out at low speed.
class VKZCompensateGyroRoll final : public CompensateGyroRoll, public BikeSpeedWatcher {
public:
    void OnWake() override {
        CompensateGyroRoll::OnWake();
        settings = PlayerDataSystem::GetContainer<SettingsData>();
        OnHorizonTiltSettingChanged();
        GameEvent::Register(horizonTiltSettingChangedEvent, this, &VKZCompensateGyroRoll::OnHorizonTiltSettingChanged);
    }

    void OnDestroy() override {
        CompensateGyroRoll::OnDestroy();
        GameEvent::Unregister(horizonTiltSettingChangedEvent, this,
                              &VKZCompensateGyroRoll::OnHorizonTiltSettingChanged);
    }

    void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) override {
        CompensateGyroRoll::PostPipelineStageCallback(camera, stage, state, deltaTime);
        if (stage == CameraStage::Aim && Bike)
            state.OrientationCorrection = Math::Lerp(Math::Identity, state.OrientationCorrection, SpeedShare());
    }

    Asset<BoolSettingsVariable> horizonTiltSetting;
    Asset<SettingChangedEvent> horizonTiltSettingChangedEvent;

private:
    void OnHorizonTiltSettingChanged() { SetEnabled(settings->GetValue(horizonTiltSetting)); }

    Ref<SettingsData> settings;
};

REFLECT(VKZCompensateGyroRoll, CompensateGyroRoll) {
    FIELD(horizonTiltSetting);
    FIELD(horizonTiltSettingChangedEvent);
    FIELD(speedRange);
}

} // namespace Orvo::VKZ

/*
 * Lets a key release point the camera rig at the next player's bike. Nothing happens until
 * InitComponentEvent arrives; its handler finds the rig and collects the vehicles in the order of
 * the game mode's player list. From then on OnFrame checks the key and CycleCamera steps through
 * that list, returning to the start after the last.
 */
#include "core/gamemode/GameMode.h"
#include "core/travel/SceneSystem.h"
#include "platform/input/Input.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/components/BaseRaceGameComponent.h"
#include "render/camera/views/CameraSetup.h"
#include "vehicle/Vehicle.h"

namespace Orvo::VKZ {

/// For developers: a key moves the camera rig from bike to bike.
class CycleAICameraGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override {
        GameEvent::Register(InitComponentEvent, this, &CycleAICameraGameComponent::OnInitComponentEvent);
    }
    void Uninit() override {
        GameEvent::Unregister(InitComponentEvent, this, &CycleAICameraGameComponent::OnInitComponentEvent);
    }

    void OnFrame() override {
        // The rig is null until the event has come, which also keeps CycleCamera from running on
        // an unfilled list.
        if (_cameraSetup && Input::Released(CameraCycleKeyCode))
            CycleCamera();
    }

    void CycleCamera() {
        // The index moves before it is used: with three bikes the first release picks index 1,
        // then 2, then 0. Testing with >= also catches an index left over from a longer list.
        if (++_currSelectedVehicle >= _vehicles.size())
            _currSelectedVehicle = 0;
        _cameraSetup->BindToVehicle(*_vehicles.at(_currSelectedVehicle));
    }

    Key CameraCycleKeyCode = Key::None;
    Asset<GameStateChangedEvent> InitComponentEvent; ///< The bikes and the rig must exist by then.

private:
    void OnInitComponentEvent() {
        _cameraSetup = FindComponent<BikeCameraSetup>();
        // Cleared first, so a second event rebuilds the list and does not enter the bikes twice.
        // The selected index is kept.
        _vehicles.clear();
        for (const Ref<PlayerController>& player : SceneSystem::Instance()->CurrentGameMode->PlayerControllers)
            _vehicles.push_back(player.As<RacePlayerController>()->Vehicle);
    }

    Ref<BikeCameraSetup> _cameraSetup;
    std::vector<Ref<Vehicle>> _vehicles;
    size_t _currSelectedVehicle = 0;
};

REFLECT(CycleAICameraGameComponent, BaseRaceGameComponent) {
    FIELD(CameraCycleKeyCode);
    FIELD(InitComponentEvent);
}

} // namespace Orvo::VKZ

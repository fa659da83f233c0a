#include "ui/racehud/HUDControlsViewController.h"

#include "core/game/db/VKZOptionRecords.h"
#include "core/gamemode/PlayerController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"
#include "vehicle/input/BikeInputData.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::VKZ {

REFLECT(HUDControlsViewController::SettingPrefabBinding) {
    FIELD(Setting);
    FIELD(Prefab);
}

REFLECT(HUDControlsViewController, ViewController) {
    FIELD(settingVariable);
    FIELD(ControlsChangedEvent);
    FIELD(Bindings);
}

void HUDControlsViewController::OnInit() {
    settings = PlayerDataSystem::GetContainer<SettingsData>();
    const Ref<RacePlayerController> player =
        SceneSystem::Instance()->GetLocalHumanPlayerController().As<RacePlayerController>();
    humanRawInputModifier = player->GetVehicle()->GetComponentInChildren<HandlebarRawInputModifier>(true);
    SetupControl();
    ControlsChangedEvent->Register(this, &HUDControlsViewController::OnControlsChanged);
}

void HUDControlsViewController::SetupControl() {
    const ObjectId chosen = settings->GetValue(settingVariable);
    Destroy(std::exchange(currentControl, nullptr));
    const auto binding = std::ranges::find_if(
        Bindings, [&](const SettingPrefabBinding& each) { return each.Setting && each.Setting->Id == chosen; });
    if (binding == Bindings.end())
        return;
    currentControl = binding->Prefab->Instantiate(Owner());
    if (humanRawInputModifier)
        humanRawInputModifier->BikeInputData = currentControl->GetComponent<Brightwhirl::Handlebar::BikeInputData>();
}

void HUDControlsViewController::OnUnInit() {
    Unsubscribe();
    Destroy(std::exchange(currentControl, nullptr));
}

void HUDControlsViewController::Unsubscribe() {
    GameEvent::Unregister(ControlsChangedEvent, this, &HUDControlsViewController::OnControlsChanged);
}

void HUDControlsViewController::OnDestroy() {
    Unsubscribe();
    ViewController::OnDestroy();
}

} // namespace Orvo::VKZ

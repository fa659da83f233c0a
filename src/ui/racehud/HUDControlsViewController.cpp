/*
 * Puts the riding controls chosen in the settings on the screen and connects them to the input
 * modifier of the player's vehicle. SetupControl makes the control bound to the chosen setting,
 * and SetupAlongside adds a second one of the other kind: pointer controls beside keys, keys
 * beside anything else. Pointer controls added this way fade in and out each late frame with the
 * kind of input last used.
 */
#include "ui/racehud/HUDControlsViewController.h"

#include "core/gamemode/PlayerController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZOptionRecords.h"
#include "platform/input/Input.h"
#include "platform/ui/drawing/Graphic.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"
#include "vehicle/input/BikeInputControllers.h"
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
    FIELD(KeysPrefab);
    FIELD(PointerPrefab);
}

void HUDControlsViewController::OnInit() {
    settings = PlayerDataSystem::GetContainer<SettingsData>();
    const Ref<RacePlayerController> player =
        SceneSystem::Instance()->GetLocalHumanPlayerController().As<RacePlayerController>();
    // Looked up before SetupControl, which hands the new control's input data to it.
    humanRawInputModifier = player->GetVehicle()->GetComponentInChildren<HandlebarRawInputModifier>(true);
    SetupControl();
    ControlsChangedEvent->Register(this, &HUDControlsViewController::OnControlsChanged);
}

void HUDControlsViewController::SetupControl() {
    const ObjectId chosen = settings->GetValue(settingVariable);
    // The members are emptied as the old controls go, so set-up can run again, and a return
    // without a binding leaves no reference to a destroyed control in them.
    Destroy(std::exchange(currentControl, nullptr));
    Destroy(std::exchange(alongsideControl, nullptr));
    m_pointerGraphics.clear();
    // Bindings without a setting are passed over, and of two with the same id the first wins.
    const auto binding = std::ranges::find_if(
        Bindings, [&](const SettingPrefabBinding& each) { return each.Setting && each.Setting->Id == chosen; });
    if (binding == Bindings.end())
        return;
    currentControl = binding->Prefab->Instantiate(Owner());
    if (humanRawInputModifier)
        humanRawInputModifier->BikeInputData = currentControl->GetComponent<Brightwhirl::Handlebar::BikeInputData>();
    SetupAlongside();
}

void HUDControlsViewController::SetupAlongside() {
    // The control's own component decides its kind, not the setting's id.
    const bool readsKeys = bool(currentControl->GetComponent<Brightwhirl::Handlebar::BikeAxisInputController>());
    if (const Asset<Template>& prefab = readsKeys ? PointerPrefab : KeysPrefab)
        alongsideControl = prefab->Instantiate(Owner());
    if (alongsideControl && readsKeys) {
        m_pointerGraphics = alongsideControl->GetComponentsInChildren<UI::Graphic>(true);
        // Zero seconds gets past the early return in ShowPointerControls, so new graphics take the
        // right alpha even when the flag left by earlier ones already matches.
        ShowPointerControls(Input::LastUsed() == InputKind::Pointer, 0.0f);
    }
    if (!humanRawInputModifier)
        return;
    // Emptied first, so that the modifier reads at most the one control made here.
    humanRawInputModifier->AlongsideInputData.clear();
    if (alongsideControl)
        humanRawInputModifier->AlongsideInputData.push_back(
            alongsideControl->GetComponent<Brightwhirl::Handlebar::BikeInputData>());
}

void HUDControlsViewController::OnLateFrame() {
    // They stay while a finger or the mouse button is down on the screen, whatever else is pressed meanwhile.
    if (!m_pointerGraphics.empty())
        ShowPointerControls(Input::LastUsed() == InputKind::Pointer || !Input::Touches().empty(), 0.2f);
}

/// Hidden, they are drawn clear and still take a press, so that the press which brings them up rides too.
void HUDControlsViewController::ShowPointerControls(bool shown, float seconds) {
    // OnLateFrame asks every frame with 0.2 seconds; without this return an unchanged state would
    // start the fade anew each time.
    if (m_pointerControlsShown == shown && seconds > 0.0f)
        return;
    m_pointerControlsShown = shown;
    for (const Ref<UI::Graphic>& graphic : m_pointerGraphics)
        if (graphic)
            graphic->CrossFadeAlpha(shown ? 1.0f : 0.0f, seconds);
}

void HUDControlsViewController::OnUnInit() {
    Unsubscribe();
    Destroy(std::exchange(currentControl, nullptr));
    Destroy(std::exchange(alongsideControl, nullptr));
    m_pointerGraphics.clear();
    if (humanRawInputModifier)
        humanRawInputModifier->AlongsideInputData.clear();
}

// Called by both OnUnInit and OnDestroy, so it can run twice for one view.
void HUDControlsViewController::Unsubscribe() {
    GameEvent::Unregister(ControlsChangedEvent, this, &HUDControlsViewController::OnControlsChanged);
}

void HUDControlsViewController::OnDestroy() {
    Unsubscribe();
    ViewController::OnDestroy();
}

} // namespace Orvo::VKZ

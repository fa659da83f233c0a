// The state-machine action with which a menu graph changes the picture behind its screens.
#include "core/fsm/FsmController.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"
#include "screens/shell/BackgroundViewController.h"
#include "ui/views/HUD.h"

namespace Orvo::VKZ {

/// It finishes at once, and does nothing where the HUD of its machine holds no background view.
class VKZChangeBackgroundFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    std::string BackgroundViewId = "BackgroundView";
    FsmText AtlasAddress;
    FsmText SpriteName;
    FsmColor Color;
    FsmBool ForceShowIfHidden;
    FsmBool SkipBackgroundTransition;
    FsmInt OverrideSortingOrder; ///< Left as it is when unset.
};

REFLECT(VKZChangeBackgroundFSMAction, FsmAction) {
    FIELD(BackgroundViewId);
    FIELD(AtlasAddress);
    FIELD(SpriteName);
    FIELD(Color);
    FIELD(ForceShowIfHidden);
    FIELD(SkipBackgroundTransition);
    FIELD(OverrideSortingOrder);
}

void VKZChangeBackgroundFSMAction::OnEnter() {
    // A missing scene system, player, machine or HUD leaves a null that is carried down to the
    // check on the view, so the steps in between need no exits of their own.
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<PlayerController> player = scenes ? scenes->GetLocalHumanPlayerController(0) : nullptr;
    const Ref<FsmController> machine = Owner().GetComponent<FsmController>();
    const Ref<HUD> hud = player && machine ? player->GetHud(machine) : nullptr;
    Ref<BackgroundViewController> background =
        hud ? hud->GetViewById(ObjectId(BackgroundViewId)).As<BackgroundViewController>() : nullptr;
    if (background) {
        // AtlasAddress "Menu" with SpriteName "Garage" gives "Menu#Garage"; with an empty
        // SpriteName it stays "Menu".
        const std::string address =
            SpriteName.Value().empty() ? AtlasAddress.Value() : AtlasAddress.Value() + "#" + SpriteName.Value();
        // An empty address is passed as a default reference, and an unset Color as white, the tint
        // that leaves a sprite's own colours unchanged.
        background->SetImage(address.empty() ? AssetReferenceSprite() : AssetReferenceSprite(address),
                             Color.IsSet() ? Color.Value() : Color::White, SkipBackgroundTransition.Value());
        if (OverrideSortingOrder.IsSet())
            background->SetCanvasOrder(OverrideSortingOrder.Value());
        // Only a view in the Hidden state is shown again. Its picture has been requested by now,
        // but the load may still be running when the view appears.
        if (ForceShowIfHidden.Value() && background->State() == ViewController::ViewState::Hidden)
            hud->ShowView(background, false);
    }
    // Stands outside the check, so that the graph goes on even where no background was found.
    Finish();
}

} // namespace Orvo::VKZ

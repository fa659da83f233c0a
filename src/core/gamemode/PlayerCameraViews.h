// What a player controller asks of the camera controller beside it, which shows its player through the views of a
// camera set-up. The player's camera controller implements it, and the player controller finds it as it wakes.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/scene/Signal.h"

namespace Orvo::Velmora {

class PlayerCameraController;

class PlayerCameraViews {
public:
    using OnSwitchCameraViewDelegate = Signal<Ref<PlayerCameraController>, ObjectId>;

    virtual ~PlayerCameraViews() = default;

    /// The camera controller that implements this.
    virtual Ref<PlayerCameraController> Controller() = 0;
    /// For the local human: takes up the camera set-up on its own object and switches to the default view.
    virtual void ShowOwnSetUp() = 0;
    /// For every other player.
    virtual void Disable() = 0;
    /// Raised after each switch of view, with the controller and the new view.
    virtual OnSwitchCameraViewDelegate& SwitchNotification() = 0;
};

} // namespace Orvo::Velmora

// What a player controller asks of whatever opens the local player's state-machine trees, each with a HUD of its own.
// The views' component, beside the controller, implements it, and the controller's data names that component.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Step.h"

namespace Orvo::Velmora {

class FsmController;
class HUD;
class PlayerController;

class PlayerViews {
public:
    using FsmCallback = Handler<void(Ref<FsmController>)>;

    virtual ~PlayerViews() = default;

    /// Opens the initial trees one after another, passing over any that cannot be made.
    virtual Step<> Init(Ref<PlayerController> playerController) = 0;
    /// Stops the machines and destroys their views. The objects are left to the scene.
    virtual void Uninit() = 0;

    /// The tree is open some frames later. The callback is not made when it cannot be opened.
    virtual void AddFsm(const AssetReference& fsmPrefab, const AssetReference& HudPrefab, FsmCallback inCallback) = 0;
    // These two know root controllers only.
    virtual void RemoveFsm(Ref<FsmController> controller) = 0;
    virtual Ref<HUD> GetHud(Ref<FsmController> controller) const = 0;
};

} // namespace Orvo::Velmora

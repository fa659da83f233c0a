// One player, human or AI: camera, input, state machines with their view managers, and the AI that may drive.
// Only the local human runs state machines. The game mode runs Init and Uninit.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class FsmController;
class HUD;
class PlayerAI;
class PlayerCameraController;
class PlayerCameraViews;
class PlayerState;
class PlayerViews;

class PlayerController : public Component {
public:
    using OnFsmControllerUsed = Signal<Ref<FsmController>>;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFocusChanged(bool focused) override;

    virtual Step<> Init();
    /// After every player has run Init.
    virtual void ReceivePlayersInitialized() {}
    virtual Step<> Uninit();
    virtual void SetPaused(bool /*isPaused*/) {}

    /// Hands a human player to the AI, or back.
    void SetAIControlled(bool Enabled);
    void DebugToggleAIControlled();

    /// Opens a further state-machine tree with a view manager from HUDPrefab. It exists some frames later.
    virtual void AddFsm(const AssetReference& fsmPrefab);
    /// These two take any controller of the tree.
    virtual void RemoveFsm(Ref<FsmController> fsmController);
    virtual Ref<HUD> GetHud(Ref<FsmController> fsmController) const;

    void RequestPause();
    void RequestTogglePause();
    void OnApplicationInterrupted(bool interruptStarted);

    AssetReference HUDPrefab;
    Ref<PlayerAI> AiComponent;
    Ref<PlayerViews> PriorityManager;

    OnFsmControllerUsed OnFsmAdded;
    OnFsmControllerUsed OnFsmRemoved;
    Ref<PlayerCameraController> CameraController; ///< On the same object, if there is one.
    Ref<Velmora::PlayerState> PlayerState;

protected:
    virtual void OnSetAIControlled(bool /*isNowAIControlled*/) {}
    virtual void OnSwitchCameraView(Ref<PlayerCameraController> /*inController*/, ObjectId /*mode*/) {}
    virtual void FsmAdded(Ref<FsmController> newFsm);

    virtual Step<> InitCamera();
    virtual void InitInput() {}
    virtual Step<> InitCustom();
    virtual Step<> InitFSM();
    virtual void InitAI();
    virtual Step<> UninitCamera();
    virtual void UninitInput() {}
    virtual void UninitCustom() {}
    virtual void UninitFSM();
    virtual void UninitAI() {}
    /// In neither chain: view managers come and go with their state machines.
    virtual void InitHUD() {}
    virtual void UninitHUD() {}

private:
    Ref<PlayerCameraViews> m_cameraViews; ///< CameraController, as the framework asks of it.
};

} // namespace Orvo::Velmora

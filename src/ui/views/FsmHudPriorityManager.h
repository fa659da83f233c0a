// Opens the local player's state-machine trees, each with a HUD of its own, and ranks them: a pair whose FsmRank is
// below the highest open one is silenced. So a pop-up flow takes the events from the flow beneath, and hands them back.
#pragma once

#include "core/Namespaces.h"
#include "core/gamemode/PlayerViews.h"
#include "platform/assets/AssetReference.h"
#include "platform/math/OrderedMap.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class FsmController;
class HUD;
class PlayerController;

struct FsmHudBinding {
    AssetReference _FsmControllerPrefab;
    AssetReference _HudPrefab;
};

class FsmHudPriorityManager final : public Component, public PlayerViews {
public:
    Step<> Init(Ref<PlayerController> playerController) override;
    void Uninit() override;
    void AddFsm(const AssetReference& fsmPrefab, const AssetReference& HudPrefab, FsmCallback inCallback) override;
    void RemoveFsm(Ref<FsmController> controller) override;
    Ref<HUD> GetHud(Ref<FsmController> controller) const override;

    std::vector<FsmHudBinding> InitialFsmHudBindingsList;

private:
    Step<> Instantiate(AssetReference fsmPrefab, AssetReference hudPrefab, FsmCallback inCallback);
    void DestroyFsm(Ref<FsmController> controller);
    void CheckRanking();

    OrderedMap<Ref<FsmController>, Ref<HUD>> FsmHudDictionary;
    int CurrentHigherFsmRank = 0; ///< Never below 0, so a negative rank is silenced even alone.
    Ref<PlayerController> AssociatedPlayerController;
};

} // namespace Orvo::Velmora

/*
 * Creates each state machine together with its HUD, keeps the pairs in one map, and silences those
 * ranked below the highest. Init opens the initial bindings one after another and AddFsm opens a
 * pair without waiting for it; both go through Instantiate, which registers the pair before
 * starting the machine. Removal takes the pair out of the map, finds the highest rank again if
 * needed, and only then shuts the controller down.
 */
#include "ui/views/FsmHudPriorityManager.h"

#include "core/fsm/FsmController.h"
#include "ui/views/HUD.h"

namespace Orvo::Velmora {
namespace {

template<class T>
Ref<T> ComponentOf(Ref<SceneObject> instance) {
    return instance ? instance->GetComponent<T>() : nullptr;
}

} // namespace

REFLECT(FsmHudBinding) {
    FIELD(_FsmControllerPrefab);
    FIELD(_HudPrefab);
}

REFLECT(FsmHudPriorityManager, Component) {
    FIELD(InitialFsmHudBindingsList);
}

Step<> FsmHudPriorityManager::Init(Ref<PlayerController> playerController) {
    AssociatedPlayerController = playerController;
    for (const FsmHudBinding& binding : InitialFsmHudBindingsList)
        co_await StartStep(Instantiate(binding._FsmControllerPrefab, binding._HudPrefab, {}));
}

void FsmHudPriorityManager::Uninit() {
    // A copy, since a state's exit may close a pair.
    for (const auto pairs = FsmHudDictionary; const auto& [controller, hud] : pairs) {
        if (controller)
            controller->Uninit();
        if (hud) {
            hud->DestroyAll();
            hud->Uninit();
        }
    }
}

void FsmHudPriorityManager::AddFsm(const AssetReference& fsmPrefab, const AssetReference& HudPrefab,
                                   FsmCallback inCallback) {
    StartStep(Instantiate(fsmPrefab, HudPrefab, std::move(inCallback)));
}

Step<> FsmHudPriorityManager::Instantiate(AssetReference fsmPrefab, AssetReference hudPrefab, FsmCallback inCallback) {
    const Ref<SceneObject> fsmObject = co_await fsmPrefab.Instantiate(Owner());
    const Ref<FsmController> controller = ComponentOf<FsmController>(fsmObject);
    if (!controller) {
        Log::Warning("Instantiated prefab does not contain an FsmController component");
        Destroy(fsmObject);
        co_return;
    }
    const Ref<SceneObject> hudObject = co_await hudPrefab.Instantiate();
    const Ref<HUD> hud = ComponentOf<HUD>(hudObject);
    if (!hud) {
        Log::Warning("Instantiated prefab does not contain an HUD component");
        // The controller's object was created first, so it has to go as well, or it would stay
        // behind without a HUD.
        Destroy(fsmObject);
        Destroy(hudObject);
        co_return;
    }

    hud->PlayerController = AssociatedPlayerController;
    // Registered before the controller starts, so that its first state can already find the HUD
    // through GetHud or close the pair through RemoveFsm.
    FsmHudDictionary[controller] = hud;
    // The HUD comes first because its Init empties its set of views, and would lose those that the
    // controller's first state had shown.
    hud->Init();
    controller->Init(nullptr);
    // Its first state may have closed it already.
    if (FsmHudDictionary.contains(controller))
        CurrentHigherFsmRank = std::max(CurrentHigherFsmRank, controller->FsmRank);
    CheckRanking();
    inCallback(controller);
}

void FsmHudPriorityManager::RemoveFsm(Ref<FsmController> controller) {
    DestroyFsm(controller);
    CheckRanking();
}

void FsmHudPriorityManager::DestroyFsm(Ref<FsmController> controller) {
    const Ref<HUD> hud = GetHud(controller);
    if (!hud)
        return;
    hud->DestroyAll();
    hud->Uninit();
    hud->Owner().Destroy();
    // Erased before the rank search, which must not count this controller, and before its Uninit,
    // so that a state's exit that asks for the removal again finds no pair and returns early.
    FsmHudDictionary.erase(controller);

    // With ranks 0, 5 and 10 open, closing the 10 lowers the highest to 5, while closing the 5
    // first leaves it at 10 and needs no search.
    if (controller->FsmRank >= CurrentHigherFsmRank) {
        CurrentHigherFsmRank = 0;
        for (const auto& [other, otherHud] : FsmHudDictionary)
            CurrentHigherFsmRank = std::max(CurrentHigherFsmRank, other->FsmRank);
    }
    controller->Uninit();
    controller->Owner().Destroy();
}

void FsmHudPriorityManager::CheckRanking() {
    for (const auto& [controller, hud] : FsmHudDictionary) {
        // Pairs that tie for the highest rank all stay active: with 0, 5 and 5, only the 0 is
        // silenced.
        const bool isSilenced = controller->FsmRank < CurrentHigherFsmRank;
        controller->SetSilence(isSilenced);
        hud->SetSilence(isSilenced);
    }
}

Ref<HUD> FsmHudPriorityManager::GetHud(Ref<FsmController> controller) const {
    const Ref<HUD>* hud = FsmHudDictionary.TryGet(controller);
    return hud ? *hud : nullptr;
}

} // namespace Orvo::Velmora

/*
 * Finds the local player's menu state, carries the menu flow over from a race's player state, and
 * counts the units picked in the garage.
 */
#include "career/menu/VKZMainPlayerState.h"

#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::VKZ {

REFLECT(VKZMainPlayerState, MainPlayerState) {}

REFLECT_ENUM(VKZMainPlayerState::MainMenuState, None, MainMenu, Championship, QuickRace, TimeAttack);
REFLECT_ENUM(VKZMainPlayerState::GarageState, Default, Repair, Tuning);
REFLECT_ENUM(VKZMainPlayerState::ShopState, Default, Deals, Repair, Tuning, RewindTickets, SoftCurrency, HardCurrency);

// Gives none without a local player controller, and also when that player's state is of another
// type, as it is outside the menu.
Ref<VKZMainPlayerState> VKZMainPlayerState::OfLocalHuman() {
    const Ref<PlayerController> player = SceneSystem::Instance()->GetLocalHumanPlayerController();
    return player ? player->PlayerState.As<VKZMainPlayerState>() : nullptr;
}

void VKZMainPlayerState::CopyFrom(const PlayerState& other) {
    // The base copy runs for every source; the menu flow is then taken on top of it.
    MainPlayerState::CopyFrom(other);
    // Only a race hands the flow back: another menu scene's state does not.
    if (!dynamic_cast<const VKZMainPlayerState*>(&other))
        TakeMenuFlowOf(other);
}

// Counts just the units selected in the garage, whereas the inventory table counts all that are
// owned: with 3 owned and 2 selected, this gives 2.
int VKZMainPlayerState::GetStoreItemSelectedInstanceCount(const Asset<DBOnlineStoreItem>& storeItem) const {
    return static_cast<int>(std::ranges::count_if(GarageSelectedInventoryItems,
                                                  [&](const auto& item) { return item->StoreItem == storeItem; }));
}

} // namespace Orvo::VKZ

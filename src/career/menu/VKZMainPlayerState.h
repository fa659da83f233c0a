// What the menu's screens remember for the player. All of it starts empty in each menu scene, except the flow that the
// player is in and the main menu's focus, which travel to the race and back.
#pragma once

#include "content/labels/DownloadSelection.h"
#include "core/gamemode/MainCast.h"
#include "db/BikeStatusData.h"
#include "race/session/cast/MenuFlow.h"

namespace Orvo::Velmora {
class DBOnlineStoreItem;
}

namespace Orvo::VKZ {

class VKZDBDriver;
class VKZDBOnlineInventoryItem;
class VKZDBRoster;
class VKZDBTrack;
struct ShopItemAlternative;

class VKZMainPlayerState final : public MainPlayerState, public DownloadSelection, public MenuFlowCarrier {
public:
    using MainMenuState = MenuFlow;
    enum class GarageState { Default, Repair, Tuning };
    enum class ShopState { Default, Deals, Repair, Tuning, RewindTickets, SoftCurrency, HardCurrency };

    /// The first local human's; none outside the menu.
    static Ref<VKZMainPlayerState> OfLocalHuman();

    void CopyFrom(const PlayerState& other) override;

    void SetSelectedShopItem(Asset<DBOnlineStoreItem> item) { CurrentlySelectedShopItem = std::move(item); }
    void SetCurrentlySelectedAlternative(std::shared_ptr<ShopItemAlternative> alternative) {
        CurrentlySelectedAlternative = std::move(alternative);
    }
    void ClearCurrentlySelectedAlternative() { CurrentlySelectedAlternative = nullptr; }
    /// How many units of the item are chosen in the garage.
    int GetStoreItemSelectedInstanceCount(const Asset<DBOnlineStoreItem>& storeItem) const;

    Asset<VKZDBDriver> CurrentDriver;
    Asset<VKZDBRoster> CurrentRoster;
    Asset<VKZDBTrack> CurrentTrack;

    GarageState GarageCurrentState = GarageState::Default;
    BikeComponentType GarageSelectedComponent = BikeComponentType::None;
    /// The component whose tuning kit was refused until it is repaired: the garage that opens after the notice goes on
    /// from its tuning button, where the player was. None once that garage has opened.
    BikeComponentType GarageRefusedComponent = BikeComponentType::None;
    std::vector<Asset<VKZDBOnlineInventoryItem>> GarageSelectedInventoryItems;

    ShopState ShopCurrentState = ShopState::Default;
    Asset<DBOnlineStoreItem> CurrentlySelectedShopItem;
    std::shared_ptr<ShopItemAlternative> CurrentlySelectedAlternative;

    Asset<VKZDBDriver> SelectedDriverToUnlock;
    std::string SelectedLeaderboardId;
    Ref<FsmController> CurrentConcurrentFSM; ///< The one tree that is open beside the menu's own.
};

} // namespace Orvo::VKZ

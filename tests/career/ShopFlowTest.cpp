// The shop's and the advert's steps as the menu's graphs run them, on the booted game.
#include "app/Launch.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/ShopItemAlternative.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "core/settings/DeviceIDManager.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/StateMachine.h"
#include "server/StandIns.h"
#include "server/backend/BackendServer.h"
#include "support/game/RaceTest.h"

namespace Orvo::VKZ {
namespace {

using Currencies = OrderedMap<std::string, uint32_t>;

// Tests on the booted game, with its real player state, profile and database. A test sets a
// balance or a selection, runs one action in a throwaway graph through Run, and reads either the
// state reached or the text the action wrote. The last two tests go through the menu's own flow
// instead.
class ShopFlowTest : public RaceTest {
public:
    ShopFlowTest() { BootToMenu(); }

    // These three look their object up at each call and dereference it at once, so they need the
    // booted game that the constructor provides.
    static VKZMainPlayerState& Player() { return *VKZMainPlayerState::OfLocalHuman(); }
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }
    static DBOnlineStoreItemsTable& Store() { return *GameDBSystem::Instance()->OnlineStoreItemsTable(); }

    template<class T = DBOnlineStoreItem>
    Asset<T> Stock(StoreItemCreationData data) {
        // The item goes into the game's own store table, where the actions look for bundles and
        // rewards. Test items have no picture, and the two warnings about that are taken here so
        // that they don't count against the test.
        const auto item = MakeAsset<T>();
        RunStep(item->Initialize(std::move(data)));
        TakeWarnings("url is null");
        TakeWarnings("Empty URL");
        Store().AddItem(item);
        return item;
    }

    /// Runs one action in a graph whose events lead to states of their names; answers the state it ends in, and the
    /// graph's text variable "Out".
    std::pair<std::string, std::string> Run(std::string_view action, std::string_view events) {
        // The action and its transitions are pasted into the graph as text, and so are Type, Hash
        // and Item, which the action can name as $Type, $Hash and $Item. In the event map the name
        // on the left is the event and the one on the right is the state.
        const Ref<SceneObject> machine = Spawn(fmt::format(R"(
            StateMachine:
              Graph:
                variables: {{Out: text, Type: {{text: {2}}}, Hash: {{text: {3}}}, Item: {{text: {4}}}}}
                start: Asked
                states:
                  Asked: {{actions: [{0}], on: {{{1}}}}}
                  Yes: {{}}
                  No: {{}}
                  Other: {{}})",
                                                           action, events, Type, Hash, Item));
        // An action that hasn't answered after two frames leaves the graph in Asked. The advert
        // test relies on this to see an advert still playing.
        RunFrames(2);
        const Ref<StateMachine> graph = machine->GetComponent<StateMachine>();
        // Both texts are copied before the machine is destroyed. Without a transition the first is
        // Asked, and callers that pass no events use the second alone.
        std::pair<std::string, std::string> answer{
            std::string(graph->ActiveState()),
            graph->FindVariable<std::string>("Out") ? *graph->FindVariable<std::string>("Out") : std::string()};
        machine->Destroy();
        return answer;
    }

    // The values that the next Run puts into its graph. They stay set between runs, so a test has
    // to change each one that its next action reads. They are pasted as YAML, where '' is an empty
    // text.
    std::string Type = "InventoryItem";
    std::string Hash = "''";
    std::string Item = "''";
};

TEST_F(ShopFlowTest, AnItemIsAffordableByItsPriceOrAReadyAdvertAndOtherwiseHasAnAlternative) {
    const auto kit = Stock<VKZDBOnlineStoreItemRepairKit>(
        {.itemId = "kit", .tags = {"repair", "engine"}, .scPrice = 400, .customData = "{}"});
    // Priced in real money alone, with neither an SC nor an HC price, so no balance can pay for
    // it.
    const auto paid = Stock({.itemId = "paid", .tags = {"deals", "onetime"}, .rmPrice = 299});
    Stock({.itemId = "sc300",
           .tags = {"sc"},
           .hcPrice = 20,
           .isBundle = true,
           .bundleCurrencies = Currencies{{"SC", 300}}});
    const std::string affordable = "ItemAffordableCheckShopFSMAction: {OnItemAffordable: Yes, OnItemNotAffordable: No, "
                                   "OnItemIAPRequired: Other}";
    const std::string seek =
        "SeekAlternativeShopFSMAction: {OnAlternativeAvailable: Yes, OnAlternativeNotAvailable: No}";

    // The kit costs 400 SC, so 250 are missing. The bundle of 300 covers them for 20 HC, which the
    // balance of 25 can pay.
    Profile().SetSC(150);
    Profile().SetHC(25);
    EXPECT_EQ(Run(affordable, "Yes: Yes, No: No, Other: Other").first, "No") << "nothing is selected";
    Player().SetSelectedShopItem(Asset<DBOnlineStoreItem>(kit));
    EXPECT_EQ(Run(affordable, "Yes: Yes, No: No, Other: Other").first, "No");
    EXPECT_EQ(Run(seek, "Yes: Yes, No: No").first, "Yes");
    ASSERT_TRUE(Player().CurrentlySelectedAlternative);
    EXPECT_EQ(Player().CurrentlySelectedAlternative->SCBundle->RemoteId, "sc300");
    // 150 owned and 300 from the bundle make 450, and the kit takes 400 of them.
    EXPECT_EQ(Player().CurrentlySelectedAlternative->RemainingSC, 50);
    EXPECT_FALSE(Player().CurrentlySelectedAlternative->HCBundle) << "25 HC pay for the bundle";

    // The balance equals the price exactly, and that is enough.
    Profile().SetSC(400);
    EXPECT_EQ(Run(affordable, "Yes: Yes, No: No, Other: Other").first, "Yes");

    // An item for real money gets an answer of its own instead of a plain no, whatever the
    // balances are.
    Player().SetSelectedShopItem(Asset<DBOnlineStoreItem>(paid));
    EXPECT_EQ(Run(affordable, "Yes: Yes, No: No, Other: Other").first, "Other");
    EXPECT_EQ(Run(seek, "Yes: Yes, No: No").first, "No");
    // The search that found nothing also removed the alternative left by the kit.
    EXPECT_FALSE(Player().CurrentlySelectedAlternative);
    EXPECT_EQ(Run("CheckIAPRequiredFSMAction: {OnIAPRequired: Yes, OnIAPNotRequired: No}", "Yes: Yes, No: No").first,
              "Yes");
    EXPECT_EQ(
        Run("IsOneTimePurchaseFSMAction: {IsOneTimePurchase: Yes, IsNotOneTimePurchase: No}", "Yes: Yes, No: No").first,
        "Yes");
}

TEST_F(ShopFlowTest, AnAdvertIsNamedForWhatItPaysAndItsRewardIsFoundByItsHash) {
    const auto kit = Stock<VKZDBOnlineStoreItemTuningKit>(
        {.itemId = "ad_tuning", .tags = {"tuning", "ads"}, .hcPrice = 5, .customData = "{}"});
    Player().SetSelectedShopItem(Asset<DBOnlineStoreItem>(kit));
    // A shop item, a download and a driver are all selected at once, so only the reward type can
    // decide which of them is named.
    Player().SelectedDownloadKey = ObjectId("Skarven");
    Player().SelectedDriverToUnlock = GameDBSystem::Instance()->GetDriver(ObjectId("kazemori")).As<VKZDBDriver>();

    // No events are passed, so the graph stays in its first state and only the text written to Out
    // counts. The lambda leaves Type changed, which is why it is set anew before the reward
    // checks.
    const auto rewarded = [&](std::string type) {
        Type = std::move(type);
        return Run("SetRewardedItemFsmAction: {RewardedItemVariable: $Out, RewardTypeVariable: $Type}", "").second;
    };
    EXPECT_EQ(rewarded("InventoryItem"), "ad_tuning");
    EXPECT_EQ(rewarded("Download"), "Skarven");
    EXPECT_EQ(rewarded("ManufacturerUnlock"), "kazemori");
    // This action takes no type and names the selected shop item.
    EXPECT_EQ(Run("SetShopRewardFsmAction: {RewardedItemVariable: $Out}", "").second, "ad_tuning");
    EXPECT_EQ(Run("SetShopPlacementNameFsmAction: {placementNameVariable: $Out}", "").second, "Shop_Tuning");

    // Two frames in, the logged-in player's advert still plays; its hash is written from its start.
    const auto shown = Run("ShowAdFsmAction: {PlacementName: Shop_Tuning, RewardedItemId: ad_tuning, RewardTypeId: "
                           "InventoryItem, RewardHashVariable: $Out, SuccessEvent: Yes, FailEvent: No}",
                           "Yes: Yes, No: No");
    EXPECT_EQ(shown.first, "Asked");
    EXPECT_EQ(shown.second.size(), 32u);
    // Lower-case hexadecimal: digits pass both conditions, while the letters A to F fail the
    // second.
    EXPECT_TRUE(std::ranges::all_of(shown.second, [](char c) { return std::isxdigit(c) && !std::isupper(c); }));

    const std::string check = "CheckAdRewardFsmAction: {RewardTypeVariable: $Type, RewardHashVariable: $Hash, "
                              "ItemIdVariable: $Item, SuccessEvent: Yes, FailEvent: No}";
    Type = "InventoryItem";
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "No") << "an empty hash finds nothing";
    VKZDBOnlineInventoryItemsTable& inventory = *GameDBSystem::Instance()->OnlineInventoryItemsTable();
    // An inventory unit that carries the advert's hash in its custom data, as the reward of that
    // advert. Item is still empty here, so the hash alone has to identify it.
    inventory.AddItem(VKZDBOnlineInventoryItem::CreateFromBackendInventoryItem(
        {.ItemInstanceId = "u1",
         .ItemId = "ad_tuning",
         .CustomData = OrderedMap<std::string, std::string>{{"rewardHash", shown.second}}},
        Store()));
    Hash = shown.second;
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "Yes");

    // The hash from before is still set, yet the answer is no until the profile lists the key. For
    // a download the item counts, not the hash.
    Type = "Download";
    Item = "Skarven";
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "No");
    auto devices = std::make_shared<PerDeviceDataMap>();
    // Downloads are kept by device, so the key has to stand under this device's id to be found.
    devices->Map[DeviceIDManager::GetDeviceID()].DownloadedKeys.insert("Skarven");
    Profile().SetPerDeviceDataMap(devices);
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "Yes");

    // The maker selected at the start is still locked, so it counts as one to unlock. Once the
    // profile lists it as unlocked, the same selection no longer does.
    Type = "ManufacturerUnlock";
    Item = "kazemori";
    EXPECT_EQ(
        Run("IsManufacturerToUnlockSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}", "Yes: Yes, No: No").first,
        "Yes");
    Profile().SetUnlockedDriversData(std::make_shared<UnlockedDriversData>(UnlockedDriversData{{"kazemori"}}));
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "Yes");
    EXPECT_EQ(
        Run("IsManufacturerToUnlockSelectedFsmAction: {TrueEvent: Yes, FalseEvent: No}", "Yes: Yes, No: No").first,
        "No");
    Run("ClearSelectedDriverToUnlockFsmAction: {}", "");
    EXPECT_FALSE(Player().SelectedDriverToUnlock);
    // Hash and Item still match earlier rewards, but a type that the action doesn't know is
    // answered with no.
    Type = "Coins";
    EXPECT_EQ(Run(check, "Yes: Yes, No: No").first, "No");
}

TEST_F(ShopFlowTest, TheShopsFlowBuysTheSelectedKitAndTheUserInfoBringsItHome) {
    // Success and failure both lead to Over, so reaching it means only that the refresh has ended.
    // The count of items below tells whether it brought anything.
    const Ref<SceneObject> refresh = Spawn(R"(
        StateMachine:
          Graph:
            start: Refresh
            states:
              Refresh: {actions: [RefreshCatalogShopOperationFSMAction: {RefreshSuccessEvent: Done, RefreshFailureEvent: Done}], on: {Done: Over}}
              Over: {})");
    ASSERT_TRUE(RunUntil([&] { return refresh->GetComponent<StateMachine>()->ActiveState() == "Over"; }));
    ASSERT_GT(Store().GetCount(), 0);
    TakeWarnings("");
    // The shop refreshes the catalog as it opens, so the kit is looked up by its id each time.
    const auto units = [] {
        // A kit missing from the table gives -1, which differs from owning none. The assertion
        // below uses this to make sure that the catalog sells it.
        const Asset<DBOnlineStoreItem> kit = Store().GetItemById(ObjectId("repair_engine_common"));
        return kit ? GameDBSystem::Instance()->OnlineInventoryItemsTable()->GetStoreItemInstanceCount(kit) : -1;
    };
    ASSERT_GE(units(), 0);
    // Both values are taken before the flow opens, as the purchase is measured against them.
    const int sc = Profile().SC();
    const int before = units();

    // Through the menu's flow, from a pressed tile: its details, and their Buy.
    RunActions("[OpenConcurrentFsmFSMAction: {FsmPrefab: casts/menu/flow}]");
    // The flow is searched for by name each time, so this is simply false while it doesn't exist
    // yet.
    const auto flowIn = [](std::string_view state) {
        const Ref<SceneObject> flow = SceneObject::FindByName("MenuFlow");
        return flow && flow->GetComponent<StateMachine>()->ActiveState() == state;
    };
    ASSERT_TRUE(RunUntil([&] { return flowIn("MainMenu") || flowIn("AskConsent"); }, 30.0));
    // The flow may stop to ask for consent before the main menu. The test answers only if it does.
    if (flowIn("AskConsent"))
        Assets().Load<GameEvent>("events/menu#ConsentGiven")->Raise();
    ASSERT_TRUE(RunUntil([&] { return flowIn("MainMenu"); }));
    Assets().Load<GameEvent>("events/menu#Shop")->Raise();
    ASSERT_TRUE(RunUntil([&] { return flowIn("Shop"); }));
    // Each event waits until the flow has reached the state that handles it. The item is selected
    // only once the shop is open, and is taken from the table as it is then.
    Player().SetSelectedShopItem(Store().GetItemById(ObjectId("repair_engine_common")));
    Assets().Load<GameEvent>("events/shop#ItemSelected")->Raise();
    ASSERT_TRUE(RunUntil([&] { return flowIn("ShopDetails"); }));
    Assets().Load<GameEvent>("events/menu#Buy")->Raise();
    ASSERT_TRUE(RunUntil([&] { return Profile().SC() != sc; }));
    // The kit costs 150 SC. There is no further wait before the units are counted, so the new
    // balance and the new kit have to arrive together.
    EXPECT_EQ(Profile().SC(), sc - 150);
    EXPECT_EQ(units(), before + 1);
}

TEST_F(ShopFlowTest, AMakersUnlockBoughtInTheMenuIsTheProfilesAtOnce) {
    // 100 HC more on the server, which the game learns of only from a user info.
    Server::BackendServer& backend = LocalServicesOfThisRun()->Backend();
    {
        // The block ends the transaction before the game goes on, and without the commit the added
        // currency would be lost.
        Server::Transaction tx(backend.Db());
        backend.Store().AddCurrency(tx, backend.Players().FindByPlayerId(tx, LoggedInPlayerId())->Account, "HC", 100);
        tx.Commit();
    }
    // Still the balance from before the 100 HC were added, as the profile hasn't heard of them.
    const int hc = Profile().HC();
    RunActions("[OpenConcurrentFsmFSMAction: {FsmPrefab: casts/menu/flow}]");
    const Ref<SceneObject> flow = SceneObject::FindByName("MenuFlow");
    ASSERT_TRUE(flow);
    const Ref<StateMachine> graph = flow->GetComponent<StateMachine>();
    // Either state will do, because the test jumps to the purchase directly and never has to pass
    // the consent question.
    ASSERT_TRUE(RunUntil([&] { return graph->ActiveState() == "MainMenu" || graph->ActiveState() == "AskConsent"; }));
    Player().SelectedDriverToUnlock = GameDBSystem::Instance()->GetDriver(ObjectId("kazemori")).As<VKZDBDriver>();
    // Without this the test could pass on a maker that was unlocked all along.
    ASSERT_FALSE(Profile().IsDriverUnlocked(Asset<DBDriver>(Player().SelectedDriverToUnlock)));

    graph->GoToState("BuyUnlock"); // as the offer's Buy does
    ASSERT_TRUE(RunUntil([&] { return graph->ActiveState() == "MainMenu"; }));
    EXPECT_TRUE(Profile().IsDriverUnlocked(Asset<DBDriver>(Player().SelectedDriverToUnlock)));
    // The 100 HC appear along with the deducted price, which a price merely subtracted from the
    // old balance couldn't explain.
    EXPECT_EQ(Profile().HC(), hc + 100 - static_cast<int>(GameDBSystem::Instance()->ManufacturerUnlockHcPrice))
        << "the profile shows the backend's balance";
}

} // namespace
} // namespace Orvo::VKZ

// The shop as a new player meets it on the shipped data, against the local backend and the store's stand-in: kits
// bought with each currency, a shortfall topped up by the bundle on offer, real money, an advert, a one-time offer
// that leaves every section; by keys, by pad and by mouse. Each purchase is checked in the server's own database, and
// so is what must not happen: paying twice, or losing what was paid for, when Buy is pressed twice, the shop is left
// during a purchase, the server goes away meanwhile, or the store's payment reaches the backend only at the next start.
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "online/iap/IAPSystem.h"
#include "platform/device/Application.h"
#include "platform/fsm/StateMachine.h"
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controls/EventSystem.h"
#include "play/PlayTest.h"
#include "screens/shell/TopBarViewController.h"
#include "screens/shop/ShopItemPopups.h"
#include "screens/shop/ShopViewController.h"
#include "server/StandIns.h"
#include "server/backend/BackendServer.h"
#include "server/store/StoreService.h"
#include "ui/views/DialogViewController.h"

#include <set>

namespace Orvo::VKZ {
namespace {

/// What the server holds of the player: every balance, and the catalog ids of his items with their counts.
struct Ledger {
    std::map<std::string, std::int64_t> Balances;
    std::multiset<std::string> Items;

    bool operator==(const Ledger&) const = default;
    Ledger With(std::string_view currency, std::int64_t change) const {
        Ledger next = *this;
        next.Balances[std::string(currency)] += change;
        return next;
    }
    Ledger And(std::string item) const {
        Ledger next = *this;
        next.Items.insert(std::move(item));
        return next;
    }
};

void PrintTo(const Ledger& ledger, std::ostream* out) {
    for (const auto& [currency, balance] : ledger.Balances)
        *out << currency << " " << balance << ", ";
    for (const std::string& item : ledger.Items)
        *out << item << " ";
}

class ShopPlayTest : public PlayTest {
public:
    /// Into the menu, which the boot leaves with the catalog read and the store's purchasing set up.
    void EnterTheShopsMenu() {
        Boot();
        EnterTheMenu();
        RunUntilShown<MainMenuViewController>();
        ASSERT_GT(Store().GetCount(), 0) << "the boot read no catalog";
        ASSERT_TRUE(IAP::IAPSystem::Instance()->InitSuccess()) << "the boot set up no store";
        TakeInfos("");
    }

    static DBOnlineStoreItemsTable& Store() { return *GameDBSystem::Instance()->OnlineStoreItemsTable(); }
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }
    static Server::BackendServer& Backend() { return LocalServicesOfThisRun()->Backend(); }

    static Ledger OnServer() {
        Server::Transaction tx(Backend().Db());
        const std::optional<Server::Caller> player = Backend().Players().FindByPlayerId(tx, LoggedInPlayerId());
        EXPECT_TRUE(player) << "the player is not on the server";
        Ledger ledger;
        if (!player)
            return ledger;
        ledger.Balances = Backend().Store().Balances(tx, player->Account);
        for (const Server::ItemInstance& item : Backend().Store().Inventory(tx, player->Account))
            ledger.Items.insert(item.CatalogId);
        return ledger;
    }
    /// What the game shows of the same, after its last user-info refresh.
    static Ledger Client() {
        Ledger ledger{.Balances = {{"HC", Profile().HC()}, {"SC", Profile().SC()}}};
        for (const Asset<VKZDBOnlineInventoryItem>& item : GameDBSystem::Instance()->OnlineInventoryItemsTable()->Items)
            ledger.Items.insert(item->StoreItemId.GetName());
        return ledger;
    }
    static size_t UnfinishedStorePurchases() {
        Server::Transaction tx(Backend().Db());
        return Backend()
            .Stores()
            .Ledger()
            .Unfinished(tx, Server::StoreKind::GooglePlay, Application::DeviceId())
            .size();
    }

    /// From the main menu, by keys.
    Ref<ShopViewController> OpenTheShop(bool pad = false) {
        const Ref<MainMenuViewController> menu = RunUntilShown<MainMenuViewController>();
        FocusByKeys(menu->Owner().FindChild("Entries/Shop"), pad);
        if (pad) {
            Input::Script().Tap(PadButton::South);
            RunSeconds(0.5);
        } else {
            Tap(Key::Enter);
        }
        return RunUntilShown<ShopViewController>();
    }
    static Ref<SceneObject> TileOf(const ShopViewController& shop, std::string_view id) {
        const std::vector<Ref<SceneObject>> tiles = shop.TilesOf(std::string(id));
        EXPECT_FALSE(tiles.empty()) << "no tile of " << id;
        return tiles.empty() ? nullptr : tiles.front();
    }
    static Ref<SceneObject> Focused() {
        const Ref<UI::EventSystem> events = UI::EventSystem::Current();
        return events ? events->Selected() : nullptr;
    }
    /// Moves the focus with the arrows or the pad's cross towards the object, as a player does who looks at it: along
    /// the longer way first, and along the other when that leads nowhere new.
    void FocusByKeys(const Ref<SceneObject>& target, bool pad = false) {
        ASSERT_TRUE(target);
        std::map<const SceneObject*, int> visits;
        for (int i = 0; i < 80 && Focused() != target; ++i) {
            const Ref<SceneObject> from = Focused();
            ASSERT_TRUE(from) << "nothing has the focus";
            const Vec2 way =
                UI::Rectangle::Of(*target).ScreenRect().Center() - UI::Rectangle::Of(*from).ScreenRect().Center();
            const int visit = visits[from.Get()]++;
            bool across = std::abs(way.x) > std::abs(way.y);
            if (std::abs(way.y) < 4.0f)
                across = true;
            else if (std::abs(way.x) < 4.0f)
                across = false;
            else if (visit % 2 == 1) // back where it was: the other way this time
                across = !across;
            const Direction direction = across ? (way.x > 0 ? Direction::Right : Direction::Left)
                                               : (way.y > 0 ? Direction::Up : Direction::Down);
            Press(direction, pad);
        }
        ASSERT_EQ(Focused(), target) << "the focus did not reach " << target->Path();
    }
    enum class Direction { Left, Right, Up, Down };
    void Press(Direction direction, bool pad) {
        if (pad) {
            constexpr PadButton buttons[] = {PadButton::Left, PadButton::Right, PadButton::Up, PadButton::Down};
            Input::Script().Tap(buttons[static_cast<int>(direction)]);
            RunSeconds(0.2);
        } else {
            constexpr Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
            Tap(keys[static_cast<int>(direction)], 0.2);
        }
    }
    void Click(const Ref<SceneObject>& target, double seconds = 0.5) {
        ASSERT_TRUE(target);
        Click(*target, seconds);
    }
    void Click(SceneObject& target, double seconds = 0.5) {
        Input::Script().Click(UI::Rectangle::Of(target).ScreenRect().Center());
        RunSeconds(seconds);
    }
    /// Until the page is the player's again, with nothing over it.
    void RunUntilPurchaseEnds(double seconds = 60.0) {
        EXPECT_TRUE(RunUntil([] { return MenuFlowState() == "ShopBrowse"; }, seconds))
            << "the purchase did not end, in " << MenuFlowState();
        RunSeconds(0.5);
    }
    static std::string MenuFlowState() {
        const Ref<SceneObject> flow = SceneObject::FindByName("MenuFlow");
        const Ref<StateMachine> graph = flow ? flow->GetComponent<StateMachine>() : nullptr;
        return graph ? std::string(graph->ActiveState()) : std::string();
    }
    /// Enter on the item's tile, and Enter on the Buy of its details; the focus is back on the tile after it.
    void BuyByKeys(const ShopViewController& shop, std::string_view id) {
        const Ref<SceneObject> tile = TileOf(shop, id);
        FocusByKeys(tile);
        Tap(Key::Enter);
        RunUntilShown<ShopItemDetailsViewController>();
        Tap(Key::Enter);
        RunUntilPurchaseEnds();
        EXPECT_EQ(Focused(), tile) << "after buying " << id << ", the focus is on "
                                   << (Focused() ? Focused()->Path() : "nothing");
    }
};

TEST_F(ShopPlayTest, KeysBuyKitsWithEachCurrencyAndRealMoneyAndTopUpAShortfallWithTheOfferedBundle) {
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    ASSERT_EQ(Client(), start);
    const Ref<ShopViewController> shop = OpenTheShop();
    EXPECT_EQ(VKZMainPlayerState::OfLocalHuman()->ShopCurrentState, VKZMainPlayerState::ShopState::Deals);

    BuyByKeys(*shop, "repair_engine_common"); // 150 SC
    const Ledger soft = start.With("SC", -150).And("repair_engine_common");
    EXPECT_EQ(OnServer(), soft);
    EXPECT_EQ(Client(), soft);

    BuyByKeys(*shop, "hc_60"); // 4.99 through the store
    const Ledger paid = soft.With("HC", 60);
    EXPECT_EQ(OnServer(), paid);
    EXPECT_EQ(Client(), paid);
    EXPECT_EQ(UnfinishedStorePurchases(), 0u) << "the store was told that the purchase is delivered";

    BuyByKeys(*shop, "repair_engine_epic"); // 25 HC
    const Ledger hard = paid.With("HC", -25).And("repair_engine_epic");
    EXPECT_EQ(OnServer(), hard);

    // 90 HC for the race-day offer, with 55: the alternative offers the 60 HC bundle, bought with it by real money.
    ASSERT_EQ(shop->TilesOf("race_day_offer").size(), 2u) << "listed by Deals and by Tuning";
    FocusByKeys(TileOf(*shop, "race_day_offer"));
    Tap(Key::Enter);
    const Ref<ShopItemAlternativeViewController> alternative = RunUntilShown<ShopItemAlternativeViewController>();
    ASSERT_TRUE(alternative && alternative->_alternative);
    EXPECT_EQ(alternative->_alternative->HCBundle->RemoteId, "hc_60");
    EXPECT_EQ(alternative->_alternative->RemainingHC, 25);
    Tap(Key::Enter); // top up and buy
    RunUntilPurchaseEnds();
    const Ledger offer = hard.With("HC", 60 - 90).With("SC", 500).And("tuning_all_epic");
    EXPECT_EQ(OnServer(), offer);
    EXPECT_EQ(Client(), offer);
    EXPECT_TRUE(shop->TilesOf("race_day_offer").empty()) << "gone from every section";
    EXPECT_TRUE(IsShown<ShopViewController>());
    ASSERT_TRUE(Focused());
    EXPECT_TRUE(Focused()->GetComponent<ShopTile>())
        << "the focus is on the tile that took the offer's place, not on " << Focused()->Path();

    // 1500 SC for a rare tuning, with 950: a 1500-credit bundle bought with 25 gems covers it.
    FocusByKeys(TileOf(*shop, "tuning_all_rare"));
    Tap(Key::Enter);
    RunUntilShown<ShopItemAlternativeViewController>();
    Tap(Key::Enter);
    RunUntilPurchaseEnds();
    const Ledger topped = offer.With("HC", -25).And("tuning_all_rare"); // 1500 SC in, 1500 out
    EXPECT_EQ(OnServer(), topped);
    EXPECT_EQ(Client(), topped);

    Tap(Key::Escape);
    RunUntilShown<MainMenuViewController>();
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(ShopPlayTest, APadAloneBuysAKitAndEarnsAnotherByAnAdvert) {
    Input::Script().PlugPad();
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    const Ref<ShopViewController> shop = OpenTheShop(true);

    FocusByKeys(TileOf(*shop, "tuning_brakes_common"), true);
    Input::Script().Tap(PadButton::South);
    RunUntilShown<ShopItemDetailsViewController>();
    Input::Script().Tap(PadButton::South);
    RunUntilPurchaseEnds();
    const Ledger bought = start.With("SC", -200).And("tuning_brakes_common");
    EXPECT_EQ(OnServer(), bought);

    FocusByKeys(TileOf(*shop, "ad_repair_all"), true);
    Input::Script().Tap(PadButton::South);
    const Ref<ShopItemDetailsViewController> details = RunUntilShown<ShopItemDetailsViewController>();
    ASSERT_TRUE(RunUntil([&] { return details->WatchAdsButton->IsActiveSelf(); }, 30.0)) << "no advert came";
    FocusByKeys(details->WatchAdsButton, true);
    Input::Script().Tap(PadButton::South);
    RunUntilPurchaseEnds(120.0);
    const Ledger earned = bought.And("ad_repair_all");
    EXPECT_EQ(OnServer(), earned) << "the advert's item, and nothing paid";
    EXPECT_EQ(Client(), earned);
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(ShopPlayTest, TheMouseAloneBuysACreditBundleWithGems) {
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    Click(RunUntilShown<MainMenuViewController>()->Owner().FindChild("Entries/Shop"));
    const Ref<ShopViewController> shop = RunUntilShown<ShopViewController>();
    Click(shop->sections[3].Toggle->Owner()); // to the credits
    Click(TileOf(*shop, "sc_500"));
    const Ref<ShopItemDetailsViewController> details = RunUntilShown<ShopItemDetailsViewController>();
    Click(details->BuyItemButton);
    RunUntilPurchaseEnds();
    EXPECT_EQ(OnServer(), start.With("HC", -10).With("SC", 500));
    Click(shop->Owner().FindChild("Footer/Back"));
    RunUntilShown<MainMenuViewController>();
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(ShopPlayTest, BuyPressedTwiceOrTheShopLeftMidwayPaysOnceForOneItem) {
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    const Ref<ShopViewController> shop = OpenTheShop();

    FocusByKeys(TileOf(*shop, "repair_tires_common"));
    Tap(Key::Enter);
    RunUntilShown<ShopItemDetailsViewController>();
    Input::Script().Tap(Key::Enter);
    RunFrames(2);
    Input::Script().Tap(Key::Enter);
    RunFrames(2);
    Input::Script().Tap(Key::Enter);
    RunUntilPurchaseEnds();
    const Ledger once = start.With("SC", -150).And("repair_tires_common");
    EXPECT_EQ(OnServer(), once);

    // Back pressed over and over while the purchase runs: it ends, once, and the shop then goes.
    FocusByKeys(TileOf(*shop, "repair_tires_common"));
    Tap(Key::Enter);
    RunUntilShown<ShopItemDetailsViewController>();
    Input::Script().Tap(Key::Enter);
    for (int i = 0; i < 4; ++i) {
        RunFrames(2);
        Input::Script().Tap(Key::Escape);
    }
    RunUntilPurchaseEnds();
    const Ledger twice = once.With("SC", -150).And("repair_tires_common");
    EXPECT_EQ(OnServer(), twice);
    EXPECT_EQ(Client(), twice);
    Tap(Key::Escape);
    EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0));
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(ShopPlayTest, AServerThatGoesAwayMidPurchaseTakesNothingAndTheShopWorksOnceItIsBack) {
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    const Ref<ShopViewController> shop = OpenTheShop();
    FocusByKeys(TileOf(*shop, "repair_brakes_common"));
    Tap(Key::Enter);
    RunUntilShown<ShopItemDetailsViewController>();

    Http().Reroute("https://services.vkz.invalid", "http://127.0.0.1:9"); // nothing answers there
    Tap(Key::Enter, 0.1);
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "no notice of the failure";
    // As at a race's start and end, the notice says why.
    EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "Purchase failed");
    EXPECT_EQ(FindComponent<DialogViewController>()->mainText->Text,
              "The server did not answer. Check your connection.");
    EXPECT_EQ(OnServer(), start);
    Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
    Tap(Key::Enter); // the notice seen: the user info is the server's again
    RunUntilPurchaseEnds();
    EXPECT_EQ(Client(), start);
    TakeWarnings("");
    TakeErrors("");

    BuyByKeys(*shop, "repair_brakes_common");
    EXPECT_EQ(OnServer(), start.With("SC", -150).And("repair_brakes_common"));
    EXPECT_EQ(Client(), OnServer());
}

TEST_F(ShopPlayTest, AStorePaymentThatTheBackendDidNotJudgeIsGrantedOnceAtTheNextStart) {
    EnterTheShopsMenu();
    const Ledger start = OnServer();
    const Ref<ShopViewController> shop = OpenTheShop();
    FocusByKeys(TileOf(*shop, "hc_20"));
    Tap(Key::Enter);
    RunUntilShown<ShopItemDetailsViewController>();
    Platform::Backend().ForgetAllCredentials(); // the receipt then reaches a backend that will not judge it
    Tap(Key::Enter, 0.1);
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "no notice of the failure";
    EXPECT_EQ(OnServer(), start);
    EXPECT_EQ(UnfinishedStorePurchases(), 1u) << "paid in the store, and not yet delivered";
    TakeWarnings("");
    TakeErrors("");

    Restart();
    Open(1);
    EnterTheShopsMenu();
    ASSERT_TRUE(RunUntil([] { return UnfinishedStorePurchases() == 0; }, 30.0));
    const Ledger delivered = start.With("HC", 20);
    EXPECT_EQ(OnServer(), delivered);
    // Granted after the boot read the balances: the menu shows the new ones without a visit of the shop.
    EXPECT_TRUE(RunUntil([&] { return Client() == delivered; }, 10.0)) << "the menu shows the balances of before";
    const Ref<CurrencyWidgetsController> balances = FindComponent<CurrencyWidgetsController>();
    ASSERT_TRUE(balances);
    EXPECT_EQ(balances->hardCurrencyCurrencyLabel->Text, std::to_string(delivered.Balances.at("HC")));

    Restart();
    Open(1);
    EnterTheShopsMenu();
    RunSeconds(2.0);
    EXPECT_EQ(OnServer(), delivered) << "granted once";
    EXPECT_EQ(Client(), delivered);
}

} // namespace
} // namespace Orvo::VKZ

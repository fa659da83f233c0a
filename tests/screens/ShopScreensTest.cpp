// The shop's page and its popups in the booted game, on store items made for each case: how tiles fill the rows, what
// a tile and the popups show for each kind of price and bundle, which section opens, and the refresh after a
// one-time offer was bought.
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/events/EventDispatchers.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "screens/downloads/DownloadOffer.h"
#include "screens/shop/ShopItemPopups.h"
#include "screens/shop/ShopViewController.h"
#include "support/game/MenuTest.h"
#include "ui/views/UINavigationSystem.h"

namespace Orvo::VKZ {
namespace {

using Amounts = OrderedMap<std::string, uint32_t>;

// One case's store item in short form. With designated initialisers a case names just what matters
// to it, and Make turns the rest into an item without that price, bundle or picture.
struct Goods {
    std::string Id;
    // The tags decide the section, the rarity, the component and the tint. Two more have an effect
    // of their own: "wide_tile" makes a tile two columns wide, and "ads" lets Make mark the item
    // as unlockable by an advert.
    std::vector<std::string> Tags;
    // Prices in soft currency, hard currency and real money, where 0 means that there is no such
    // price. Real money counts in hundredths: 499 is shown as 4.99.
    uint32_t SC = 0, HC = 0, RM = 0;
    // The ids of the items in a bundle. A quantity is given by repeating the id, so {"kit", "kit"}
    // is two kits.
    std::vector<std::string> Contents;
    // Amounts by currency. The tests expect their cells in the order written here, after those of
    // the contents.
    Amounts Currencies;
    std::string Picture;
    // When this is set it is shown as it stands, with its own currency sign, in place of a price
    // made from RM.
    std::string LocalizedPrice;
};

// The tests work at two levels. Those for one tile build it from an unstocked item with Tile, and
// those for the page fill the table with Stock and then open the view. What is selected, and which
// section is open, passes through the player's state, which must be set before a view is shown.
class ShopScreensTest : public MenuTest {
public:
    void SetUp() override {
        MenuTest::SetUp();
        // A fatal failure in the base's SetUp does not stop this function by itself, and the
        // accessors used below dereference objects of the booted game.
        if (HasFatalFailure())
            return;
        Table().ClearTable();
        // The shop opens on the section named here, and Back chooses its destination by where the
        // shop was opened from. Both are reset so that a test starts as if it came from the main
        // menu.
        Player().ShopCurrentState = VKZMainPlayerState::ShopState::Default;
        Player().GarageCurrentState = VKZMainPlayerState::GarageState::Default;
    }

    // These accessors look their object up on each call and keep no pointer, so they cannot
    // outlive the game that a test has booted.
    static VKZMainPlayerState& Player() { return *VKZMainPlayerState::OfLocalHuman(); }
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }
    static DBOnlineStoreItemsTable& Table() { return *GameDBSystem::Instance()->OnlineStoreItemsTable(); }

    // The item is not added to the table, which suits tiles and popups that are handed their item.
    // Use Stock when it must be found by its id or listed on the page.
    static Asset<DBOnlineStoreItem> Make(const Goods& goods) {
        const auto item = MakeAsset<DBOnlineStoreItem>();
        item->SetId(goods.Id);
        item->RemoteId = goods.Id;
        item->DisplayName = ObjectId("Store.Sc500");
        item->Tags = goods.Tags;
        item->SCPrice = goods.SC;
        item->HCPrice = goods.HC;
        item->RMPrice = goods.RM;
        // The flag follows from the tag, so the two cannot disagree in a test.
        item->IsAdsUnlockable = std::ranges::find(goods.Tags, "ads") != goods.Tags.end();
        item->BundleItems = goods.Contents;
        // A new key starts at 0, so repeated ids add up: {"kit", "kit", "other"} becomes kit 2 and
        // other 1.
        for (const std::string& id : goods.Contents)
            ++item->BundleItemsDictionary[id];
        item->CurrencyBundleDictionary = goods.Currencies;
        item->IsCurrencyBundle = !goods.Currencies.empty();
        // Currency alone also makes a bundle, without contained items. IsCurrencyBundle therefore
        // has to be set first.
        item->IsBundle = !goods.Contents.empty() || item->IsCurrencyBundle;
        item->ImageURI = goods.Picture.empty() ? std::string() : item->TransformUrl(goods.Picture);
        item->LocalizedPrice = goods.LocalizedPrice;
        return item;
    }
    static Asset<DBOnlineStoreItem> Stock(const Goods& goods) {
        const Asset<DBOnlineStoreItem> item = Make(goods);
        Table().AddItem(item);
        return item;
    }

    /// A tile laid out for the item, outside any page.
    Ref<ShopTile> Tile(const Goods& goods) {
        // The tile gets a parent with a rectangle to be laid out in and an event dispatcher, which
        // it would otherwise have from the shop's page.
        const Ref<SceneObject> page = Spawn("Rectangle: {}\nUIEventDispatcher: {}");
        const Ref<ShopTile> tile =
            Assets().Load<Template>("views/menu/shop_tile")->Instantiate(page)->GetComponent<ShopTile>();
        tile->Setup(Make(goods));
        return tile;
    }

    /// The column counts of each row of the page, section by section, as the container's children stand.
    static std::vector<std::vector<std::vector<int>>> Rows(const ShopViewController& shop) {
        std::vector<std::vector<std::vector<int>>> sections;
        for (SceneObject& child : shop.m_ShopItemsContainer->Children()) {
            // A child that is not a row is taken for a section's title and opens a new section.
            // The result is therefore right only while the container holds titles and rows alone,
            // each title ahead of its rows.
            if (!child.GetComponent<UI::Row>()) {
                sections.emplace_back();
                continue;
            }
            // This function returns a value, so a fatal assertion cannot be used here. The failure
            // is recorded and a section is added, because back() on an empty vector would be
            // undefined.
            EXPECT_FALSE(sections.empty()) << "a row before the first title";
            if (sections.empty())
                sections.emplace_back();
            // The row is added before its tiles are looked at, so a row without tiles appears as
            // {} and can be told from a section without a row.
            sections.back().emplace_back();
            for (SceneObject& tile : child.Children())
                sections.back().back().push_back(tile.GetComponent<ShopTile>()->GetColumnSize());
        }
        return sections;
    }
};

TEST_F(ShopScreensTest, TilesFillRowsOfFourAndEachSectionStartsWithItsTitleAndOneRow) {
    // The components are in the order the shop sorts by, so tiles of the same rarity keep the
    // order of their index. The index also reads from this list, so a section can have five items
    // at most.
    const std::vector<std::string> components = {"engine", "brakes", "exhaust", "suspension", "tires"};
    const auto stock = [&](std::string tag, std::string rarity, int count, int wideAt) {
        for (int i = 0; i < count; ++i) {
            Goods goods{.Id = tag + std::to_string(i), .Tags = {tag, rarity, components[i]}, .SC = 10};
            if (i == wideAt)
                goods.Tags.push_back("wide_tile");
            Stock(goods);
        }
    };
    stock("deals", "common", 5, 2);  // 1, 1, 2, 1, 1: the wide one fits in the last two columns
    stock("repair", "common", 4, 3); // 1, 1, 1, 2: it does not fit in the last one
    stock("tuning", "rare", 5, -1);  // four fill a row, and a fifth starts one
    Stock({.Id = "sc500", .Tags = {"sc"}, .HC = 5, .Currencies = {{"SC", 500}}}); // wide: a currency bundle unpictured

    const Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
    ASSERT_TRUE(shop);
    using Section = std::vector<std::vector<int>>;
    // A row holds four columns. In Deals, 1 + 1 + 2 fills it and the last two wrap. In Repair,
    // three tiles leave one column, so the wide tile starts a new row and the gap stays open.
    EXPECT_EQ(Rows(*shop), (std::vector<Section>{
                               {{1, 1, 2}, {1, 1}},
                               {{1, 1, 1}, {2}},
                               {{1, 1, 1, 1}, {1}},
                               {{2}},
                               {{}}, // no hard-currency bundle: the title and one empty row
                           }));
    EXPECT_EQ(&shop->m_ShopItemsContainer->Child(0), &shop->sections[0].Title->Owner());
    // "deals2" is the tile tagged as wide, so its width in the layout must be that of two columns
    // and not just its column count.
    EXPECT_EQ(shop->TilesOf("deals2")[0]->GetComponent<ShopTile>()->_RectTransform->Width(), 820.0f);
}

TEST_F(ShopScreensTest, ItemsAreSortedBundlesFirstThenByRarityAndComponent) {
    // The result is a three-way one: negative when the first item goes before the second, positive
    // when it goes after, and 0 when neither rule separates them.
    const auto compare = [](const Goods& a, const Goods& b) {
        return ShopViewController::CompareStoreItems(*Make(a), *Make(b));
    };
    const Goods bundle{.Id = "b", .Contents = {"x"}};
    const Goods plain{.Id = "p"};
    // The two rare items list component and rarity in opposite orders, to show that the place of a
    // tag in the list has no influence.
    const Goods rareBrakes{.Id = "rb", .Tags = {"brakes", "rare"}};
    const Goods rareEngine{.Id = "re", .Tags = {"rare", "engine"}};
    const Goods commonTires{.Id = "ct", .Tags = {"tires", "common"}};
    EXPECT_LT(compare(bundle, plain), 0);
    EXPECT_GT(compare(plain, bundle), 0);
    // Between two bundles the rarity no longer counts, so a legendary bundle ties with one that
    // has no rarity at all.
    EXPECT_EQ(compare(bundle, Goods{.Id = "b2", .Tags = {"legendary"}, .Contents = {"y"}}), 0);
    EXPECT_LT(compare(plain, commonTires), 0) << "no rarity comes first";
    EXPECT_LT(compare(commonTires, rareEngine), 0);
    EXPECT_LT(compare(rareEngine, rareBrakes), 0);
    EXPECT_EQ(compare(rareEngine, Goods{.Id = "re2", .Tags = {"engine", "rare"}}), 0);
}

TEST_F(ShopScreensTest, ItemsThatSortAlikeKeepTheCatalogsOrderInWhateverOrderTheirPicturesArrived) {
    // Twenty bundles and twenty kits that tie by rarity and component (a whole-bike kit carries the engine's tag too):
    // enough that an unstable sort moves them.
    std::vector<std::string> catalog;
    for (int i = 0; i < 20; ++i) {
        catalog.push_back("bundle" + std::to_string(i));
        catalog.push_back((i % 2 ? "kit_all" : "kit_engine") + std::to_string(i));
    }
    // The items are stocked in reverse and then put back by Reorder, as if they had arrived in
    // another order than the catalog's. Without that call the ties would come out reversed.
    for (const std::string& id : catalog | std::views::reverse) {
        Goods goods{.Id = id, .Tags = {"deals", "rare", "engine"}, .SC = 10};
        // A content turns an item into a bundle, and bundles sort ahead of kits. The tags are the
        // same for all forty, so nothing else tells them apart.
        if (id.starts_with("bundle"))
            goods.Contents = {"kit_engine0"};
        Stock(goods);
    }
    Table().Reorder(catalog);
    EXPECT_EQ(Table().GetItemsWithTag("deals", true, nullptr, true).front()->RemoteId, "bundle0");

    const Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
    ASSERT_TRUE(shop);
    // The tiles are read row by row, and the titles are skipped since they are not rows.
    std::vector<std::string> page;
    for (SceneObject& row : shop->m_ShopItemsContainer->Children())
        if (row.GetComponent<UI::Row>())
            for (SceneObject& tile : row.Children())
                page.push_back(tile.GetComponent<ShopTile>()->TargetItem()->RemoteId);
    // The expected page is the catalog split in two with the order kept inside each part: bundle0,
    // bundle1 and so on, then kit_engine0, kit_all1 and so on. The first letter is enough to tell
    // the ids apart.
    std::vector<std::string> expected;
    std::ranges::copy_if(catalog, std::back_inserter(expected),
                         [](const std::string& id) { return id.starts_with("b"); });
    std::ranges::copy_if(catalog, std::back_inserter(expected),
                         [](const std::string& id) { return id.starts_with("k"); });
    EXPECT_EQ(page, expected);
}

TEST_F(ShopScreensTest, ATileShowsTheCurrencyAndAmountOfItsPrice) {
    struct Case {
        Goods Item;
        // Cost is the text of the price, Icon tells whether a currency picture stands beside it,
        // HardIcon which of the two it is, and Dollar whether the separate "$" label shows.
        std::string Cost;
        bool Icon;
        bool HardIcon;
        bool Dollar;
    };
    // With prices of 80 and 80 the soft currency is shown, and with 20 and 60 the hard one. Real
    // money comes into view when there is no other price: 123456 becomes 1,234.56 with the dollar
    // label, while a localized text brings its own sign and hides that label.
    const std::vector<Case> cases = {
        {{.Id = "sc", .SC = 150}, "150", true, false, false},
        {{.Id = "both", .SC = 80, .HC = 80}, "80", true, false, false},
        {{.Id = "hc", .SC = 20, .HC = 60}, "60", true, true, false},
        {{.Id = "virtual and real", .HC = 50, .RM = 499}, "50", true, true, false}, // never the 499
        {{.Id = "rm", .RM = 499}, "4.99", false, false, true},
        {{.Id = "rm large", .RM = 123456}, "1,234.56", false, false, true},
        {{.Id = "rm localized", .RM = 199, .LocalizedPrice = "€1.99"}, "€1.99", false, false, false},
    };
    for (const Case& c : cases) {
        const Ref<ShopTile> tile = Tile(c.Item);
        EXPECT_EQ(tile->costText->Text, c.Cost) << c.Item.Id;
        EXPECT_EQ(tile->currencyImage->Owner().IsActiveSelf(), c.Icon) << c.Item.Id;
        // The sprite is compared just where an icon is expected, since a hidden one may hold
        // either picture.
        if (c.Icon)
            EXPECT_EQ(tile->currencyImage->Sprite, c.HardIcon ? tile->_HCSprite : tile->_SCSprite) << c.Item.Id;
        EXPECT_EQ(tile->CurrencyText->Owner().IsActiveSelf(), c.Dollar) << c.Item.Id;
        if (c.Dollar)
            EXPECT_EQ(tile->CurrencyText->Text, "$");
    }
}

TEST_F(ShopScreensTest, ATileShowsItsPictureOrItsContentsWithTheirCounts) {
    // The contents name this item by id, so it has to be in the table for a tile to find it.
    // "other" is left out on purpose, and its cell must still show a count.
    Stock({.Id = "kit", .Tags = {"repair"}, .SC = 10});
    struct Case {
        Goods Item;
        bool Single;
        std::optional<std::string> Quantity; ///< Of the single picture.
        std::vector<std::string> Cells;      ///< Of the contents.
        std::string Currency;                ///< Whose sign is beside the quantity: "SC", "HC" or none.
    };
    // A tile has a single picture if the item has its own or if it contains one kind of item. The
    // quantity is left out at 1. Otherwise each kind gets a cell, as in the mixed case: two kits,
    // one other, 500 and 20. A currency without a picture gets a cell too, even alone.
    const std::vector<Case> cases = {
        {{.Id = "one coin", .Currencies = {{"SC", 1}}, .Picture = "https://cdn.vkz.invalid/content/store/sc_1.png"},
         true,
         std::nullopt,
         {}},
        {{.Id = "five coins", .Currencies = {{"SC", 5}}, .Picture = "https://cdn.vkz.invalid/content/store/sc_1.png"},
         true,
         "x5",
         {},
         "SC"},
        {{.Id = "gems", .Currencies = {{"HC", 20}}, .Picture = "https://cdn.vkz.invalid/content/store/hc_1.png"},
         true,
         "x20",
         {},
         "HC"},
        // A deal's own picture shows neither its kit nor its credits.
        {{.Id = "deal",
          .Contents = {"kit"},
          .Currencies = {{"SC", 500}},
          .Picture = "https://cdn.vkz.invalid/content/store/deal_race_day.png"},
         true,
         "x500",
         {},
         "SC"},
        {{.Id = "two kits", .Contents = {"kit", "kit"}}, true, "x2", {}},
        {{.Id = "one kit", .Contents = {"kit"}}, true, std::nullopt, {}},
        {{.Id = "mixed", .Contents = {"kit", "kit", "other"}, .Currencies = {{"SC", 500}, {"HC", 20}}},
         false,
         std::nullopt,
         {"x2", "x1", "x500", "x20"}},
        {{.Id = "currencies", .Currencies = {{"SC", 300}}}, false, std::nullopt, {"x300"}},
    };
    for (const Case& c : cases) {
        const Ref<ShopTile> tile = Tile(c.Item);
        EXPECT_EQ(tile->_SingleProductContainer->IsActiveSelf(), c.Single) << c.Item.Id;
        EXPECT_EQ(tile->_MultiProductsContainer->IsActiveSelf(), !c.Single) << c.Item.Id;
        // The tile with cells needs two columns, and this is the width by which the page fills its
        // rows.
        EXPECT_EQ(tile->GetColumnSize(), c.Single ? 1 : 2) << c.Item.Id;
        const bool quantity = tile->productImage.QuantityText->Owner().IsActiveSelf();
        EXPECT_EQ(quantity, c.Quantity.has_value()) << c.Item.Id;
        // Both conditions are needed: the expectation above does not end the test when it fails,
        // and reading an empty optional would be undefined.
        if (quantity && c.Quantity)
            EXPECT_EQ(tile->productImage.QuantityText->Text, *c.Quantity) << c.Item.Id;
        // The sign is checked apart from the quantity because the two can differ: two kits show x2
        // without a sign, while five coins show x5 with one.
        const UI::Image& sign = *tile->productImage.QuantityCurrency;
        EXPECT_EQ(sign.Owner().IsActiveSelf(), !c.Currency.empty()) << c.Item.Id;
        if (!c.Currency.empty())
            EXPECT_EQ(sign.Sprite, c.Currency == "SC" ? tile->_SCSprite : tile->_HCSprite) << c.Item.Id;
        std::vector<std::string> cells;
        for (SceneObject& cell : tile->_MultiProductsContainer->Children())
            cells.push_back(cell.GetComponentInChildren<UI::Label>()->Text);
        EXPECT_EQ(cells, c.Cells) << c.Item.Id;
    }
    TakeWarnings("");
}

TEST_F(ShopScreensTest, ATileIsTintedByItsFirstBoundTagAndSelectsItsItemWhenPressed) {
    // The item lists "rare" first, yet the colour must be that of "onetime". The order of the
    // tile's bindings decides, and not the order of the item's tags.
    const Ref<ShopTile> tile = Tile({.Id = "offer", .Tags = {"rare", "onetime"}, .HC = 5});
    const Color accent = tile->_TagColorBindings[0].Color; // onetime comes before rare
    EXPECT_EQ(tile->graphicsToTint[0]->GetColor(), accent);
    // No binding matches this tag, so the tile must keep the colour of its template. That colour
    // is read from the template itself, so a restyled tile does not break the test.
    const Ref<ShopTile> plain = Tile({.Id = "plain", .Tags = {"nothing"}, .HC = 5});
    EXPECT_EQ(plain->graphicsToTint[0]->GetColor(), Assets()
                                                        .Load<Template>("views/menu/shop_tile")
                                                        ->Root()
                                                        .FindChild("Band")
                                                        ->GetComponent<UI::Image>()
                                                        ->GetColor());

    int raised = 0;
    tile->_ShopItemSelectedUIEvent->Register(tile.Get(), [&] { ++raised; });
    // The event carries no item. Whoever hears it finds the item in the player's state, so both
    // the raise and the selection are checked.
    tile->RaiseStoreItemSelectedUIEvent();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Player().CurrentlySelectedShopItem, tile->TargetItem());
}

TEST_F(ShopScreensTest, ABoughtOneTimeOfferLeavesEverySectionThatListsItOnARefreshAndTheTileAfterItTakesTheFocus) {
    // With two section tags the item has a tile in Deals and another in Tuning, and TilesOf
    // returns them in the order of the page.
    const Asset<DBOnlineStoreItem> offer = Stock({.Id = "offer", .Tags = {"deals", "tuning", "onetime"}, .HC = 90});
    // The offer has no rarity and so sorts before this common item. That makes this the tile after
    // the offer, the one that must take the focus.
    Stock({.Id = "deal", .Tags = {"deals", "common"}, .HC = 40});
    const Asset<DBOnlineStoreItem> kit = Stock({.Id = "kit", .Tags = {"tuning", "rare"}, .SC = 500});
    const Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
    ASSERT_EQ(shop->TilesOf("offer").size(), 2u);
    // A kit pressed below the section on show, as the keys reach it before the page has scrolled its title past.
    Player().SetSelectedShopItem(kit);
    ASSERT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Deals);
    EXPECT_EQ(shop->GetFirstFocusableObject(), shop->TilesOf("kit")[0]);
    // The offer is pressed on Deals and bought. Of its two tiles, the focus returns to the one of the section on show.
    Player().SetSelectedShopItem(offer);
    UINavigationSystem::Instance()->SetFocusTo(shop->TilesOf("offer")[0]);
    // The item pressed stays the same while the section changes, which shows that the section
    // alone picks between the two tiles.
    Player().ShopCurrentState = VKZMainPlayerState::ShopState::Tuning;
    ASSERT_EQ(shop->GetFirstFocusableObject(), shop->TilesOf("offer")[1]);
    Player().ShopCurrentState = VKZMainPlayerState::ShopState::Deals;
    ASSERT_EQ(shop->GetFirstFocusableObject(), shop->TilesOf("offer")[0]);

    // The purchase is made known through the profile before the event is raised, because the
    // refresh decides by it which one-time offers to leave out.
    Profile().SetOneTimePurchases(std::make_shared<OneTimePurchaseData>(OneTimePurchaseData{{"offer"}}));
    shop->_RefreshShopEvent->Raise();
    RunFrames(2);
    EXPECT_TRUE(shop->TilesOf("offer").empty());
    using Section = std::vector<std::vector<int>>;
    // Deals keeps its one other item and Tuning its kit. The sections without items still have
    // their title and one empty row.
    EXPECT_EQ(Rows(*shop), (std::vector<Section>{{{1}}, {{}}, {{1}}, {{}}, {{}}})) << "gone from Deals and Tuning";
    EXPECT_EQ(UI::EventSystem::Current()->Selected(), shop->TilesOf("deal")[0]) << "the focus was on the offer";
    EXPECT_EQ(shop->GetFirstFocusableObject(), shop->TilesOf("deal")[0]) << "and returns there from the purchase";

    // The next opening lists it nowhere.
    Hud->HideView(shop, true);
    RunFrames(2);
    const Ref<ShopViewController> again = Show<ShopViewController>("views/menu/shop");
    EXPECT_TRUE(again->TilesOf("offer").empty());
    EXPECT_EQ(again->TilesOf("kit").size(), 1u);
}

TEST_F(ShopScreensTest, TheShopOpensOnTheChosenSectionAndBackLeavesForWhereItWasOpened) {
    // Twelve kits make three full rows, which pushes Tuning far enough down that the page has to
    // scroll to bring its title to the top.
    for (int i = 0; i < 12; ++i)
        Stock({.Id = "kit" + std::to_string(i), .Tags = {"repair", "common"}, .SC = 10});
    Stock({.Id = "hc", .Tags = {"hc"}, .RM = 199, .Currencies = {{"HC", 20}}});

    // From the main menu: Deals, at the top.
    Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Deals);
    EXPECT_TRUE(shop->sections[0].Toggle->IsOn);
    int back = 0, garage = 0;
    shop->goBackEvent->Register(shop.Get(), [&] { ++back; });
    shop->goToGarageEvent->Register(shop.Get(), [&] { ++garage; });
    // Back raises one of the two events and never both, and it resets the section, so that the
    // next opening is not sent to the one last seen.
    shop->OnBackButtonPressed();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(garage, 0);
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Default);
    Hud->HideView(shop, true);
    RunFrames(2);

    // From the garage's tuning: its section's title at the top of the page, and back to the garage.
    Player().ShopCurrentState = VKZMainPlayerState::ShopState::Tuning;
    Player().GarageCurrentState = VKZMainPlayerState::GarageState::Tuning;
    shop = Show<ShopViewController>("views/menu/shop");
    // The sections stand in the order of the page: Deals at 0, Repair at 1 and Tuning at 2.
    const ShopViewController::ShopSection& tuning = shop->sections[2];
    EXPECT_TRUE(tuning.Toggle->IsOn);
    EXPECT_FALSE(shop->sections[0].Toggle->IsOn);
    // Screen coordinates grow upwards, so the top edge of a rectangle is its Max().y. The title
    // may be up to 8 pixels off.
    const float viewportTop = shop->scrollRect->ViewportRectangle().ScreenRect().Max().y;
    EXPECT_NEAR(tuning.Title->ScreenRect().Max().y, viewportTop, 8.0f) << "the title stands at the top";
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Tuning) << "the scrolling kept it";
    // Both counters are used again for the new shop, which needs its own registrations because it
    // is another object than the one hidden above.
    back = garage = 0;
    shop->goBackEvent->Register(shop.Get(), [&] { ++back; });
    shop->goToGarageEvent->Register(shop.Get(), [&] { ++garage; });
    shop->OnBackButtonPressed();
    EXPECT_EQ(garage, 1);
    EXPECT_EQ(back, 0);

    // Scrolling back up selects the section whose title has passed the top.
    shop->scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    // The vertical position is normalized with 1 at the top and 0 at the bottom.
    RunFrames(2);
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Deals);
    EXPECT_TRUE(shop->sections[0].Toggle->IsOn);
    // A press of a sidebar toggle jumps, and the scrolling selects it.
    shop->sections[1].Toggle->Activate();
    RunFrames(2);
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Repair);
}

TEST_F(ShopScreensTest, TheSidebarNamesTheSectionOfTheFocusedTileInView) {
    for (int i = 0; i < 6; ++i)
        Stock({.Id = "deal" + std::to_string(i), .Tags = {"deals"}, .HC = 10});
    for (int i = 0; i < 12; ++i)
        Stock({.Id = "kit" + std::to_string(i), .Tags = {"repair", "common"}, .SC = 10});
    const Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
    UI::EventSystem& events = *UI::EventSystem::Current();
    // The lambda selects the item's first tile, gives the page two frames to react and returns the
    // section it then names. With at(0) a missing tile throws instead of reading past the end.
    const auto focus = [&](const std::string& id) {
        events.SetSelected(shop->TilesOf(id).at(0));
        RunFrames(2);
        return Player().ShopCurrentState;
    };
    // The first kits are in view below the deals, their title short of the top: the focus on one names its section,
    // with or without the page scrolling to it, and back on a deal the deals.
    ASSERT_TRUE(UI::Rectangle::Of(*shop->TilesOf("kit0").at(0))
                    .ScreenRect()
                    .Overlaps(shop->scrollRect->ViewportRectangle().ScreenRect()));
    EXPECT_EQ(focus("kit0"), VKZMainPlayerState::ShopState::Repair);
    EXPECT_TRUE(shop->sections[1].Toggle->IsOn);
    EXPECT_EQ(focus("deal0"), VKZMainPlayerState::ShopState::Deals);
    EXPECT_EQ(focus("kit1"), VKZMainPlayerState::ShopState::Repair);
    // The last kit is brought into view without touching the focus, which stays on kit1. The 30
    // frames let the scrolling come to rest, and the section must still be Repair.
    shop->scrollRect->Reveal(UI::Rectangle::Of(*shop->TilesOf("kit11").at(0)));
    RunFrames(30);
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Repair) << "scrolled with the focus in view";
}

TEST_F(ShopScreensTest, TheDetailsShowThePriceThatIsChargedAndBuyOnlyWhenThePlayerCanPay) {
    Stock({.Id = "kit", .Tags = {"repair"}, .SC = 10});
    // The balances sit right at the edge of the cases: a price of 100 soft or 10 hard currency can
    // just be paid, and 150 cannot. Nothing is bought in the loop, so they hold for all cases.
    Profile().SetSC(100);
    Profile().SetHC(10);
    struct Case {
        Goods Item;
        std::string Price;
        bool Icon;
        bool Buy;
        std::vector<std::string> Cells;
    };
    // Real money is not checked against a balance, so those cases offer Buy. Contents are listed
    // even when they are of one kind: three kits give one cell with x3, where a tile would show a
    // single picture.
    const std::vector<Case> cases = {
        {{.Id = "rm", .RM = 1999}, "19.99", false, true, {}},
        {{.Id = "rm localized", .RM = 1999, .LocalizedPrice = "€19.99"}, "€19.99", false, true, {}},
        {{.Id = "sc short", .SC = 150}, "150", true, false, {}},
        {{.Id = "sc", .SC = 100}, "100", true, true, {}},
        {{.Id = "hc and rm", .HC = 8, .RM = 499}, "8", true, true, {}}, // charged 8 HC, so shown as 8
        {{.Id = "bundle", .HC = 10, .Contents = {"kit", "kit"}, .Currencies = {{"SC", 50}}},
         "10",
         true,
         true,
         {"x2", "x50"}},
        {{.Id = "one kit", .HC = 10, .Contents = {"kit", "kit", "kit"}}, "10", true, true, {"x3"}},
    };
    for (const Case& c : cases) {
        // The popup takes its item from the player's state as it opens, so the selection must come
        // first.
        Player().SetSelectedShopItem(Make(c.Item));
        const Ref<ShopItemDetailsViewController> details =
            Show<ShopItemDetailsViewController>("views/menu/shop_details");
        ASSERT_TRUE(details) << c.Item.Id;
        EXPECT_EQ(details->PriceText->Text, c.Price) << c.Item.Id;
        EXPECT_EQ(details->CurrencyImage->Owner().IsActiveSelf(), c.Icon) << c.Item.Id;
        EXPECT_EQ(details->BuyItemButton->IsActiveSelf(), c.Buy) << c.Item.Id;
        EXPECT_FALSE(details->WatchAdsButton->IsActiveSelf()) << c.Item.Id;
        std::vector<std::string> cells;
        for (SceneObject& cell : details->MultiProductContainer->Children())
            cells.push_back(cell.GetComponentInChildren<UI::Label>()->Text);
        EXPECT_EQ(cells, c.Cells) << c.Item.Id;
        // The popup is closed after each case, so that the next item is shown by a new opening and
        // leaves no cells of the last one.
        Hud->HideView(details, true);
        RunFrames(2);
    }
}

TEST_F(ShopScreensTest, TheAdvertButtonOfTheDetailsComesAsSoonAsAnAdvertIsReady) {
    const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance();
    ASSERT_TRUE(ads);
    Player().SetSelectedShopItem(Make({.Id = "ad kit", .Tags = {"repair", "ads"}, .SC = 120}));
    const Ref<ShopItemDetailsViewController> details = Show<ShopItemDetailsViewController>("views/menu/shop_details");
    // An advert may be ready before the popup opens. The hidden button can be checked only when
    // none is, and the wait then makes sure that the signal below tells the truth.
    if (!ads->IsAdReady()) {
        EXPECT_FALSE(details->WatchAdsButton->IsActiveSelf());
        ASSERT_TRUE(RunUntil([&] { return ads->IsAdReady(); }));
    }
    // The popup must show its button within the raise itself, as no frame is run before the check.
    ads->AdReady.Raise();
    EXPECT_TRUE(details->WatchAdsButton->IsActiveSelf());
    Hud->HideView(details, true);
    RunFrames(2);
    ads->AdReady.Raise(); // no longer heard by the popup that has gone
}

// Neither a maker's unlock nor a download beyond the player's gems is offered in silence, whichever button the popup
// shows: it says what it costs, what the player has, and where more is to be had.
TEST_F(ShopScreensTest, AnOfferBeyondThePlayersGemsSaysSoAndWhereToGetThem) {
    Player().SelectedDriverToUnlock = GameDBSystem::Instance()->GetDriver(ObjectId("kazemori")).As<VKZDBDriver>();
    Player().SelectedDownloadKey = ObjectId("some-content");
    // The size is in bytes: three times 1024 times 1024 is what the offer shows as "3 MB".
    Player().SelectedDownloadSize = 3 * 1024 * 1024;
    // Both prices are set here, so the test does not depend on the game's data. They match the gem
    // counts below.
    GameDBSystem::Instance()->ManufacturerUnlockHcPrice = 40.0f;
    GameDBSystem::Instance()->DownloadHcPrice = 40.0f;
    const struct {
        const char* Address;
        const char* Subject;
        const char* Short;
    } offers[] = {{"views/menu/unlock_offer", "Okuzen", "costs 40 gems, and you have 39"},
                  {"views/menu/download_offer", "3 MB", "costs 40 gems, and you have 39"}};
    for (const auto& offer : offers) {
        // 40 gems are exactly enough and 39 are one short, so the message must change between the
        // two and not one gem earlier.
        for (const int gems : {40, 39}) {
            SCOPED_TRACE(std::string(offer.Address) + " with " + std::to_string(gems) + " gems");
            Profile().SetHC(gems);
            // The view is taken by its base type, so that one loop serves both popups. The message
            // is then found by its path, which both views share.
            const Ref<ViewController> view = Show<ViewController>(offer.Address);
            ASSERT_TRUE(view);
            // This refers to the label's own text and makes no copy, so it is valid for as long as
            // the view is, and is read before the view is hidden.
            const std::string& message = view->Owner().FindChild("Box/Message")->GetComponent<UI::Label>()->Text;
            EXPECT_THAT(message, testing::HasSubstr(offer.Subject));
            if (gems == 40)
                EXPECT_THAT(message, testing::Not(testing::HasSubstr("you have"))) << message;
            else
                EXPECT_THAT(message,
                            testing::AllOf(testing::HasSubstr(offer.Short), testing::HasSubstr("gems in the shop")));
            Hud->HideView(view, true);
            RunFrames(2);
        }
    }
}

TEST_F(ShopScreensTest, TheAlternativeOffersTheBundleThatCoversWhatIsMissing) {
    for (const char* id : {"a", "b", "c"})
        Stock({.Id = id, .Tags = {"repair"}, .SC = 10});
    // The chain of purchases is set by these three: the box costs 1500 soft currency, the soft
    // bundle brings 1500 for 25 hard, and the hard bundle brings 20 for real money.
    const auto sc = Make({.Id = "sc1500", .Tags = {"sc"}, .HC = 25, .Currencies = {{"SC", 1500}}});
    const auto hc = Make({.Id = "hc20", .Tags = {"hc"}, .RM = 1999, .Currencies = {{"HC", 20}}});
    const auto bundle = Make({.Id = "box", .SC = 1500, .Contents = {"a", "b", "c"}});

    // Short of both: the soft bundle needs hard currency that a real-money bundle brings.
    auto both = std::make_shared<ShopItemAlternative>(ShopItemAlternative{
        .TargetItem = bundle, .SCBundle = sc, .RemainingSC = 400, .HCBundle = hc, .RemainingHC = 5});
    Player().SetCurrentlySelectedAlternative(both);
    Ref<ShopItemAlternativeViewController> popup =
        Show<ShopItemAlternativeViewController>("views/menu/shop_alternative");
    EXPECT_TRUE(popup->titleScIcon->IsActiveSelf());
    EXPECT_TRUE(popup->titleHcIcon->IsActiveSelf());
    // When both currencies are missing, the bundle on offer is the hard one, as it has to be
    // bought first. Both buttons therefore show its price, 1999 as 19.99$, and neither shows a
    // gem.
    EXPECT_EQ(popup->currencyBundleLabel->TextId(), hc->DisplayName);
    EXPECT_EQ(popup->buyItemValueLabel->Text, "19.99$");
    EXPECT_EQ(popup->buyCurrencyValueLabel->Text, "19.99$");
    EXPECT_FALSE(popup->buyItemHcIcon->IsActiveSelf());
    EXPECT_FALSE(popup->buyCurrencyHcIcon->IsActiveSelf());
    EXPECT_TRUE(popup->scRoot->IsActiveSelf());
    EXPECT_EQ(popup->scLabel->Text, "400 credits left after the purchase");
    EXPECT_TRUE(popup->hcRoot->IsActiveSelf());
    EXPECT_FALSE(popup->singleItemImage->IsEnabled());
    // There are six places for pictures. The box's three items take the first three, and the rest
    // are switched off.
    std::vector<bool> enabled;
    for (const Ref<UI::Image>& image : popup->bundleItemsImages)
        enabled.push_back(image->IsEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false, false}));
    // The contents' pictures stand beside the item's name and description, as a single picture does.
    RunFrames(2);
    for (const Ref<LocalizedTextLabel>& text : {popup->itemNameLabel, popup->itemDescriptionLabel}) {
        const Rect words = UI::Rectangle::Of(text->Owner()).ScreenRect();
        // A text without any width would overlap nothing, and the checks below would then pass
        // without having proved anything.
        ASSERT_GT(words.Width, 0.0f);
        for (const Ref<UI::Image>& image : popup->bundleItemsImages)
            EXPECT_FALSE(UI::Rectangle::Of(image->Owner()).ScreenRect().Overlaps(words))
                << image->Owner().Name() << " lies over " << text->Owner().Name();
    }

    int boughtItem = 0, boughtCurrency = 0;
    popup->buyItemEvent->Register(popup.Get(), [&] { ++boughtItem; });
    popup->buyCurrencyEvent->Register(popup.Get(), [&] { ++boughtCurrency; });
    // The player's alternative is cleared while the popup is open, to show that the popup holds
    // its own. Buying the item puts it back, as the purchase that follows needs it.
    Player().SetCurrentlySelectedAlternative(nullptr);
    popup->OnBuyItemPressed();
    EXPECT_EQ(boughtItem, 1);
    EXPECT_EQ(Player().CurrentlySelectedAlternative, both) << "kept for the purchase";
    // Buying just the currency is the other way round: the alternative is dropped, and the
    // currency bundle becomes the selected item, so that the purchase is for the bundle.
    popup->OnBuyCurrencyPressed();
    EXPECT_EQ(boughtCurrency, 1);
    EXPECT_FALSE(Player().CurrentlySelectedAlternative);
    EXPECT_EQ(Player().CurrentlySelectedShopItem, hc);
    Hud->HideView(popup, true);
    RunFrames(2);

    // A crew box's five kits each have a picture of their own, side by side in a single picture's room.
    for (const char* id : {"d", "e"})
        Stock({.Id = id, .Tags = {"repair"}, .SC = 10});
    Player().SetCurrentlySelectedAlternative(std::make_shared<ShopItemAlternative>(
        ShopItemAlternative{.TargetItem = Make({.Id = "crew", .HC = 60, .Contents = {"a", "b", "c", "d", "e"}}),
                            .HCBundle = hc,
                            .RemainingHC = 5}));
    popup = Show<ShopItemAlternativeViewController>("views/menu/shop_alternative");
    RunFrames(2);
    // The single picture is switched off here, but its object remains and still marks the room
    // that the pictures must share.
    const Rect room = UI::Rectangle::Of(popup->singleItemImage->Owner()).ScreenRect();
    std::vector<Rect> shown;
    for (const Ref<UI::Image>& image : popup->bundleItemsImages) {
        if (!image->IsEnabled())
            continue;
        const Rect picture = UI::Rectangle::Of(image->Owner()).ScreenRect();
        // A picture whose intersection with the room equals itself lies wholly inside it.
        EXPECT_EQ(picture.Intersection(room), picture) << image->Owner().Name() << " leaves the picture's room";
        // Each picture is compared with those before it, which covers every pair once.
        for (const Rect& other : shown)
            EXPECT_FALSE(picture.Overlaps(other)) << image->Owner().Name() << " lies over another picture";
        shown.push_back(picture);
    }
    EXPECT_EQ(shown.size(), 5u) << "every kit of the box is seen";
    Hud->HideView(popup, true);
    RunFrames(2);

    // Short of soft currency alone: the bundle costs hard currency, and nothing is left over of it to show.
    Player().SetCurrentlySelectedAlternative(std::make_shared<ShopItemAlternative>(
        ShopItemAlternative{.TargetItem = Make({.Id = "kit", .SC = 1600}), .SCBundle = sc, .RemainingSC = 0}));
    popup = Show<ShopItemAlternativeViewController>("views/menu/shop_alternative");
    EXPECT_TRUE(popup->titleScIcon->IsActiveSelf());
    EXPECT_FALSE(popup->titleHcIcon->IsActiveSelf());
    // The button shows the 25 hard currency that the soft bundle costs, with the gem beside it,
    // since no real money is involved. A remainder of 0 hides its line, and an item without
    // contents has its single picture back.
    EXPECT_EQ(popup->buyItemValueLabel->Text, "25");
    EXPECT_TRUE(popup->buyItemHcIcon->IsActiveSelf());
    EXPECT_FALSE(popup->scRoot->IsActiveSelf());
    EXPECT_TRUE(popup->singleItemImage->IsEnabled());
    for (const Ref<UI::Image>& image : popup->bundleItemsImages)
        EXPECT_FALSE(image->IsEnabled());
    Hud->HideView(popup, true);
    RunFrames(2);

    // Without an alternative the popup still opens, and it reports the lack once as a warning.
    Player().SetCurrentlySelectedAlternative(nullptr);
    popup = Show<ShopItemAlternativeViewController>("views/menu/shop_alternative");
    EXPECT_EQ(TakeWarnings("[ShopItemAlternativeViewController] no alternative found!"), 1);
    popup->OnBuyItemPressed();
    popup->OnBuyCurrencyPressed();
    EXPECT_EQ(boughtItem, 1) << "nothing to offer";
    EXPECT_EQ(boughtCurrency, 1);
}

} // namespace
} // namespace Orvo::VKZ

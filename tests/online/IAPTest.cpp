/*
 * Tests in-app purchasing from choosing an adapter to finishing a transaction, with a fake store
 * behind the real purchasing service. The fixture fills the item table and replaces the service's
 * connection factory, so store requests end at an object whose answers come from a shared state
 * record. Tests steer the store by changing that record and read from it what was bought and
 * finished. Answers are posted instead of given at once, so initialisation and purchases have to
 * be run as steps over frames, and a purchase needs a successful initialisation first.
 */
#include "career/store/DBOnlineStoreItemsTable.h"
#include "db/VKZGameDBSystem.h"
#include "online/iap/EditorIAPAdapter.h"
#include "online/iap/GooglePlayIAPAdapter.h"
#include "online/iap/IAPActions.h"
#include "online/iap/IAPSystem.h"
#include "platform/device/Application.h"
#include "platform/store/StoreConnection.h"
#include "platform/store/StoreController.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

using namespace Platform::Purchasing;
using Status = VKZIAPAdapter::PurchaseStatus;

/// A store that answers as a test tells it, in the next frame, and remembers what it was told.
struct Shelf {
    // When false, the offers request is answered with no value at all, which ends as
    // PurchasingUnavailable. An empty list from a reachable store ends as NoProductsAvailable
    // instead.
    bool Reachable = true;
    std::vector<StoreOffer> Offers;
    // Purchases left over from an earlier session, which the store hands out when asked for them.
    std::vector<StorePurchase> Pending;
    // While set, each Buy is refused with this reason and nothing is added to Bought. It stays set
    // until a test resets it.
    std::optional<PurchaseFailureReason> Refusal;
    // Product ids in order of purchase; the length also numbers the transactions.
    std::vector<std::string> Bought;
    // Transaction ids, not product ids. A transaction that is absent here is still open for the
    // store.
    std::vector<std::string> Finished;
};

// Holds no state beyond the shared record, so a later connection made by the factory sees the same
// store.
class ShelfStore final : public StoreConnection {
public:
    explicit ShelfStore(std::shared_ptr<Shelf> shelf) : m_shelf(std::move(shelf)) {}

    void Offers(std::vector<std::string> ids, OffersAnswer answer) override {
        // Captures the record and not this, so the answer is still valid if the connection is
        // destroyed before it is delivered.
        Runtime::Post([shelf = m_shelf, ids, answer] {
            if (!shelf->Reachable)
                return answer(std::nullopt);
            std::vector<StoreOffer> offers;
            // Answers with the offers that were asked for; a requested id without an offer is left
            // out silently.
            for (const StoreOffer& offer : shelf->Offers)
                if (std::ranges::find(ids, offer.ProductId) != ids.end())
                    offers.push_back(offer);
            answer(offers);
        });
    }
    void Pending(PendingAnswer answer) override {
        Runtime::Post([shelf = m_shelf, answer] { answer(shelf->Pending); });
    }
    void Buy(std::string productId, PurchaseAnswer answer) override {
        Runtime::Post([shelf = m_shelf, productId, answer] {
            if (shelf->Refusal)
                return answer(*shelf->Refusal);
            shelf->Bought.push_back(productId);
            // Counted after the push, so the first purchase is "T1" and its receipt reads "receipt
            // of T1".
            const std::string transaction = "T" + std::to_string(shelf->Bought.size());
            answer(StorePurchase{productId, transaction, "receipt of " + transaction});
        });
    }
    // Recorded at once, unlike the other requests, since there is no answer to deliver.
    void Finish(std::string transactionId) override { m_shelf->Finished.push_back(transactionId); }

private:
    std::shared_ptr<Shelf> m_shelf;
};

class IAPTest : public RuntimeTest {
public:
    IAPTest() {
        // Has to exist before the first AddItem, which reaches the item table through the system's
        // instance.
        Spawn<GameDBSystem>("base: systems/database");
        // The three items cover the cases: one sold for real money with a store offer, one with no
        // real-money price, and one with a real-money price that the store does not offer.
        AddItem("hc_pack", {.RMPrice = 199});
        AddItem("sc_pack", {.HCPrice = 20});
        AddItem("unsold", {.RMPrice = 99});
        // The price is given in millionths, so 1'990'000 stands for 1.99.
        m_shelf->Offers = {Offer("hc_pack", "€1.99", 1'990'000)};
        // Replaced before any test initialises a system, so the service connects to the fake
        // store.
        Runtime::Use<PurchasingService>().Connect = [shelf = m_shelf](AppStore) {
            return std::make_unique<ShelfStore>(shelf);
        };
    }

    // Prices that are not named stay 0, and an item whose RMPrice is 0 is kept out of the purchase
    // catalog.
    struct Prices {
        uint32_t SCPrice = 0;
        uint32_t HCPrice = 0;
        uint32_t RMPrice = 0;
    };
    void AddItem(const std::string& id, Prices prices) {
        const auto item = MakeAsset<DBOnlineStoreItem>();
        item->Id = ObjectId(id);
        // Both ids get the same text, so a test can use one name for the table and for the store.
        item->RemoteId = id;
        item->SCPrice = prices.SCPrice;
        item->HCPrice = prices.HCPrice;
        item->RMPrice = prices.RMPrice;
        GameDBSystem::Instance()->OnlineStoreItemsTable()->Items.push_back(item);
    }
    static StoreOffer Offer(std::string id, std::string text, std::int64_t millionths) {
        return {std::move(id),
                {.LocalizedPriceString = std::move(text), .IsoCurrencyCode = "EUR", .LocalizedPrice = {millionths}}};
    }
    Asset<DBOnlineStoreItem> Item(std::string_view id) {
        return GameDBSystem::Instance()->OnlineStoreItemsTable()->GetItemById(ObjectId(id));
    }

    // Spawns a system with all five adapter children, while the argument decides which of them are
    // listed and in what order. The doubled braces are literal ones for fmt; {0} is the sole
    // placeholder.
    Ref<IAP::IAPSystem> System(std::string_view adapters) {
        return Spawn<IAP::IAPSystem>(fmt::format(R"(
            IAPSystem: {{Adapters: [{0}]}}
            children:
              Store: {{EditorIAPAdapter: {{TargetPlatform: Android}}}}
              OtherStore: {{EditorIAPAdapter: {{TargetPlatform: Android}}}}
              Apple: {{EditorIAPAdapter: {{TargetPlatform: IOS}}}}
              Editor: {{EditorIAPAdapter: {{TargetPlatform: Editor}}}}
              Google: {{GooglePlayIAPAdapter: {{TargetPlatform: Android}}}}
        )",
                                                 adapters));
    }
    // Returns the operation's result, which can be a success even when no adapter was initialised;
    // InitSuccess tells the two apart.
    std::shared_ptr<IAP::IAPAdapterOperationResult> Init(IAP::IAPSystem& system) {
        const auto result = std::make_shared<IAP::IAPAdapterOperationResult>();
        RunStep(system.Init(result));
        return result;
    }
    // Runs the purchase to its end, so the result is final on return. A test that needs one in
    // flight starts the step itself.
    std::shared_ptr<IAP::IAPAdapterOperationResult> Buy(VKZIAPAdapter& adapter, std::string_view id) {
        const auto result = std::make_shared<IAP::IAPAdapterOperationResult>();
        RunStep(adapter.PerformPurchase(ObjectId(id), result));
        return result;
    }

    std::shared_ptr<Shelf> m_shelf = std::make_shared<Shelf>();
};

TEST_F(IAPTest, TheFirstAdapterOfThePlatformIsChosenAndKept) {
    // A desktop counts as Android.
    const Ref<IAP::IAPSystem> system = System("Editor, OtherStore, Store");
    // Editor is listed first but has another platform, so the choice falls on OtherStore, the
    // first Android one, and not on Store.
    const Ref<IAP::IAPAdapter> chosen = system->CurrentPlatformAdapter();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Owner().Name(), "OtherStore");
    // Removes OtherStore from the list. The same adapter is still returned, so the choice is made
    // once and not looked up again.
    system->Adapters.erase(system->Adapters.begin() + 1);
    EXPECT_EQ(system->CurrentPlatformAdapter(), chosen);
    system->Owner().Destroy();
    RunFrames();

    Application::Configure({.Kind = PlatformKind::IOS});
    const Ref<IAP::IAPSystem> apple = System("Store, Apple");
    EXPECT_EQ(apple->CurrentPlatformAdapter()->Owner().Name(), "Apple");
    apple->Owner().Destroy();
    RunFrames();
    // The platform is still IOS here, and neither listed adapter is for it.
    const Ref<IAP::IAPSystem> none = System("Store, Editor");
    EXPECT_FALSE(none->CurrentPlatformAdapter());
    // Having no adapter is not an error for the caller, yet the system does not count as
    // initialised.
    EXPECT_TRUE(Init(*none)->Success);
    EXPECT_EQ(TakeInfos("No IAP adapter available for current platform"), 1);
    EXPECT_FALSE(none->InitSuccess());
}

TEST_F(IAPTest, InitialisationSellsTheRealMoneyItemsAndShowsTheStoresPrices) {
    const Ref<IAP::IAPSystem> system = System("Store");
    const auto adapter = system->CurrentPlatformAdapter().As<VKZIAPAdapter>();
    EXPECT_FALSE(adapter->IsInitialized());

    const auto result = Init(*system);
    EXPECT_TRUE(result->Success) << result->ToString();
    EXPECT_TRUE(system->InitSuccess());
    ASSERT_TRUE(adapter->IsInitialized());
    // hc_pack and unsold, the two with a real-money price; sc_pack is left out.
    ASSERT_EQ(adapter->Catalog->size(), 2u);
    EXPECT_EQ(Item("hc_pack")->LocalizedPrice, "€1.99");
    // In the catalog but without an offer, so there is no store price to show.
    EXPECT_EQ(Item("unsold")->LocalizedPrice, "");
    // Configured again, with the catalog that it has.
    EXPECT_TRUE(Init(*system)->Success);
    EXPECT_EQ(adapter->Catalog->size(), 2u);
}

TEST_F(IAPTest, AFailedInitialisationAfterAGoodOneCountsAsFailed) {
    const Ref<IAP::IAPSystem> first = System("Store");
    ASSERT_TRUE(Init(*first)->Success);

    // As after a soft reboot: a new system and adapter, while the store's controller of the old ones is still there.
    first->Owner().Destroy();
    RunFrames(1);
    m_shelf->Reachable = false;
    const Ref<IAP::IAPSystem> second = System("Store");
    const auto result = Init(*second);
    // The controller left from the first success must not make this attempt look good.
    EXPECT_FALSE(result->Success);
    EXPECT_EQ(result->ToString(), "Success : False , Error :  Error: Initialization failed");
    EXPECT_EQ(TakeWarnings("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"), 1);
    EXPECT_FALSE(second->CurrentPlatformAdapter()->IsInitialized());
    EXPECT_FALSE(second->InitSuccess());

    m_shelf->Reachable = true;
    // Reachable again but with nothing to sell, which is the other kind of failure.
    m_shelf->Offers.clear();
    EXPECT_FALSE(Init(*second)->Success);
    EXPECT_EQ(TakeWarnings("InitializationFailureReason:NoProductsAvailable"), 1);
}

TEST_F(IAPTest, PurchasesEndInTheirResultAndLeaveTheAdapterIdle) {
    const Ref<IAP::IAPSystem> system = System("Store");
    const auto adapter = system->CurrentPlatformAdapter().As<VKZIAPAdapter>();
    // Before initialisation a purchase ends with an error instead of waiting for the store.
    EXPECT_EQ(Buy(*adapter, "hc_pack")->Error->Error, "IAP purchase failed");
    EXPECT_EQ(TakeWarnings("Purchasing has not been initialized yet"), 1);
    ASSERT_TRUE(Init(*system)->Success);

    EXPECT_TRUE(Buy(*adapter, "hc_pack")->Success);
    // A successful purchase is also finished with the store, here the first transaction.
    EXPECT_EQ(m_shelf->Finished, std::vector<std::string>{"T1"});

    // This item is in the table but not in the catalog, while "nothing" below is not even in the
    // table; the caller gets the same error and the log tells them apart.
    EXPECT_EQ(Buy(*adapter, "sc_pack")->Error->Error, "IAP purchase failed");
    EXPECT_EQ(TakeErrors("Item: 'sc_pack' not in IAPSystem purchasable items catalog"), 1);
    EXPECT_EQ(Buy(*adapter, "nothing")->Error->Error, "IAP purchase failed");
    EXPECT_EQ(TakeErrors("Item: 'nothing' not in the store table"), 1);

    m_shelf->Refusal = PurchaseFailureReason::UserCancelled;
    EXPECT_FALSE(Buy(*adapter, "hc_pack")->Success);
    EXPECT_EQ(TakeWarnings("OnPurchaseFailed: FAIL. Product: 'hc_pack', PurchaseFailureReason: UserCancelled"), 1);
    // A product that the store does not sell fails in the store.
    m_shelf->Refusal.reset();
    // ShelfStore itself would accept any product id now, so this refusal is decided above the
    // connection.
    EXPECT_FALSE(Buy(*adapter, "unsold")->Success);
    EXPECT_EQ(TakeWarnings("PurchaseFailureReason: ProductUnavailable"), 1);

    // Neither the success nor any of the failures may leave the status behind, or the next
    // purchase would be turned away as a second one.
    EXPECT_EQ(adapter->CurrentStatus, Status::IDLE);
    EXPECT_TRUE(Buy(*adapter, "hc_pack")->Success);
}

TEST_F(IAPTest, OnePurchaseRunsAtATime) {
    const Ref<IAP::IAPSystem> system = System("Store");
    const auto adapter = system->CurrentPlatformAdapter().As<VKZIAPAdapter>();
    ASSERT_TRUE(Init(*system)->Success);

    const auto first = std::make_shared<IAP::IAPAdapterOperationResult>();
    // Started without waiting, so it is still open when the second purchase runs to its end below.
    const StepHandle running = adapter->StartStep(adapter->PerformPurchase(ObjectId("hc_pack"), first));
    const auto second = Buy(*adapter, "hc_pack");
    EXPECT_EQ(second->Error->Error, "Another purchase is in process");
    // Turning the second one away must not reset the status that belongs to the first.
    EXPECT_EQ(adapter->CurrentStatus, Status::PURCHASING);
    ASSERT_TRUE(RunUntil([&] { return !running.IsRunning(); }));
    EXPECT_TRUE(first->Success);
    // One entry shows that the second purchase never reached the store.
    EXPECT_EQ(m_shelf->Bought.size(), 1u);
}

TEST_F(IAPTest, APurchaseThatNobodyWaitsForLeavesTheAdapterIdle) {
    m_shelf->Pending = {{"hc_pack", "EARLIER", "receipt"}};
    const Ref<IAP::IAPSystem> system = System("Store");
    const auto adapter = system->CurrentPlatformAdapter().As<VKZIAPAdapter>();
    ASSERT_TRUE(Init(*system)->Success);
    // The leftover purchase is finished although no caller holds a result for it.
    ASSERT_TRUE(RunUntil([&] { return !m_shelf->Finished.empty(); }));
    EXPECT_EQ(m_shelf->Finished, std::vector<std::string>{"EARLIER"});
    EXPECT_EQ(adapter->CurrentStatus, Status::IDLE);

    // And one whose routine was stopped.
    const auto stopped = std::make_shared<IAP::IAPAdapterOperationResult>();
    // Stopped right after its start, so the routine cannot reset the status itself when the store
    // answers.
    adapter->StartStep(adapter->PerformPurchase(ObjectId("hc_pack"), stopped)).Stop();
    // Leaves frames for an answer that is still on its way.
    RunFrames(3);
    EXPECT_EQ(adapter->CurrentStatus, Status::IDLE);
    EXPECT_TRUE(Buy(*adapter, "hc_pack")->Success);
}

TEST_F(IAPTest, AReceiptThatCannotBeReadFailsThePurchaseAndStaysPending) {
    // The fake receipt is plain text such as "receipt of T1". The editor adapter takes it, the
    // Google one cannot read it.
    const Ref<IAP::IAPSystem> system = System("Google");
    const auto adapter = system->CurrentPlatformAdapter().As<VKZIAPAdapter>();
    ASSERT_TRUE(Init(*system)->Success);
    EXPECT_EQ(Buy(*adapter, "hc_pack")->Error->Error, "IAP purchase failed");
    EXPECT_EQ(TakeWarnings("The receipt of transaction T1 cannot be read, so it stays pending"), 1);
    // Finishing would close the transaction for good, so one whose purchase was not granted has to
    // stay open.
    EXPECT_TRUE(m_shelf->Finished.empty());
    EXPECT_EQ(adapter->CurrentStatus, Status::IDLE);
}

TEST_F(IAPTest, DecimalPricesBecomeExactHundredths) {
    // An empty expected value means that the text must be refused: no digits, a trailing point, a
    // sign, an exponent or seven decimals.
    const struct {
        std::string_view Text;
        std::optional<std::int64_t> Hundredths;
    } cases[] = {{"1.99", 199}, {"19.99", 1999}, {"0.999", 99}, {"5", 500},  {"0.5", 50},
                 {"", {}},      {"1.", {}},      {"-1", {}},    {"1e3", {}}, {"0.1234567", {}}};
    for (const auto& [text, hundredths] : cases) {
        const std::optional<Decimal> price = Decimal::Parse(text);
        // Truncates and does not round: 0.999 times 100 is 99.9 and gives 99. A refused text
        // becomes an empty optional, so both outcomes go through one comparison.
        EXPECT_EQ(price ? std::optional(price->TimesTruncated(100)) : std::nullopt, hundredths) << text;
    }
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Buys products through the purchasing interface and takes the receipts to a backend that runs in
 * the same process, to check what is granted and what is refused. Open connects a new Till to the
 * store, Buy returns the product delivered to it, and Call sends a request and runs frames until
 * it can read the reply. A Till leaves its purchases pending, so validating a receipt with the
 * backend and confirming a purchase with the store stay separate steps. Balance reads the account
 * from the backend's database and not through a request.
 */
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Purchasing.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server {
namespace {

using namespace Platform;
namespace Purchasing = Platform::Purchasing;
using Json = nlohmann::json;

/// Hears a store as the game's adapters do, and leaves each purchase pending until told.
class Till final : public Component, public Purchasing::IStoreListener {
public:
    // Lets Open stop waiting when the store can't start; Controller stays null then.
    void OnInitializeFailed(Purchasing::InitializationFailureReason) override { Failed = true; }
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchase) override {
        Delivered.push_back(purchase.PurchasedProduct);
        // Pending tells the store that the purchase is not finished, so it holds on to it until
        // ConfirmPendingPurchase. Complete would end it here, and there would be nothing to
        // deliver again.
        return Purchasing::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(std::shared_ptr<Purchasing::Product>, Purchasing::PurchaseFailureReason reason) override {
        Refusals.push_back(reason);
    }
    void OnInitialized(Ref<Purchasing::IStoreController> controller, Ref<Purchasing::IExtensionProvider>) override {
        Controller = controller;
    }

    Ref<Purchasing::IStoreController> Controller;
    bool Failed = false;
    std::vector<std::shared_ptr<Purchasing::Product>> Delivered;
    std::vector<Purchasing::PurchaseFailureReason> Refusals;
};
REFLECT(Till, Component) {}

class StoreTest : public RuntimeTest {
public:
    StoreTest() {
        // The backend is already attached to Host, as members are built before this body runs. The
        // server starts first because the reroute and the sign-in both need its origin.
        Host.Start();
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host.Origin());
        const Json signedIn =
            Call("SignInWithCustomId", {{"TitleId", "7C3E1"}, {"CustomId", "device-1"}, {"CreateAccount", true}});
        // The sign-in itself goes out with an empty token; calls after this line carry the
        // player's.
        Token = signedIn["Result"]["SessionToken"];
    }

    Json Call(const std::string& name, const Json& body) {
        HttpRequest request{.Method = HttpMethod::Post, .Url = Host.Origin() + "/backend/" + name, .Body = body.dump()};
        request.Headers = {{"Content-Type", "application/json"}, {BackendServer::TokenHeader, Token}};
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        // The reply arrives while frames run, so reading the response before this would be too
        // early.
        RunFrames();
        // With exceptions off, a body that is not JSON gives a discarded value and does not throw.
        return Json::parse(call->Response().Body, nullptr, false);
    }
    static int CodeOf(const Json& reply) { return reply.contains("Error") ? reply["Error"]["Code"].get<int>() : 0; }

    // Each call makes a new listener, while the fixture's server and state stay. A second Open in
    // one test therefore acts like the game starting again.
    Ref<Till> Open(Purchasing::AppStore store) {
        const Ref<Till> till = SceneObject::Create("Till")->AddComponent<Till>();
        Purchasing::ConfigurationBuilder builder =
            Purchasing::ConfigurationBuilder::Instance(Purchasing::StandardPurchasingModule::Instance(store));
        builder.AddProduct("hc_20", Purchasing::ProductType::Consumable);
        builder.AddProduct("starter_pack", Purchasing::ProductType::Consumable);
        // Has no real-money price in the catalog. It is registered so that a test can see the
        // store mark it unavailable.
        builder.AddProduct("repair_engine_common", Purchasing::ProductType::Consumable);
        Purchasing::Initialize(Ref<Purchasing::IStoreListener>(till.Get()), builder);
        // Waits for either outcome, so a failed start ends the wait at once. The frames after it
        // give the store time to deliver pending purchases before the caller looks at Delivered.
        EXPECT_TRUE(RunUntil([&] { return till->Controller || till->Failed; }));
        RunFrames(2);
        return till;
    }
    // Returns null when nothing new was delivered, as for a refused purchase. The size is compared
    // because Delivered still holds the earlier products.
    std::shared_ptr<Purchasing::Product> Buy(Till& till, std::string_view product) {
        const size_t before = till.Delivered.size();
        till.Controller->InitiatePurchase(product);
        RunFrames(2);
        return till.Delivered.size() > before ? till.Delivered.back() : nullptr;
    }
    static Json GoogleValidation(const Purchasing::Product& product) {
        // The receipt is JSON whose Payload is again JSON in a string, so it is parsed twice to
        // reach the signed text and its signature. The price is sent in hundredths: 1.99 becomes
        // 199.
        const Json payload = Json::parse(Json::parse(product.Receipt)["Payload"].get<std::string>());
        return {{"CurrencyCode", product.Metadata.IsoCurrencyCode},
                {"PurchasePrice", product.Metadata.LocalizedPrice.TimesTruncated(100)},
                {"ReceiptJson", payload["json"]},
                {"Signature", payload["signature"]}};
    }
    std::int64_t Balance(const std::string& code) {
        Transaction tx(Backend.Db());
        return Backend.Store().Balance(tx, Backend.Players().Authenticate(tx, Token).Account, code);
    }

    // The order matters: Backend is built from State's path and from Host, so both must come
    // before it. They are also destroyed after it.
    TemporaryFolder State;
    LocalServer Host;
    BackendServer Backend{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"}};
    std::string Token;
};

TEST_F(StoreTest, TheStoreSellsTheCatalogsRealMoneyItemsAndTheBackendGrantsEachReceiptOnce) {
    const Ref<Till> till = Open(Purchasing::AppStore::GooglePlay);
    ASSERT_TRUE(till->Controller);
    const std::shared_ptr<Purchasing::Product> offered = till->Controller->WithID("hc_20");
    EXPECT_TRUE(offered->AvailableToPurchase);
    EXPECT_EQ(offered->Metadata.LocalizedPriceString, "€1.99");
    EXPECT_EQ(offered->Metadata.LocalizedPrice.TimesTruncated(100), 199);
    EXPECT_FALSE(till->Controller->WithID("repair_engine_common")->AvailableToPurchase);

    const std::shared_ptr<Purchasing::Product> bought = Buy(*till, "hc_20");
    ASSERT_TRUE(bought);
    const Json receipt = Json::parse(bought->Receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], bought->TransactionID);

    const std::int64_t before = Balance("HC");
    const Json valid = GoogleValidation(*bought);
    Json altered = valid;
    std::string signature = altered["Signature"];
    // Picks a letter that differs from the one there, so the signature is changed whatever it was.
    signature[3] = signature[3] == 'A' ? 'B' : 'A';
    altered["Signature"] = signature;
    // This one and the next keep the genuine receipt and signature and change only what the caller
    // claims was paid, 99 for 199 or another currency.
    Json cheaper = valid;
    cheaper["PurchasePrice"] = 99;
    Json otherMoney = valid;
    otherMoney["CurrencyCode"] = "USD";
    for (const Json& refused : {altered, cheaper, otherMoney})
        EXPECT_EQ(CodeOf(Call("ValidateGooglePlayPurchase", refused)), 1012) << refused.dump();
    EXPECT_EQ(Balance("HC"), before);

    // The refused attempts above did not use the receipt up: it is still accepted now, and adds 20
    // HC.
    EXPECT_EQ(CodeOf(Call("ValidateGooglePlayPurchase", valid)), 0);
    EXPECT_EQ(Balance("HC"), before + 20);
    const Json again = Call("ValidateGooglePlayPurchase", valid);
    // A receipt already granted has its own code, 1013, apart from the 1012 of one that does not
    // check out.
    EXPECT_EQ(CodeOf(again), 1013);
    EXPECT_EQ(Balance("HC"), before + 20);
}

TEST_F(StoreTest, AnUnconfirmedPurchaseIsDeliveredAgainUntilItIsConfirmed) {
    const Ref<Till> first = Open(Purchasing::AppStore::GooglePlay);
    const std::shared_ptr<Purchasing::Product> bought = Buy(*first, "starter_pack");
    ASSERT_TRUE(bought);
    // A consumable waits for its confirmation before it is sold again.
    EXPECT_FALSE(Buy(*first, "starter_pack"));
    EXPECT_EQ(first->Refusals, std::vector{Purchasing::PurchaseFailureReason::ExistingPurchasePending});

    // The new listener gets the purchase without buying anything, with the same transaction and
    // receipt, so a game that stopped before confirming can still validate it.
    const Ref<Till> second = Open(Purchasing::AppStore::GooglePlay);
    ASSERT_EQ(second->Delivered.size(), 1u);
    EXPECT_EQ(second->Delivered[0]->TransactionID, bought->TransactionID);
    EXPECT_EQ(second->Delivered[0]->Receipt, bought->Receipt);

    second->Controller->ConfirmPendingPurchase(*second->Delivered[0]);
    RunFrames(2);
    // A third listener hears nothing, so the confirmation ended the purchase in the store itself
    // and not just for the Till that gave it. After that the product can be bought again.
    EXPECT_TRUE(Open(Purchasing::AppStore::GooglePlay)->Delivered.empty());
    EXPECT_TRUE(Buy(*second, "starter_pack"));
}

TEST_F(StoreTest, AnAppStoreReceiptIsCheckedTheSameWay) {
    const Ref<Till> till = Open(Purchasing::AppStore::AppleAppStore);
    const std::shared_ptr<Purchasing::Product> bought = Buy(*till, "hc_20");
    ASSERT_TRUE(bought);
    // Here the payload is sent to the backend as it stands, without the second parse that the
    // other store's receipt needs.
    const std::string payload = Json::parse(bought->Receipt)["Payload"];
    std::string altered = payload;
    // Swaps one character near the end for one that is sure to differ, and keeps the length.
    altered[altered.size() - 6] = altered[altered.size() - 6] == 'x' ? 'y' : 'x';

    const auto validate = [&](const std::string& receipt) {
        // Currency and price match the sale, so the receipt alone decides the answer.
        return CodeOf(
            Call("ValidateIOSReceipt", {{"CurrencyCode", "EUR"}, {"PurchasePrice", 199}, {"ReceiptData", receipt}}));
    };
    EXPECT_EQ(validate(altered), 1012);
    // Text that is no receipt at all gets the same 1012 as an altered one.
    EXPECT_EQ(validate("not a receipt"), 1012);
    EXPECT_EQ(validate(payload), 0);
    EXPECT_EQ(validate(payload), 1013);
}

} // namespace
} // namespace Orvo::Server

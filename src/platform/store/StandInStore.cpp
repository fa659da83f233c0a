// The stand-in stores speak JSON over HTTP, one POST a question, for the account of this device:
//
//   /store/<store>/offers   {"account", "products": [ids]}      ->  {"offers": [{productId, title, description,
//                                                                     price: "1.99", priceText, currency}]}
//   /store/<store>/pending  {"account"}                         ->  {"purchases": [{productId, transactionId,
//   receipt}]} /store/<store>/buy      {"account", "productId"}            ->  {productId, transactionId, receipt}, or
//   a refusal
//                                                                   {"error": <PurchaseFailureReason>, "message"}
//   /store/<store>/finish   {"account", "transactionId"}        ->  {}
#include "platform/device/Application.h"
#include "platform/device/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/reflect/JsonDepth.h"
#include "platform/store/StoreConnection.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform::Purchasing {
namespace {

using Json = nlohmann::json;

constexpr float TimeoutSeconds = 15.0f;
// 1,048,576 bytes, the limit handed to the client for each reply.
constexpr std::uint64_t MaxReplyBytes = 1u << 20;

// Whatever is not the App Store gets the Google Play path, Simulated included;
// PurchasingService::Initialize sends Simulated to its own store before it could come here.
std::string_view PathOf(AppStore store) {
    return store == AppStore::AppleAppStore ? "appstore" : "googleplay";
}

// Walks the enumeration by number, so its values must run from 0 without gaps and Unknown must
// stay last: a reason added after it would not be found. "UserCancelled" matches at 4; a name that
// matches nothing becomes Unknown.
PurchaseFailureReason FailureNamed(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(PurchaseFailureReason::Unknown); ++i)
        if (ReasonName(static_cast<PurchaseFailureReason>(i)) == name)
            return static_cast<PurchaseFailureReason>(i);
    return PurchaseFailureReason::Unknown;
}

std::optional<StorePurchase> PurchaseFrom(const Json& json) {
    // The object test comes first because value() throws on anything else. A missing key yields
    // null, which is not a string, so the lookups below find all three keys present and holding
    // text.
    if (!json.is_object() || !json.value("productId", Json()).is_string() ||
        !json.value("transactionId", Json()).is_string() || !json.value("receipt", Json()).is_string())
        return std::nullopt;
    return StorePurchase{json["productId"], json["transactionId"], json["receipt"]};
}

// Each question goes through Post, which adds the account, keeps the call alive and reduces every
// kind of failure to a null reply. The handlers therefore test the shape of the reply before they
// read it, and a null one takes the same path as one of the wrong shape.
class StandInStore final : public StoreConnection {
public:
    // The address ends in a slash, since Post appends the question's name directly.
    StandInStore(AppStore store, std::string origin)
        : m_address(fmt::format("{0}/store/{1}/", origin, PathOf(store))) {}

    void Offers(std::vector<std::string> productIds, OffersAnswer answer) override {
        Post("offers", {{"products", productIds}}, [answer](const HttpResponse&, const Json& reply) {
            // Also reached after a failed call. The empty answer makes the controller report
            // PurchasingUnavailable, whereas an empty list would make it report
            // NoProductsAvailable.
            if (!reply.is_object() || !reply.contains("offers") || !reply["offers"].is_array())
                return answer(std::nullopt);
            std::vector<StoreOffer> offers;
            for (const Json& offer : reply["offers"]) {
                // An offer whose price Parse refuses, or whose productId is not text, is left out
                // by itself. Its product then stays unavailable while the others can still be
                // sold.
                const std::optional<Decimal> price = Decimal::Parse(offer.value("price", ""));
                if (!price || !offer.value("productId", Json()).is_string()) {
                    Log::Warning("The store offered a product that cannot be read");
                    continue;
                }
                offers.push_back({offer["productId"],
                                  {.LocalizedPriceString = offer.value("priceText", ""),
                                   .LocalizedTitle = offer.value("title", ""),
                                   .LocalizedDescription = offer.value("description", ""),
                                   .IsoCurrencyCode = offer.value("currency", ""),
                                   .LocalizedPrice = *price}});
            }
            answer(std::move(offers));
        });
    }

    void Pending(PendingAnswer answer) override {
        Post("pending", Json::object(), [answer](const HttpResponse&, const Json& reply) {
            std::vector<StorePurchase> purchases;
            // An unreachable store has nothing to deliver now, and delivers it at the next initialisation.
            if (reply.is_object() && reply.contains("purchases") && reply["purchases"].is_array())
                for (const Json& entry : reply["purchases"])
                    if (std::optional<StorePurchase> purchase = PurchaseFrom(entry))
                        purchases.push_back(std::move(*purchase));
            answer(std::move(purchases));
        });
    }

    void Buy(std::string productId, PurchaseAnswer answer) override {
        Post("buy", {{"productId", productId}}, [answer](const HttpResponse& response, const Json& reply) {
            // The order decides the reason. A network error has to be told apart first, because
            // Post passes a null reply for it and it would otherwise end as Unknown. Then comes a
            // refusal by name, then a complete purchase. Each path answers exactly once, which the
            // controller needs to allow the next purchase.
            if (response.IsNetworkError())
                return answer(PurchaseFailureReason::PurchasingUnavailable);
            if (reply.is_object() && reply.value("refused", Json()).is_string())
                return answer(FailureNamed(reply["refused"].get<std::string>()));
            if (std::optional<StorePurchase> purchase = PurchaseFrom(reply))
                return answer(std::move(*purchase));
            answer(PurchaseFailureReason::Unknown);
        });
    }

    void Finish(std::string transactionId) override {
        Post("finish", {{"transactionId", transactionId}}, [](const HttpResponse& response, const Json&) {
            // The purchase stays pending in the store, which delivers it again at the next initialisation.
            if (response.Failed())
                Log::Warning("The store did not hear that a purchase is finished: {0}", response.ErrorText());
        });
    }

private:
    using Reply = std::function<void(const HttpResponse&, const Json&)>;

    // Sends one question and calls `reply` once when the call completes: with the Result member of
    // the body, or with null when the response failed or has no such member.
    void Post(std::string_view question, Json body, Reply reply) {
        body["account"] = Application::DeviceId();
        const std::shared_ptr<HttpCall> call = Http().Send({.Method = HttpMethod::Post,
                                                            .Url = m_address + std::string(question),
                                                            .Headers = {{"Content-Type", "application/json"}},
                                                            .Body = body.dump(),
                                                            .TimeoutSeconds = TimeoutSeconds,
                                                            .MaxReplyBytes = MaxReplyBytes});
        // This list is what keeps the call alive until it completes.
        m_calls.push_back(call);
        // The handler captures the bare pointer, used only for comparison. A shared one would make
        // the call own itself through its own Completed handler, and it would never be freed.
        call->Completed.Add(m_owner.get(), [this, reply, held = call.get()](const HttpResponse& response) {
            // Held until here: the client keeps only weak pointers to its calls.
            const auto kept = std::ranges::find(m_calls, held, &std::shared_ptr<HttpCall>::get);
            // A second owner for the rest of this handler: erasing the list's entry could
            // otherwise destroy the call while its Completed is still running.
            const std::shared_ptr<HttpCall> call = kept != m_calls.end() ? *kept : nullptr;
            // Removed before the reply runs, because a reply may ask the next question: the
            // controller asks Pending from within the answer to Offers. That appends to m_calls
            // and could invalidate the iterator.
            if (call)
                m_calls.erase(kept);
            // The depth is checked before parsing. With exceptions turned off, malformed text
            // gives a discarded value, which is not an object and so fails the next test.
            const Json answer = NestsTooDeeply(response.Body) ? Json() : Json::parse(response.Body, nullptr, false);
            if (response.Failed() || !answer.is_object() || !answer.contains("Result")) {
                Log::Warning("The store did not answer: {0}", response.Failed() ? response.ErrorText() : "");
                return reply(response, Json());
            }
            reply(response, answer["Result"]);
        });
    }

    std::string m_address;
    /// The receiver of the calls' handlers, so that none runs once this is gone.
    std::shared_ptr<Object> m_owner = std::make_shared<Object>();
    // The calls still under way. Each removes itself on completion.
    std::vector<std::shared_ptr<HttpCall>> m_calls;
};

} // namespace

std::unique_ptr<StoreConnection> ConnectStandInStore(AppStore store, std::string origin) {
    return std::make_unique<StandInStore>(store, std::move(origin));
}

} // namespace Platform::Purchasing

#include "platform/store/Purchasing.h"

#include "platform/device/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/store/StoreConnection.h"
#include "platform/store/StoreController.h"

#include <charconv>

namespace Platform::Purchasing {

// The two sides of the point are read as separate integers, without floating point: "19.99" gives
// 19 and 99, the 99 is padded to 990000, and the result is 19990000 millionths.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    constexpr size_t MaxDecimals = 6;
    constexpr std::int64_t MaxUnits = 1'000'000'000'000;
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == text.npos ? std::string_view() : text.substr(point + 1);
    // Digits are needed on both sides of a point, so "5." and ".5" are refused while "5" passes.
    if (whole.empty() || fraction.size() > MaxDecimals || (point != text.npos && fraction.empty()))
        return std::nullopt;

    const auto digits = [](std::string_view part, std::int64_t& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars takes a leading minus and stops without an error at the first foreign
        // character, so both are checked here. front() needs a part that is not empty, which the
        // callers ensure.
        return error == std::errc() && end == part.data() + part.size() && part.front() != '+' && part.front() != '-';
    };
    std::int64_t units = 0;
    std::int64_t millionths = 0;
    // The bound keeps the sum in range: 10^12 units make 10^18 millionths, and 64 signed bits hold
    // about 9.2 times 10^18.
    if (!digits(whole, units) || units > MaxUnits || (!fraction.empty() && !digits(fraction, millionths)))
        return std::nullopt;
    for (size_t i = fraction.size(); i < MaxDecimals; ++i)
        millionths *= 10;
    return Decimal{units * 1'000'000 + millionths};
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
    Products.push_back({.Id = id, .StoreSpecificId = id, .Type = type});
    return *this;
}

void Initialize(Ref<IStoreListener> listener, const ConfigurationBuilder& builder) {
    Runtime::Use<PurchasingService>().Initialize(std::move(listener), builder);
}

std::string_view ReasonName(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

} // namespace Platform::Purchasing

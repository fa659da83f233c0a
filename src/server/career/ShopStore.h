// What the shop's and the garage's server functions need of the backend beyond the career's store: the caller's
// inventory instances, taken one by one, granted with custom data, and the real-money receipts that the backend has
// validated for him. The backend's player store implements it, inside the call's transaction.
#pragma once

#include "server/career/CareerStore.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Orvo::Server::Career {

struct OwnedItem {
    std::string InstanceId;
    std::string CatalogId;
    nlohmann::json CustomData = nlohmann::json::object();
};

class ShopStore : public CareerStore {
public:
    /// None when the caller has no such instance.
    virtual std::optional<OwnedItem> FindItem(const std::string& instanceId) = 0;
    virtual void ConsumeItem(const std::string& instanceId) = 0;
    /// One unit, with its custom data (an object).
    virtual void GrantItemWithData(const std::string& catalogId, const nlohmann::json& customData) = 0;
    /// The store transactions whose receipts for that catalog item the backend has validated for the caller,
    /// oldest first.
    virtual std::vector<std::string> ValidatedReceipts(const std::string& catalogId) = 0;
};

/// Internal data keys of the shop, which the client never sees.
namespace ShopKeys {
inline constexpr const char* CustomBundles = "CustomBundlePurchases"; ///< Open and resolved, by transaction id.
inline constexpr const char* AdvertRewards = "AdvertRewardHashes";    ///< The hashes of the adverts that paid.
} // namespace ShopKeys

} // namespace Orvo::Server::Career

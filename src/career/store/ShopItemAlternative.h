// The currency bundles that would make an item affordable: a soft-currency bundle for an item priced in soft
// currency, and a hard-currency bundle, bought with real money, for whatever hard currency is then missing.
#pragma once

#include "career/store/DBOnlineStoreItemsTable.h"

namespace Orvo::VKZ {

struct ShopItemAlternative {
    /// None when no bundle covers what is missing, or when the target costs real money.
    static std::shared_ptr<ShopItemAlternative> Find(const Asset<DBOnlineStoreItem>& target, int sc, int hc,
                                                     const DBOnlineStoreItemsTable& storeItems);

    struct BundlePick {
        Asset<DBOnlineStoreItem> Bundle;
        int Remainder = 0; ///< Of the currency, after the bundle and what it pays for.
    };
    /// The bundle of `currency` that leaves the least over once `price` is paid from `balance` and the bundle.
    static std::optional<BundlePick> FindBundle(const DBOnlineStoreItemsTable& storeItems, int64_t price,
                                                int64_t balance, std::string_view currency);

    Asset<DBOnlineStoreItem> TargetItem;
    Asset<DBOnlineStoreItem> SCBundle; ///< Covers the missing soft currency, if any is missing.
    int RemainingSC = 0;               ///< After buying the bundle and the item.
    Asset<DBOnlineStoreItem> HCBundle;
    int RemainingHC = 0;
};

} // namespace Orvo::VKZ

/*
 * Works out which currency bundles have to be bought before a target item can be paid for. Find
 * chooses the route by the currency of the target's price, and FindBundle searches the table for
 * each bundle on it. A soft-currency target can need two searches, because the soft bundle has a
 * hard-currency price of its own. Nothing is bought here.
 */
#include "career/store/ShopItemAlternative.h"

namespace Orvo::VKZ {

std::optional<ShopItemAlternative::BundlePick>
ShopItemAlternative::FindBundle(const DBOnlineStoreItemsTable& storeItems, int64_t price, int64_t balance,
                                std::string_view currency) {
    const int64_t need = price - balance; // negative when the balance suffices already
    std::optional<BundlePick> pick;
    // Bounds the first pick as well: a remainder has to lie below the int32 maximum, so the
    // narrowing to int further down loses nothing.
    int64_t storedRemainder = std::numeric_limits<int32_t>::max();
    for (const Asset<DBOnlineStoreItem>& candidate :
         storeItems.GetItemsWithTag(std::string(currency), true, nullptr, true)) {
        const uint32_t* amount =
            candidate->IsCurrencyBundle ? candidate->CurrencyBundleDictionary.TryGet(currency) : nullptr;
        if (!amount)
            continue;
        // The smallest bundle that covers the need wins, whatever order the pictures loaded in.
        const int64_t remainder = *amount - need;
        // With price 500 and balance 200 the need is 300; bundles of 250, 400 and 1000 leave -50,
        // 100 and 700, so the 400 wins with remainder 100. On a tie the earlier one in table order
        // stays.
        if (remainder >= 0 && remainder < storedRemainder) {
            pick = BundlePick{candidate, static_cast<int>(remainder)};
            storedRemainder = remainder;
        }
    }
    return pick;
}

std::shared_ptr<ShopItemAlternative> ShopItemAlternative::Find(const Asset<DBOnlineStoreItem>& target, int sc, int hc,
                                                               const DBOnlineStoreItemsTable& storeItems) {
    if (!target)
        return nullptr;
    const std::string_view currency = target->GetCurrencyId();
    auto alternative = std::make_shared<ShopItemAlternative>();
    alternative->TargetItem = target;
    if (currency == BackendConstants::SC) {
        const auto scBundle = FindBundle(storeItems, target->SCPrice, sc, BackendConstants::SC);
        if (!scBundle)
            return nullptr;
        alternative->SCBundle = scBundle->Bundle;
        alternative->RemainingSC = scBundle->Remainder;
        // The soft bundle now takes the target's place as the thing to pay for. If it costs 50 and
        // the balance is 30, the second search needs 20.
        if (std::cmp_less(hc, scBundle->Bundle->HCPrice)) {
            if (const auto hcBundle = FindBundle(storeItems, scBundle->Bundle->HCPrice, hc, BackendConstants::HC)) {
                alternative->HCBundle = hcBundle->Bundle;
                alternative->RemainingHC = hcBundle->Remainder;
            }
        }
        return alternative;
    }
    if (currency == BackendConstants::HC) {
        const auto hcBundle = FindBundle(storeItems, target->HCPrice, hc, BackendConstants::HC);
        if (!hcBundle)
            return nullptr;
        alternative->HCBundle = hcBundle->Bundle;
        alternative->RemainingHC = hcBundle->Remainder;
        return alternative;
    }
    // Real money cannot be topped up with a bundle, so such a target has no alternative.
    return nullptr;
}

} // namespace Orvo::VKZ

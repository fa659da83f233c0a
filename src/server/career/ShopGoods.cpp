/*
 * Turns a catalog item's tags, prices, bundle contents and custom data into the plain answers on
 * which purchases and kits are decided. The functions keep no state and change nothing.
 */
#include "server/career/ShopGoods.h"

#include "server/backend/JsonText.h"

#include <algorithm>

namespace Orvo::Server::Career {

bool HasTag(const CatalogItem& item, std::string_view tag) {
    return std::ranges::find(item.Tags, tag) != item.Tags.end();
}

std::pair<std::string, std::int64_t> PriceOf(const CatalogItem& item) {
    const std::int64_t sc = item.PriceIn("SC").value_or(0);
    const std::int64_t hc = item.PriceIn("HC").value_or(0);
    if (sc == 0 && hc == 0)
        return {"RM", item.PriceIn("RM").value_or(0)};
    // The bare amounts are compared, whatever each currency is worth: 500 SC and 20 HC give SC at
    // 500. Equal amounts give SC.
    return sc < hc ? std::pair<std::string, std::int64_t>{"HC", hc} : std::pair<std::string, std::int64_t>{"SC", sc};
}

std::int64_t BundledAmount(const CatalogItem& item, std::string_view code) {
    if (!item.Bundle)
        return 0;
    const auto found = item.Bundle->Currencies.find(std::string(code));
    return found == item.Bundle->Currencies.end() ? 0 : found->second;
}

KitEffect KitEffect::Of(const CatalogItem& item) {
    KitEffect effect;
    const bool plain = !item.Bundle && !item.Container;
    effect.IsRepair = plain && HasTag(item, "repair");
    effect.IsTuning = plain && !effect.IsRepair && HasTag(item, "tuning");
    const nlohmann::json data = ParseJson(item.CustomData);
    // A missing key, a value that is no number and data that is no object all give the fallback.
    const auto number = [&](const char* key, double fallback) {
        return data.is_object() && data.contains(key) && data[key].is_number() ? data[key].get<double>() : fallback;
    };
    if (effect.IsRepair)
        effect.Integrity = number("integrity", 0.2);
    if (effect.IsTuning) {
        effect.Tuning = number("tuning", 0.0);
        // A negative duration becomes 0, so a tuning cannot end before it starts.
        effect.DurationSeconds = std::max(0.0, number("duration", 0.0));
    }
    return effect;
}

} // namespace Orvo::Server::Career

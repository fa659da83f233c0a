// The server functions of the shop and the garage, and the grant of a watched advert. Each takes the call's JSON
// arguments and answers a JSON object with code, success and message (codes as in CareerFunctions.h). Each reads and
// checks everything before it writes: a refusal changes nothing and charges nothing, and a grant is paid at most once.
//
//   "UseItem" {ItemIds[]}: applies kits in order, repairing or tuning the components they are tagged for, and
//       consumes them; unknown, repeated or non-kit ids refuse the whole list.
//   "CheatRepairBike" {}: a developer aid that the server's data must switch on.
//   "InitCustomBundlePurchase" {DesiredItem, SCBundleId|null, HCBundleId} -> TransactionId, charging nothing.
//   "ResolveCustomBundlePurchase" {TransactionId}: once, and only after a receipt for the HC bundle was validated
//       since the init; then buys the soft bundle and the item together.
//   "ConsumeUserOneTimeOffer" {ItemId}: notes a one-time offer as bought; a repeat succeeds.
//   "DownloadContentPurchase" {ItemId, DeviceId}: the content key for that device, free when free or owned.
//   "ManufacturerUnlockPurchase" {ItemId}: unlocks a driver's manufacturer.
//   advert grant {playerId, itemId, rewardType, rewardHash}: pays what the advert promised, once a hash.
#pragma once

#include "server/backend/Catalog.h"
#include "server/career/CareerFunctions.h"
#include "server/career/ShopStore.h"

namespace Orvo::Server::Career {

nlohmann::json UseItem(ShopStore& store, const Economy& economy, const Catalog& catalog, const nlohmann::json& args);
nlohmann::json CheatRepairBike(ShopStore& store, const Economy& economy, const nlohmann::json& args);
nlohmann::json InitCustomBundlePurchase(ShopStore& store, const Catalog& catalog, const nlohmann::json& args);
nlohmann::json ResolveCustomBundlePurchase(ShopStore& store, const Catalog& catalog, const nlohmann::json& args);
nlohmann::json ConsumeUserOneTimeOffer(ShopStore& store, const Catalog& catalog, const nlohmann::json& args);
nlohmann::json DownloadContentPurchase(ShopStore& store, const Economy& economy, const nlohmann::json& args);
nlohmann::json ManufacturerUnlockPurchase(ShopStore& store, const Economy& economy, const nlohmann::json& args);
/// For the advert network's stand-in, inside a transaction of the player that the arguments name.
nlohmann::json GrantAdvertReward(ShopStore& store, const Economy& economy, const Catalog& catalog,
                                 const nlohmann::json& args);

} // namespace Orvo::Server::Career

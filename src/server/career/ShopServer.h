// Puts the shop and the garage on the backend: the server functions "UseItem", "CheatRepairBike",
// "InitCustomBundlePurchase", "ResolveCustomBundlePurchase", "ConsumeUserOneTimeOffer", "DownloadContentPurchase"
// and "ManufacturerUnlockPurchase", and what a watched advert pays to the player whom its parameters name.
#pragma once

namespace Orvo::Server {

class BackendServer;

/// Once, from the backend's constructor, after the career. Throws, naming the file, when the economy data is bad.
void MountShop(BackendServer& backend);

} // namespace Orvo::Server

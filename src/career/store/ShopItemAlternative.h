// The currency bundles that would make an item affordable.
#pragma once

#include "career/store/DBOnlineStoreItem.h"

namespace Orvo::VKZ {

struct ShopItemAlternative {
    Asset<DBOnlineStoreItem> TargetItem;
    Asset<DBOnlineStoreItem> SCBundle; ///< Covers the missing soft currency, if any is missing.
    int RemainingSC = 0;               ///< After buying the bundle and the item.
    Asset<DBOnlineStoreItem> HCBundle;
    int RemainingHC = 0;
};

} // namespace Orvo::VKZ

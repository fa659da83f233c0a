// The downloadable content that the menus have on offer. The menu's player state is one of these.
#pragma once

#include "core/foundation/ObjectId.h"

namespace Orvo::VKZ {

class DownloadSelection {
public:
    virtual ~DownloadSelection() = default;

    ObjectId SelectedDownloadKey;     ///< Its dependency key, or null.
    int32_t SelectedDownloadSize = 0; ///< The bytes that are missing, as far as 32 bits can tell.
};

} // namespace Orvo::VKZ

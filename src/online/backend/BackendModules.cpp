/*
 * Registers the three backend modules for reflection, naming BackendBaseModule as the base of each
 * and listing no fields.
 */
#include "online/backend/BackendLeaderboardsModule.h"
#include "online/backend/BackendStorageModule.h"
#include "online/backend/BackendStoreModule.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(BackendLeaderboardsModule, BackendBaseModule) {}
REFLECT(BackendStoreModule, BackendBaseModule) {}
REFLECT(BackendStorageModule, BackendBaseModule) {}

} // namespace Orvo::Velmora

// The backend's leaderboards: pages from a rank and around the player.
// Its operations are those of its area; the base gives it the service and the error handling.
#pragma once

#include "online/backend/BackendModule.h"

namespace Orvo::Velmora {

class BackendLeaderboardsModule : public BackendBaseModule {};

} // namespace Orvo::Velmora

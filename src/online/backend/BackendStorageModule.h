// The backend's files of the player's entity: the cloud save.
// Its operations are those of its area; the base gives it the service and the error handling.
#pragma once

#include "online/backend/BackendModule.h"

namespace Orvo::Velmora {

class BackendStorageModule : public BackendBaseModule {};

} // namespace Orvo::Velmora

#pragma once

#include "core/events/GameEvent.h"

namespace Orvo::Velmora {

class ProgressEvent final : public GameEvent {
public:
    float Completion = 0.0f; ///< From 0 to 1.
};

} // namespace Orvo::Velmora

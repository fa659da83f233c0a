// The camera of the player's present view, for drawing code that need not know how views are chosen.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Velmora {

struct PlayerCamera {
    /// Written by PlayerCameraController at each switch of view, and never cleared.
    static inline Ref<Camera> Main;
};

} // namespace Orvo::Velmora

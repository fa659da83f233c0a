// Calls a component's method by its name, some seconds of game time later: in a later frame even for 0 seconds. The
// call dies with the component, or when its object is deactivated, like any step of it.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

/// The method is one that data may call, without an argument; a name that the class lacks throws at once.
StepHandle Invoke(Component& target, std::string_view method, float seconds);

} // namespace Platform

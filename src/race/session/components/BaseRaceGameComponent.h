// A small piece of race logic that a mode switches on by carrying it on its components root. The game mode initialises
// it after the data providers and the rules.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class BaseRaceGameComponent : public Component {
public:
    virtual void Init() = 0;
    virtual void Uninit() = 0;
};

} // namespace Orvo::Velmora

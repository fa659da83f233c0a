// What a player controller asks of the AI that may ride for its player. The AI's component, beside the controller,
// implements it, and the controller's data names that component.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"
#include "platform/reflect/Ref.h"

namespace Orvo::Velmora {

class DBAI;
class PlayerController;

class PlayerAI {
public:
    virtual ~PlayerAI() = default;

    /// Once the vehicle and the race's data providers exist.
    virtual void Init(Ref<PlayerController> owner) = 0;
    /// A riding human keeps the AI's provider on too, since that is where penalties scale the throttle.
    virtual void EnableAI(bool isHuman, bool isAiControlled) = 0;
    /// At the spawn, before Init.
    virtual void SetConfiguration(Asset<DBAI> aiData) = 0;
};

} // namespace Orvo::Velmora

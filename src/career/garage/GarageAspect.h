// The garage's two backend calls: "UseItem", which applies inventory kits to the bike on the server, and the developer
// aid "CheatRepairBike". The new bike status reaches the profile with the next user-info fetch.
#pragma once

#include "online/system/Aspect.h"
#include "online/system/CallRecords.h"

namespace Orvo::VKZ {

struct UseItemArguments : Velmora::BaseCallArguments {
    std::vector<std::string> ItemIds; ///< Inventory instance ids, applied in order.
};

class GarageAspect : public Velmora::AspectBase {
public:
    /// A refusal fails the result with the server's message.
    Step<> UseInventoryItem(std::string playerId, UseItemArguments itemArguments,
                            std::shared_ptr<Velmora::AspectOperationResult> result);
    /// No caller in the game.
    Step<> CheatRepairBike(std::string playerId, std::shared_ptr<Velmora::AspectOperationResult> result);
};

class GarageAspectFactory final : public Velmora::AspectFactory<GarageAspect> {};

} // namespace Orvo::VKZ

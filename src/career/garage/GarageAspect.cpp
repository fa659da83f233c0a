/*
 * Passes both calls on to CallGameFunction under their function names; the outcome comes back only
 * through the shared `result`, to be read once the step has ended.
 */
#include "career/garage/GarageAspect.h"

#include "career/VKZBackendConstants.h"
#include "career/online/GameFunctionCall.h"

namespace Orvo::VKZ {

REFLECT(UseItemArguments, Velmora::BaseCallArguments) {
    FIELD(ItemIds);
}

REFLECT(GarageAspectFactory, Velmora::AspectFactory<GarageAspect>) {}

Step<> GarageAspect::UseInventoryItem(std::string playerId, UseItemArguments itemArguments,
                                      std::shared_ptr<AspectOperationResult> result) {
    // The id and the arguments are held by value, so they outlast the caller's own copies while
    // the step is suspended.
    co_await CallGameFunction(std::move(playerId), std::string(VKZBackendConstants::GarageUseItemFunction),
                              std::move(itemArguments), result);
}

Step<> GarageAspect::CheatRepairBike(std::string playerId, std::shared_ptr<AspectOperationResult> result) {
    // Judged as "UseItem" is: an answer that refuses is a failure, not a success.
    co_await CallGameFunction(std::move(playerId), std::string(VKZBackendConstants::CheatRepairBikeFunction),
                              BaseCallArguments{}, result);
}

} // namespace Orvo::VKZ

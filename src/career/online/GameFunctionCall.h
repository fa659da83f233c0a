// One call of a game server function through the backend service, judged as the store and garage aspects judge it:
// a call that did not arrive fails with the service's error inside; one that arrived succeeds as its answer's
// `success` says, and a refusal carries the answer's `message` as the error's text.
//
//     co_await CallGameFunction<UseItemArguments, BaseCallResponse>(playerId, "UseItem", arguments, result);
#pragma once

#include "online/backend/BackendService.h"
#include "online/system/Aspect.h"
#include "online/system/CallRecords.h"

namespace Orvo::VKZ {

/// Fills `result`; hands the typed answer to `onAnswer` when one arrived, whatever its success flag.
template<class TInput, class TOutput, class OnAnswer>
Step<> CallGameFunction(std::string playerId, std::string functionName, TInput input,
                        std::shared_ptr<Velmora::AspectOperationResult> result, OnAnswer onAnswer) {
    using Velmora::BackendService;
    const auto call = std::make_shared<BackendService::CloudApiServiceOperationResult<TOutput>>();
    const Ref<OnlineSystem> online = OnlineSystem::Instance();
    const Ref<BackendService> service = online ? online->GetService<BackendService>() : nullptr;
    if (service) {
        co_await service->template CallCloudFunction<TInput, TOutput>(std::move(playerId), std::move(functionName),
                                                                      std::move(input), call);
    } else {
        call->Success = false;
        call->Error = Velmora::ServiceError{.Code = Velmora::ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR,
                                            .Reason = "The online system has no backend service"};
    }
    if (!call->Success || !call->ServiceResponse) {
        result->Success = false;
        result->Error = Velmora::AspectError{.InnerError = call->Error};
        co_return;
    }
    onAnswer(*call->ServiceResponse);
    result->Success = call->ServiceResponse->success;
    if (result->Success)
        result->Error.reset();
    else
        result->Error = Velmora::AspectError{.Error = call->ServiceResponse->message};
}

template<class TInput, class TOutput = Velmora::BaseCallResponse>
Step<> CallGameFunction(std::string playerId, std::string functionName, TInput input,
                        std::shared_ptr<Velmora::AspectOperationResult> result) {
    return CallGameFunction<TInput, TOutput>(std::move(playerId), std::move(functionName), std::move(input),
                                             std::move(result), [](const TOutput&) {});
}

/// The logged-in profile's title id, with which every game function is called; empty before the login.
std::string LoggedInTitleId();
/// Its backend player id, with which the user info and the adverts name the player.
std::string LoggedInPlayerId();

} // namespace Orvo::VKZ

/*
 * Runs the backend's session functions and reports each outcome through the result object that the
 * caller passes in. The three operations share the Call template and differ in the response type,
 * the function's name and the kind of result. Call returns no value, so a caller waits for the
 * step to end before it reads Success, Error or CallResponse.
 */
#include "career/session/SessionAspect.h"

#include "online/backend/BackendService.h"

namespace Orvo::VKZ {
namespace {

template<class Response>
using CallResult = BackendService::CloudApiServiceOperationResult<Response>;

/// One server function through the backend service. Fails the result on a failed call, and, unlike a bare call, on
/// an answer whose own success flag is false, with the answer's message: a refused session must not pass as one.
template<class Response, class Arguments, class Result>
Step<> Call(std::string playerId, std::string function, Arguments args, std::shared_ptr<Result> result) {
    const Ref<BackendService> backend = OnlineSystem::Instance()->GetService<BackendService>();
    if (!backend) {
        result->Success = false;
        result->Error = AspectError{.Error = "There is no backend service"};
        co_return;
    }
    // Shared, so that the backend's operation and this step hold the same record across the wait.
    const auto call = std::make_shared<CallResult<Response>>();
    co_await backend->CallCloudFunction(std::move(playerId), std::move(function), std::move(args), call);
    // A call without an answer fails here even if it reports success, because the lines below read
    // the answer.
    if (!call->Success || !call->ServiceResponse) {
        result->Success = false;
        result->Error = AspectError{.InnerError = call->Error};
        co_return;
    }
    if (!call->ServiceResponse->success) {
        result->Success = false;
        // Compiled in just for a result type that has this member, so a plain
        // AspectOperationResult can use the same template.
        if constexpr (requires { result->Refused; })
            result->Refused = true;
        result->Error =
            AspectError{.Error = call->ServiceResponse->message,
                        .InnerError = ServiceError{.Code = ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR,
                                                   .Reason = call->ServiceResponse->message}};
        co_return;
    }
    result->Success = true;
    result->Error.reset();
    if constexpr (requires { result->CallResponse; })
        result->CallResponse = *call->ServiceResponse;
}

} // namespace

REFLECT(SessionAspectFactory, AspectFactory<SessionAspect>) {}

Step<> SessionAspect::StartSession(std::string playerId, StartSessionArgs args,
                                   std::shared_ptr<StartSessionAspectOperationResult> result) {
    // Call writes CallResponse on success alone; without the reset, a reused result would show its
    // old answer beside a new failure.
    result->CallResponse.reset();
    co_await Call<SessionStartResponse>(std::move(playerId), "StartSession", std::move(args), result);
}

Step<> SessionAspect::EndSession(std::string playerId, EndSessionArgs args,
                                 std::shared_ptr<EndSessionAspectOperationResult> result) {
    result->CallResponse.reset();
    co_await Call<SessionEndResponse>(std::move(playerId), "EndSession", std::move(args), result);
}

Step<> SessionAspect::AddMoney(std::string playerId, AddCurrencyArgs args,
                               std::shared_ptr<AspectOperationResult> result) {
    // The function's name is the same for either currency; args.CurrencyType tells them apart.
    co_await Call<BaseCallResponse>(std::move(playerId), "AddHC", std::move(args), result);
}

} // namespace Orvo::VKZ

// Signs the player in and out of the whole online stack in one call. A sign-in runs the backend service's (the
// platform's games service, the backend, the display name, the app-version gate) and then the server's "Login"
// function with the game's arguments; a sign-out calls "Logout" first, while the sign-in still exists, and then signs
// out of the backend service and the platform.
//
// The game derives one aspect from this, over its own argument, answer and result records and its enumeration of the
// server's codes, and supplies what its codes mean and what it takes from the answers.
#pragma once

#include "core/util/ReflectionUtils.h"
#include "online/backend/BackendService.h"
#include "online/system/Aspect.h"
#include "online/system/CallRecords.h"

namespace Orvo::Velmora {

// Login and Logout each have two halves, the backend service's and the server function's, run in
// opposite orders. The first half that fails ends the operation, and its ServiceError goes into
// the caller's result as InnerError. The derived class's success hooks run only when both halves
// have succeeded.
template<std::derived_from<LoginArguments> TLoginArguments, std::derived_from<LoginResponse> TLoginResponse,
         std::derived_from<LogoutArguments> TLogoutArguments, std::derived_from<LogoutResponse> TLogoutResponse,
         std::derived_from<LoginAspectOperationResult> TLoginAspectOperationResult,
         std::derived_from<LogoutAspectOperationResult> TLogoutAspectOperationResult, class TServiceCodes>
    requires std::is_enum_v<TServiceCodes>
class LoginAspect : public AspectBase, public ILoginAspect {
public:
    // Response is set only together with Success, and is null after a failure.
    struct LoginCloudServiceOperationResult : ServiceOperationResult {
        std::shared_ptr<TLoginResponse> Response;
    };
    struct LogoutCloudServiceOperationResult : ServiceOperationResult {
        std::shared_ptr<TLogoutResponse> Response;
    };

    Step<> Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> opResult) override {
        return AspectBase::Init(system, std::move(opResult));
    }
    // Stopping the aspect does not sign the player out.
    Step<> Uninit() override { co_return; }

    std::shared_ptr<BackendPlayerProfile> GetLoggedInProfile() const override {
        const Ref<BackendService> service = GetService<BackendService>();
        return service ? service->BackendPlayerProfile() : nullptr;
    }

    // Arguments and result are taken by value, since a coroutine outlives the caller's expression
    // and a reference could dangle once it is suspended.
    Step<> Login(TLoginArguments loginArguments, std::shared_ptr<TLoginAspectOperationResult> result) {
        const Ref<BackendService> service = GetService<BackendService>();
        const auto signIn = std::make_shared<LoginServiceOperationResult>();
        // A missing service is written into the same record as a failed sign-in, so the one check
        // below handles both.
        if (service)
            co_await service->Login(signIn);
        else
            Fail(*signIn, ServiceErrorCodes::LOGIN_FAILED, "The online system has no backend service");
        if (!signIn->Success) {
            result->Success = false;
            result->Error = AspectError{.InnerError = signIn->Error};
            co_return;
        }

        // The sign-in's Status is not looked at: a player whom the service reports as already
        // signed in still goes through the server's "Login".
        const auto call = std::make_shared<LoginCloudServiceOperationResult>();
        co_await InternalLogin(std::move(loginArguments), call);
        if (!call->Success) {
            result->Success = false;
            result->Error = AspectError{.InnerError = call->Error};
            co_return;
        }
        // Response cannot be null here, because Call reads through the same pointer before it
        // reports success. The hook runs before the lines below, so whatever it writes to
        // PlayerProfile, Success or Error is overwritten.
        InternalOnLoginSuccess(*result, *call->Response);
        result->PlayerProfile = GetLoggedInProfile();
        result->Success = true;
        result->Error.reset();
    }

    // The server function has to come first, because Call takes the TitleId from the profile of
    // the signed-in player.
    Step<> Logout(TLogoutArguments logoutArguments, std::shared_ptr<TLogoutAspectOperationResult> result) {
        const auto call = std::make_shared<LogoutCloudServiceOperationResult>();
        co_await InternalLogout(std::move(logoutArguments), call);
        // Returning here leaves the backend service signed in, so the whole sign-out can be tried
        // again.
        if (!call->Success) {
            result->Success = false;
            result->Error = AspectError{.InnerError = call->Error};
            co_return;
        }
        const Ref<BackendService> service = GetService<BackendService>();
        const auto signOut = std::make_shared<LogoutServiceOperationResult>();
        if (service)
            co_await service->Logout(signOut);
        else
            Fail(*signOut, ServiceErrorCodes::NOT_LOGGED_IN, "The online system has no backend service");
        if (!signOut->Success) {
            result->Success = false;
            result->Error = AspectError{.InnerError = signOut->Error};
            co_return;
        }
        // The answer dates from before the sign-out; the call record has kept it alive until now.
        InternalOnLogoutSuccess(*result, *call->Response);
        result->Success = true;
        result->Error.reset();
    }

protected:
    // Asked only when the server's answer does not claim success.
    virtual bool IsErrorCode(TServiceCodes inCode) = 0;
    // Describes a code for which IsErrorCode said yes. An empty return still fails the operation,
    // but leaves the AspectError without an InnerError.
    virtual std::optional<ServiceError> GenerateServiceError(TServiceCodes inCode) = 0;
    // Used when the answer's number is no value of TServiceCodes, so there is no code to describe.
    virtual std::optional<ServiceError> GenerateDefaultServiceError() = 0;
    virtual void InternalOnLoginSuccess(TLoginAspectOperationResult& outResult, const TLoginResponse& inResponse) = 0;
    virtual void InternalOnLogoutSuccess(TLogoutAspectOperationResult& outResult,
                                         const TLogoutResponse& inResponse) = 0;

    // Not a coroutine itself: it moves everything into Call, whose frame then owns the arguments
    // until the answer is in.
    Step<> InternalLogin(TLoginArguments loginArguments, std::shared_ptr<LoginCloudServiceOperationResult> result) {
        return Call<TLoginArguments, TLoginResponse>("Login", std::move(loginArguments), std::move(result));
    }
    Step<> InternalLogout(TLogoutArguments logoutArguments, std::shared_ptr<LogoutCloudServiceOperationResult> result) {
        return Call<TLogoutArguments, TLogoutResponse>("Logout", std::move(logoutArguments), std::move(result));
    }

private:
    // Leaves Refused false, which fits both uses: the request was not judged by the backend.
    static void Fail(ServiceOperationResult& result, ServiceErrorCodes code, std::string reason) {
        result.Success = false;
        result.Error = ServiceError{.Code = code, .Reason = std::move(reason)};
    }

    /// Calls the function and decides from its answer, taking the first case that applies.
    template<class TArguments, class TResponse, class TResult>
    Step<> Call(std::string functionName, TArguments arguments, std::shared_ptr<TResult> result) {
        const Ref<BackendService> service = GetService<BackendService>();
        using CallResult = BackendService::CloudApiServiceOperationResult<TResponse>;
        const auto call = std::make_shared<CallResult>();
        // Without a profile the function is still called, with an empty title id, and the
        // service's answer decides.
        const std::shared_ptr<BackendPlayerProfile> profile = GetLoggedInProfile();
        if (service)
            co_await service->template CallCloudFunction<TArguments, TResponse>(
                profile ? profile->TitleId : "", std::move(functionName), std::move(arguments), call);
        else
            Fail(*call, ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR, "No User Logged In!");

        TServiceCodes code{};
        // The call itself failed: its error is passed on unchanged and no answer is read. In the
        // cases below the call succeeded, and must then have filled ServiceResponse.
        if (!call->Success) {
            result->Success = false;
            result->Error = call->Error;
        } else if (!ReflectionUtils::SafeEnumCast(call->ServiceResponse->code, code)) {
            result->Success = false;
            result->Error = GenerateDefaultServiceError();
        } else if (call->ServiceResponse->success || !IsErrorCode(code)) {
            result->Success = true;
            result->Response = call->ServiceResponse;
            result->Error.reset();
        } else {
            result->Success = false;
            result->Error = GenerateServiceError(code);
        }
    }
};

} // namespace Orvo::Velmora

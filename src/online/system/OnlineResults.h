// How online operations report. The caller makes the result record, a failure until the operation writes into it that
// it succeeded. A service fails with a ServiceError, which an aspect wraps in an AspectError.
#pragma once

#include "core/Namespaces.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>

namespace Orvo::Velmora {

class BackendPlayerProfile;

enum class ServiceErrorCodes {
    NONE,
    GENERIC_FAILURE,
    INVALID_PLATFORM,
    NATIVE_AUTH_FAIL,
    PLAYER_DATA_FETCH_FAIL,
    ACCOUNT_LINK_FAILED,
    SIGNATURE_GENERATION_FAILED,
    LOGIN_FAILED,
    DEVICE_ID_MISMATCH,
    LOGOUT_FAILED,
    NOT_LOGGED_IN,
    UPDATE_USER_INFO_FAILED,
    GET_LEADERBOARD_FAILED,
    BACKEND_FUNCTION_EXECUTION_ERROR,
    REMOTE_APP_VERSION_FETCH_FAILED,
    OUTDATED_APP_VERSION,
    STORE_GET_CATALOG_ITEMS_FAILED,
    STORE_PURCHASE_FAILED_GENERIC,
    STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS,
    STORE_PURCHASE_FAILED_ITEM_NOT_FOUND,
    STORE_PURCHASE_VALIDATION_FAILED,
    STORAGE_DOWNLOAD_FAILED,
    STORAGE_UPLOAD_FAILED,
    STORAGE_DOWNLOAD_TITLE_DATA_FAILED,
};

struct ServiceError {
    std::string ToString() const;

    ServiceErrorCodes Code = ServiceErrorCodes::NONE;
    std::string Reason;
    /// The backend judged the request and said no. False when it was not reached, or did not know the caller: then
    /// nothing can be concluded, and a paid purchase, for one, must be kept to be tried again.
    bool Refused = false;
};

/// A failure until the operation says that it succeeded: a result that nothing filled in is no success.
struct ServiceOperationResult {
    std::string ToString() const;

    bool Success = false;
    std::optional<ServiceError> Error;
};

enum class SignInStatus { NOT_SIGNED_IN, NEWLY_SIGNED_IN, ALREADY_SIGNED_IN };

struct LoginServiceOperationResult : ServiceOperationResult {
    SignInStatus Status = SignInStatus::NOT_SIGNED_IN;
};

struct LogoutServiceOperationResult : ServiceOperationResult {};

struct AspectError {
    enum class AspectErrorCode { NONE, INNER_SERVICE_ERROR };

    std::string ToString() const;

    std::string Error;
    std::optional<ServiceError> InnerError;
};

/// Like ServiceOperationResult, a failure until the operation says that it succeeded.
struct AspectOperationResult {
    std::string ToString() const;

    bool Success = false;
    std::optional<AspectError> Error;
};

/// Marks a service's or an aspect's result as a success, and hands it back to be filled further.
template<class Result>
    requires std::derived_from<Result, ServiceOperationResult> || std::derived_from<Result, AspectOperationResult>
Result& Succeed(Result& result) {
    result.Success = true;
    result.Error.reset();
    return result;
}

struct LoginAspectOperationResult : AspectOperationResult {
    std::shared_ptr<BackendPlayerProfile> PlayerProfile;
};

struct LogoutAspectOperationResult : AspectOperationResult {};

} // namespace Orvo::Velmora

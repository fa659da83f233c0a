/*
 * Turns results and errors into readable text, each level embedding the text of the error inside
 * it, from an aspect's result down to a service's error. The names registered here for
 * ServiceErrorCodes are the ones that the text shows.
 */
#include "online/system/OnlineResults.h"

#include "platform/math/Format.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {
namespace {

// Empty for an absent error, so a success ends in its "Error" label with nothing after it.
std::string TextOf(const auto& error) {
    return error ? error->ToString() : std::string();
}

} // namespace

REFLECT_ENUM(ServiceErrorCodes, NONE, GENERIC_FAILURE, INVALID_PLATFORM, NATIVE_AUTH_FAIL, PLAYER_DATA_FETCH_FAIL,
             ACCOUNT_LINK_FAILED, SIGNATURE_GENERATION_FAILED, LOGIN_FAILED, DEVICE_ID_MISMATCH, LOGOUT_FAILED,
             NOT_LOGGED_IN, UPDATE_USER_INFO_FAILED, GET_LEADERBOARD_FAILED, BACKEND_FUNCTION_EXECUTION_ERROR,
             REMOTE_APP_VERSION_FETCH_FAILED, OUTDATED_APP_VERSION, STORE_GET_CATALOG_ITEMS_FAILED,
             STORE_PURCHASE_FAILED_GENERIC, STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS,
             STORE_PURCHASE_FAILED_ITEM_NOT_FOUND, STORE_PURCHASE_VALIDATION_FAILED, STORAGE_DOWNLOAD_FAILED,
             STORAGE_UPLOAD_FAILED, STORAGE_DOWNLOAD_TITLE_DATA_FAILED);

std::string ServiceError::ToString() const {
    return Format("\nCode: {0}, Reason: {1}", EnumName(Code), Reason);
}

std::string ServiceOperationResult::ToString() const {
    return Format("ServiceOp : Success: {0}, Error: {1}", Success, TextOf(Error));
}

// With no text of its own and an inner LOGIN_FAILED for the reason "Offline", this gives " Error:
// ,  InnerError: " and, on a new line, "Code: LOGIN_FAILED, Reason: Offline".
std::string AspectError::ToString() const {
    return Format(" Error: {0},  InnerError: {1}", Error, TextOf(InnerError));
}

std::string AspectOperationResult::ToString() const {
    return Format("Success : {0} , Error : {1}", Success, TextOf(Error));
}

} // namespace Orvo::Velmora

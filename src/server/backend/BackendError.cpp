/*
 * Gives each error code the name and the HTTP status that a refusal carries. BackendServer's
 * Refuse sends both along with the number, so a new code needs a look at both switches.
 */
#include "server/backend/BackendError.h"

namespace Orvo::Server {

// There is no default on purpose of the switch: compilers can then warn when a code of the enum
// has no name here. The views point at literals, so they stay valid.
std::string_view NameOf(BackendCode code) {
    switch (code) {
    case BackendCode::InvalidRequest: return "InvalidRequest";
    case BackendCode::NotAuthenticated: return "NotAuthenticated";
    case BackendCode::NotYourId: return "NotYourId";
    case BackendCode::UnknownCall: return "UnknownCall";
    case BackendCode::AccountNotFound: return "AccountNotFound";
    case BackendCode::WrongTitle: return "WrongTitle";
    case BackendCode::InvalidAuthCode: return "InvalidAuthCode";
    case BackendCode::SignInNotSupported: return "SignInNotSupported";
    case BackendCode::InvalidDisplayName: return "InvalidDisplayName";
    case BackendCode::FunctionNotFound: return "FunctionNotFound";
    case BackendCode::RequestTooLarge: return "RequestTooLarge";
    case BackendCode::Overflow: return "Overflow";
    case BackendCode::InvalidReceipt: return "InvalidReceipt";
    case BackendCode::ReceiptAlreadyUsed: return "ReceiptAlreadyUsed";
    case BackendCode::FileQuotaExceeded: return "FileQuotaExceeded";
    case BackendCode::ItemNotFound: return "ItemNotFound";
    case BackendCode::InsufficientFunds: return "InsufficientFunds";
    case BackendCode::ExpiredAuthToken: return "ExpiredAuthToken";
    case BackendCode::AuthTokenExpired: return "AuthTokenExpired";
    case BackendCode::EntityTokenExpired: return "EntityTokenExpired";
    case BackendCode::UploadPending: return "UploadPending";
    case BackendCode::Internal: return "Internal";
    }
    // Reached only by a number cast to BackendCode that is none of its values.
    return "Unknown";
}

// Several codes share a status, so a client has to tell them apart by the code in the body: an
// expired session and an unknown token both give 401.
int HttpStatusOf(BackendCode code) {
    switch (code) {
    case BackendCode::NotAuthenticated:
    case BackendCode::ExpiredAuthToken:
    case BackendCode::AuthTokenExpired:
    case BackendCode::EntityTokenExpired:
    case BackendCode::InvalidAuthCode: return 401;
    case BackendCode::NotYourId:
    case BackendCode::WrongTitle:
    case BackendCode::SignInNotSupported: return 403;
    case BackendCode::UnknownCall:
    case BackendCode::AccountNotFound:
    case BackendCode::FunctionNotFound:
    case BackendCode::ItemNotFound: return 404;
    case BackendCode::UploadPending:
    case BackendCode::ReceiptAlreadyUsed: return 409;
    case BackendCode::RequestTooLarge:
    case BackendCode::FileQuotaExceeded: return 413;
    case BackendCode::Internal: return 500;
    // Codes not listed above, such as InsufficientFunds and InvalidDisplayName, count as plain bad
    // requests. A new code lands here too, until it gets a case.
    default: return 400;
    }
}

} // namespace Orvo::Server

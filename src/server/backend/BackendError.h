// How the backend refuses a call: a numeric code that the game reacts to, its name, and a text for a person that names
// the field or the thing at fault. Throwing one inside a call rolls the call's transaction back.
//
//   {"Error": {"Code": 1059, "Name": "InsufficientFunds", "Message": "SC: 120 needed, 80 held"}}
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvo::Server {

enum class BackendCode {
    InvalidRequest = 1000,     ///< The body is not what the call takes: the message names the field.
    NotAuthenticated = 1001,   ///< No session token, or one that the server never gave.
    NotYourId = 1002,          ///< The call names an id that is not the caller's own.
    UnknownCall = 1003,        ///< No such route.
    AccountNotFound = 1004,    ///< Sign-in without creating, for an account that does not exist.
    WrongTitle = 1005,         ///< The client is configured for another title.
    InvalidAuthCode = 1006,    ///< A platform server auth code that is unknown, used or expired.
    SignInNotSupported = 1007, ///< A kind of sign-in that nothing here can verify.
    InvalidDisplayName = 1008, ///< Outside 3 to 25 characters.
    FunctionNotFound = 1009,   ///< Run function names a function that is not registered.
    RequestTooLarge = 1010,    ///< The body is larger than a call may take.
    Overflow = 1011,           ///< A balance or a value would leave its range.
    InvalidReceipt = 1012,     ///< A store receipt that its store did not issue, altered, or for another price.
    ReceiptAlreadyUsed = 1013, ///< A store receipt that has paid before.
    FileQuotaExceeded = 1014,  ///< A player's files would pass the number or the bytes that he may keep.
    ItemNotFound = 1047,       ///< The catalog or the inventory has no such item.
    InsufficientFunds = 1059,  ///< A subtraction would leave a currency below 0.
    ExpiredAuthToken = 1153,   ///< Declared for the client: the three expiry codes make it sign in again.
    AuthTokenExpired = 1328,   ///< Declared for the client.
    EntityTokenExpired = 1336, ///< The session token has expired.
    UploadPending = 1350,      ///< A file upload of this entity waits to be finalised or aborted.
    Internal = 1500,           ///< The server failed; the call changed nothing.
};

/// The name that goes with a code on the wire.
std::string_view NameOf(BackendCode code);
/// The HTTP status that goes with a code.
int HttpStatusOf(BackendCode code);

class BackendError : public std::runtime_error {
public:
    BackendError(BackendCode code, const std::string& message) : std::runtime_error(message), m_code(code) {}

    BackendCode Code() const { return m_code; }

private:
    BackendCode m_code;
};

} // namespace Orvo::Server

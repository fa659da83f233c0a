// The bases of the arguments and the answers of server functions. Field names are the JSON keys.
#pragma once

#include <string>

namespace Orvo::Velmora {

struct BaseCallArguments {};
struct LoginArguments : BaseCallArguments {};
struct LogoutArguments : BaseCallArguments {};

struct BaseCallResponse {
    int code = 0; ///< The server's own.
    bool success = false;
    std::string message;
};
struct LoginResponse : BaseCallResponse {};
struct LogoutResponse : BaseCallResponse {};

} // namespace Orvo::Velmora

// The career's server functions: "Login", "Logout", "StartSession", "EndSession" and "AddHC". Each takes the call's
// JSON arguments and answers a JSON object with code, success and message; a refusal changes nothing. They run inside
// the call's transaction, on the caller's store.
//
// Codes: 0 success; 30 a generic failure; 31 arguments that the function cannot take (the message names the field);
// 33 the account is held by another device; 34 a session that is not open (unknown, or replaced by a later one);
// 35 a developer aid that the server's data switches off; 36 funds that do not cover a price. "Login" answers only
// 0, 30 and 33.
#pragma once

#include "server/career/CareerStore.h"
#include "server/career/Economy.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server::Career {

enum class CareerCode {
    None = 0,
    GenericFailure = 30,
    InvalidArguments = 31,
    DeviceIdMismatch = 33,
    SessionNotOpen = 34,
    NotEnabled = 35,
    InsufficientFunds = 36
};

/// The records that user info demands, and the starting grants, for an account that has none. Does nothing for one
/// that has them, so that it may run at every login as well as at the account's creation.
void GrantStartingRecords(CareerStore& store, const Economy& economy);

nlohmann::json Login(CareerStore& store, const Economy& economy, const nlohmann::json& args);
nlohmann::json Logout(CareerStore& store, const Economy& economy, const nlohmann::json& args);
nlohmann::json StartSession(CareerStore& store, const Economy& economy, const nlohmann::json& args);
/// A second call for the same session answers what the first did, and pays nothing.
nlohmann::json EndSession(CareerStore& store, const Economy& economy, const nlohmann::json& args);
nlohmann::json AddHC(CareerStore& store, const Economy& economy, const nlohmann::json& args);

/// An answer of the functions above.
nlohmann::json Answer(CareerCode code, std::string message = {});

} // namespace Orvo::Server::Career

// The server's functions, which the client runs by name for the signed-in player ("Login", "StartSession", ...).
//
// A handler reads its JSON arguments, works on the player's state inside the call's transaction and returns its JSON
// result. Throwing a FunctionError (or any exception) ends the function with an execution error that carries the
// message, and rolls everything it did back; the call itself still succeeds, as the client expects.
//
//   backend.Functions().Register("AddHC", [](FunctionCall& call) -> nlohmann::json { ... });
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Orvo::Server {

class Accounts;
class BackendServer;
class PlayerStore;
class ServerData;
class Transaction;
struct Caller;

struct FunctionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FunctionCall {
    Transaction& Tx;
    const Caller& Player;
    const nlohmann::json& Arguments; ///< Always an object.
    const ServerData& Data;
    PlayerStore& Store;
    BackendServer& Backend; ///< For anything else: the accounts, the clock, other areas.
};

using FunctionHandler = std::function<nlohmann::json(FunctionCall&)>;

class CloudFunctions {
public:
    /// Replaces a handler of the same name.
    void Register(std::string name, FunctionHandler handler);
    /// None when no function has that name.
    const FunctionHandler* Find(std::string_view name) const;

private:
    std::map<std::string, FunctionHandler, std::less<>> m_handlers;
};

} // namespace Orvo::Server

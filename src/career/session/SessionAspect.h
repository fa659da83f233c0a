// The backend's race sessions: a race that counts for the career opens one, and closing it hands out the rewards. Each
// operation is a step that fills in the result that it is given; the call goes to the backend with the logged-in
// player's title id. An answer whose success flag is false fails the result, with the answer's message, so that a
// refused session is never taken for an open one nor a refused end for a paid one.
#pragma once

#include "career/session/SessionRecords.h"
#include "online/system/Aspect.h"

namespace Orvo::VKZ {

template<class T>
struct SessionAspectOperationResult : Velmora::AspectOperationResult {
    std::optional<T> CallResponse; ///< The typed answer; none on a failure.
    bool Refused = false;          ///< The backend answered, and its answer's own success flag was false.
};

using StartSessionAspectOperationResult = SessionAspectOperationResult<SessionStartResponse>;
using EndSessionAspectOperationResult = SessionAspectOperationResult<SessionEndResponse>;

class SessionAspect : public Velmora::AspectBase {
public:
    /// On success the answer names the new session.
    virtual Step<> StartSession(std::string playerId, StartSessionArgs args,
                                std::shared_ptr<StartSessionAspectOperationResult> result);
    /// Closes `args.SessionId`; on success the answer carries the session's rewards.
    virtual Step<> EndSession(std::string playerId, EndSessionArgs args,
                              std::shared_ptr<EndSessionAspectOperationResult> result);
    /// "AddHC", a developer aid that the server refuses unless its data switches it on.
    virtual Step<> AddMoney(std::string playerId, AddCurrencyArgs args,
                            std::shared_ptr<Velmora::AspectOperationResult> result);
};

class SessionAspectFactory final : public Velmora::AspectFactory<SessionAspect> {};

} // namespace Orvo::VKZ

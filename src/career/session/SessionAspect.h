// The backend's race sessions: a race that counts for the career opens one, and closing it hands out the rewards. Each
// operation is a step that fills in the result that it is given; the call goes to the backend with the logged-in
// player's title id.
#pragma once

#include "career/session/SessionRecords.h"
#include "online/system/Aspect.h"

namespace Orvo::VKZ {

template<class T>
struct SessionAspectOperationResult : Velmora::AspectOperationResult {
    std::optional<T> CallResponse; ///< The typed answer; none on a failure.
};

using StartSessionAspectOperationResult = SessionAspectOperationResult<SessionStartResponse>;
using EndSessionAspectOperationResult = SessionAspectOperationResult<SessionEndResponse>;

class SessionAspect : public Velmora::AspectBase {
public:
    /// On success the answer names the new session.
    virtual Step<> StartSession(std::string playerId, StartSessionArgs args,
                                std::shared_ptr<StartSessionAspectOperationResult> result) = 0;
    /// Closes `args.SessionId`; on success the answer carries the session's rewards.
    virtual Step<> EndSession(std::string playerId, EndSessionArgs args,
                              std::shared_ptr<EndSessionAspectOperationResult> result) = 0;
};

} // namespace Orvo::VKZ

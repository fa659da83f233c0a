// The cheats that open and close a backend race session, and the one that runs a session through at once to show the
// rewards flow with what the backend hands out.
#pragma once

#include "career/session/SessionRecords.h"
#include "core/devtools/Cheats.h"

namespace Orvo::Velmora {
class FsmController;
}

namespace Orvo::VKZ {

class SessionAspect;
class VKZOnlineSystem;

class CheatStartSession final : public Cheat {
public:
    Ref<VKZOnlineSystem> m_System;
    std::string DifficultyId = "easy";
    std::string GameModeStep = "Race";
    std::string TrackId = "aldmere";
    std::string SessionId;
};

class CheatEndSession final : public Cheat {
public:
    EndSessionArgs m_EndSessionArgs;
    Ref<VKZOnlineSystem> m_System;
};

class CheatSpawnRewardsPage final : public Cheat {
public:
    /// Opens a session for the player and closes it, gives the current game state its rewards, and runs m_FsmPrefab as
    /// the child of the local human's state machine, in place of the one that an earlier run opened. A failure of
    /// either call is logged and ends it.
    Step<> StartFlow();

    StartSessionArgs m_StartSessionArgs;
    EndSessionArgs m_EndSessionArgs; ///< Its session id is the one just opened.
    Asset<Template> m_FsmPrefab;
    Ref<VKZOnlineSystem> m_System;      ///< The online system, when left unset.
    Ref<SessionAspect> m_SessionAspect; ///< The online system's, when left unset.
    std::string m_SessionId;
    std::string m_PlayerId;
    Ref<FsmController> m_Child;

private:
    SessionAspect& Aspect();
    void ReplaceChild();
};

} // namespace Orvo::VKZ

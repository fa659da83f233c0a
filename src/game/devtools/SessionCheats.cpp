/*
 * Registers the cheats' fields and runs the flow that opens a backend session, closes it at once
 * and shows what it earned. StartFlow awaits both calls through one cached session aspect and
 * hands the answer to the current game state. Only then does it replace the child state machine,
 * so the new flow finds its results in place. A failed call ends the flow before the game state or
 * the child is touched.
 */
#include "game/devtools/SessionCheats.h"

#include "career/quests/VKZQuestDBItem.h"
#include "career/rewards/RewardsPresentationState.h"
#include "career/session/SessionAspect.h"
#include "core/fsm/FsmController.h"
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "online/system/OnlineSystem.h"
#include "platform/scene/Template.h"

namespace Orvo::VKZ {
namespace {

std::string TextOf(const std::optional<AspectError>& error) {
    return error ? error->ToString() : std::string();
}

/// The answer that a successful call carries.
template<class T>
const T& ResponseOf(const SessionAspectOperationResult<T>& result) {
    // StartFlow comes here only after Success, so an empty response means a success without an
    // answer. Throwing names that case instead of dereferencing nothing.
    if (!result.CallResponse)
        throw std::runtime_error("the backend's answer is missing");
    return *result.CallResponse;
}

} // namespace

REFLECT(CheatStartSession, Cheat) {
    FIELD(m_System);
    FIELD(DifficultyId);
    FIELD(GameModeStep);
    FIELD(TrackId);
    FIELD(SessionId);
}

REFLECT(CheatEndSession, Cheat) {
    FIELD(m_EndSessionArgs);
    FIELD(m_System);
}

REFLECT(CheatSpawnRewardsPage, Cheat) {
    FIELD(m_StartSessionArgs);
    FIELD(m_EndSessionArgs);
    FIELD(m_FsmPrefab);
    FIELD(m_System);
    FIELD(m_PlayerId);
}

Step<> CheatSpawnRewardsPage::StartFlow() {
    const auto started = std::make_shared<StartSessionAspectOperationResult>();
    co_await Aspect().StartSession(m_PlayerId, m_StartSessionArgs, started);
    if (!started->Success) {
        Log::Error("Error in OpenSession {0}", TextOf(started->Error));
        co_return;
    }
    m_SessionId = ResponseOf(*started).sessionId;
    Log::Info("Session {} opened", m_SessionId);

    // Replaces whatever id was set on the cheat; the other closing arguments go out as they were
    // set.
    m_EndSessionArgs.SessionId = m_SessionId;
    const auto ended = std::make_shared<EndSessionAspectOperationResult>();
    co_await m_SessionAspect->EndSession(m_PlayerId, m_EndSessionArgs, ended);
    if (!ended->Success) {
        Log::Error("Cannot close Session {0} {1}", m_SessionId, TextOf(ended->Error));
        co_return;
    }
    Log::Info("Session {} successfully closed", m_SessionId);

    GameState& state = *SceneSystem::Instance()->CurrentGameState;
    const std::optional<SessionRewards>& answered = ResponseOf(*ended).Rewards;
    // An answer without rewards gives a null pointer. SetResults still receives it, while the
    // quest table is left alone.
    const auto rewards = answered ? std::make_shared<SessionRewards>(*answered) : nullptr;
    state.RewardsPresentationState = std::make_shared<RewardsPresentationState>();
    state.SetResults(rewards);
    if (rewards && !rewards->questRewards.empty())
        GameDBSystem::Instance()->QuestsTable()->SetRewards(rewards->questRewards);
    ReplaceChild();
}

SessionAspect& CheatSpawnRewardsPage::Aspect() {
    // Both are looked up on first use and then kept. StartFlow uses m_SessionAspect directly for
    // its second call, which relies on this having run for the first.
    if (!m_System)
        m_System = VKZOnlineSystem::Instance();
    if (!m_SessionAspect)
        m_SessionAspect = m_System->GetAspect<SessionAspect>();
    return *m_SessionAspect;
}

// The earlier child is not only told to exit but also removed: a controller holds one child at a time, and an exited
// one would refuse the new spawn.
void CheatSpawnRewardsPage::ReplaceChild() {
    FsmController& controller =
        *SceneSystem::Instance()->GetLocalHumanPlayerController()->GetComponentInChildren<FsmController>();
    if (const Ref<FsmController> previous = m_Child) {
        previous->Exit("");
        const Ref<FsmController> parent = previous->GetParentController();
        // The parent may hold another child by now; without this comparison KillChild would end
        // that one instead.
        if (parent && parent->GetChildController() == previous)
            parent->KillChild();
    }
    m_Child = controller.SpawnChild(m_FsmPrefab);
}

} // namespace Orvo::VKZ

#include "core/events/GameEvent.h"

#include "core/logging/LogManager.h"

namespace Orvo::Velmora {

REFLECT(GameEvent, DataAsset) {
    METHOD(Raise);
}

void GameEvent::Raise() {
    if (m_dispatching) {
        LogManager::Log(LogSeverity::ERROR, LogManager::GAME_MODE_CONTROLLER_LOGCTX, "Event already dispatched!");
        return;
    }

    // A handler may destroy whatever holds the last reference to this event.
    const std::shared_ptr<Object> pinned = weak_from_this().lock();
    m_dispatching = true;
    try {
        m_dispatched.Raise(Raised{*this});
    } catch (const std::exception& exception) {
        Log::Error("GameEvent exception: {0}", exception.what());
    }
    m_dispatching = false;
}

} // namespace Orvo::Velmora

// The framework's own kinds of game event. A payload stays on the shared asset until the next raiser overwrites it.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/ObjectId.h"

namespace Orvo::Velmora {

/// A player's request to the game mode's state machine.
class RequestEvent : public GameEvent {
public:
    std::string PlayerId;
};

class RequestStartSessionEvent : public RequestEvent {};
class RequestEndSessionEvent : public RequestEvent {};

/// Names a database record, a view or anything else that has an id.
class ObjectIdEvent : public GameEvent {
public:
    ObjectId id;
};

class GameStateChangedEvent : public GameEvent {
public:
    using GameEvent::Raise;
    /// Does nothing during a dispatch.
    void Raise(std::string inState);

    std::string State;
    std::string PrevState;
};

/// Raised by views. A gated one reaches a state machine only after the view manager has approved it.
class UIEvent : public GameEvent {
public:
    void OnLoaded() override { Reset(); }

    bool IsApproved() const { return m_approved; }
    void Approve() { m_approved = true; }
    void Reset() { m_approved = Approved; }

    bool Approved = true; ///< False makes the event gated.

private:
    bool m_approved = true;
};

class SoundEvent : public GameEvent {};

} // namespace Orvo::Velmora

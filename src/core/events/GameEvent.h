// A game event is a shared asset on which some components register handlers and which others raise, so that neither
// need know the other. A subclass carries a payload: the raiser writes it, then raises.
//
//     FinishLine->Register(this, &LapLimit::OnFinishLine);
//     GameEvent::Register(MaybeUnset, this, &LapLimit::OnFinishLine);     // also takes a list of events
//
// A handler takes nothing, the GameEvent&, or the event as its own class (ObjectIdEvent&). It stays registered until
// it is unregistered, its receiver is destroyed, or the soft reboot clears the event.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"
#include "platform/scene/Signal.h"

namespace Orvo::Velmora {

class GameEvent : public DataAsset {
public:
    /// The raised event on its way to a handler. Asking for a class that it is not of throws.
    struct Raised {
        template<std::derived_from<GameEvent> T>
        operator T&() const {
            return dynamic_cast<T&>(Event);
        }

        GameEvent& Event;
    };
    using OnGameEvent = Handler<void(Raised)>;

    /// Calls the handlers in order. One that throws is logged and ends the dispatch; a raise from within is refused.
    virtual void Raise();
    bool IsDispatching() const { return m_dispatching; }

    // A change made during a dispatch takes effect from the next raise.
    void Register(OnGameEvent handler) { m_dispatched.Add(std::move(handler)); }
    void Register(auto* receiver, auto callable) { Register(OnGameEvent(receiver, std::move(callable))); }
    /// Removes the latest registration of the method, if there is one.
    void Unregister(const OnGameEvent& handler) { m_dispatched.Remove(handler); }
    void Unregister(auto* receiver, auto method) { Unregister(OnGameEvent(receiver, method)); }
    /// Removes every handler of the receiver, lambdas included.
    void UnregisterAll(const Object* receiver) { m_dispatched.RemoveAll(receiver); }
    void Clear() { m_dispatched.Clear(); }
    int HandlerCount() const { return m_dispatched.Count(); }

    // These pass over an event that is not set.
    static void Register(const Asset<GameEvent>& event, auto* receiver, auto callable) {
        if (event)
            event->Register(receiver, std::move(callable));
    }
    static void Unregister(const Asset<GameEvent>& event, auto* receiver, auto method) {
        if (event)
            event->Unregister(receiver, method);
    }
    template<class T>
    static void Register(const std::vector<Asset<T>>& events, auto* receiver, auto callable) {
        for (const Asset<T>& event : events)
            Register(event, receiver, callable);
    }
    template<class T>
    static void Unregister(const std::vector<Asset<T>>& events, auto* receiver, auto method) {
        for (const Asset<T>& event : events)
            Unregister(event, receiver, method);
    }
    static void RaiseIfSet(const Asset<GameEvent>& event) {
        if (event)
            event->Raise();
    }

private:
    Signal<Raised> m_dispatched;
    bool m_dispatching = false;
};

} // namespace Orvo::Velmora

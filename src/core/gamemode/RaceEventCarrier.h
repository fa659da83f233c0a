// The race event that a game state hands on at a travel: the menu's state sets one up, the race's runs it and hands it
// back with its results. Each side takes it from whatever state carries one, so that neither knows the other's class.
#pragma once

#include <memory>

namespace Orvo::Velmora {

class IRaceEvent;

class RaceEventCarrier {
public:
    virtual ~RaceEventCarrier() = default;

    std::shared_ptr<IRaceEvent> RaceEvent;

protected:
    /// Nothing changes when the other state carries no race event.
    template<class State>
    void TakeRaceEventOf(const State& other) {
        if (const auto* carrier = dynamic_cast<const RaceEventCarrier*>(&other))
            RaceEvent = carrier->RaceEvent;
    }
};

} // namespace Orvo::Velmora

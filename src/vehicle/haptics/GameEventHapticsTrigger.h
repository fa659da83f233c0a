// Vibrates for chosen game events: each pairing names an event and the request that it sends.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora::Haptics {

class GameEventHapticsTrigger final : public Component {
public:
    struct EventPairing {
        Asset<GameEvent> gameEvent; ///< Required.
        float intensity = 0.0f;
        float frequency = 0.0f;
        float duration = 0.0f; ///< Seconds.
    };

    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<EventPairing> pairings;

private:
    /// The first pairing of the event serves.
    void OnEvent(GameEvent& gameEvent);
};

} // namespace Orvo::Velmora::Haptics

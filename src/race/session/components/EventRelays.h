// Components that raise one event on another.
#pragma once

#include "core/events/GameEvent.h"
#include "race/session/components/BaseRaceGameComponent.h"

namespace Orvo::Velmora {

class CheckpointReachedEvent;
class CheckpointTouchedEvent;
class RaceDataProvider;

class EventEchoGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override;
    void Uninit() override;

    Asset<GameEvent> inEvent;
    Asset<GameEvent> outEvent;

private:
    void Echo() { GameEvent::RaiseIfSet(outEvent); }
};

/// Passes on the checkpoint events of humans alone. The payload stays on the generic event.
class HumanCheckpointsEventGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override;
    void Uninit() override;

    Asset<CheckpointTouchedEvent> GenericTouchedEvent;
    Asset<CheckpointTouchedEvent> HumanTouchedEvent;
    Asset<CheckpointReachedEvent> GenericReachedEvent;
    Asset<CheckpointReachedEvent> HumanReachedEvent;

private:
    void OnTouched(CheckpointTouchedEvent& touch);
    void OnReached(CheckpointReachedEvent& crossing);

    Ref<RaceDataProvider> CurrentRaceDataProvider;
};

} // namespace Orvo::Velmora

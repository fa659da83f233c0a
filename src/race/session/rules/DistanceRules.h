// The rules that end a race when a human has ridden far enough. AI riders never end one.
#pragma once

#include "platform/reflect/Asset.h"
#include "race/session/rules/BaseRaceRule.h"

namespace Orvo::Velmora {

class CheckpointReachedEvent;
class FinishLineReachedEvent;
class RaceDataProvider;

class LapsRaceRule final : public BaseRaceRule {
public:
    void Init() override;
    void Uninit() override;
    void SetupNumLaps(int numLaps) { NumLaps = numLaps; }

    Asset<Velmora::FinishLineReachedEvent> FinishLineReachedEvent;
    int NumLaps = 0; ///< Met by exactly this count, so 0 means no limit.

private:
    void OnFinishLineReached(Velmora::FinishLineReachedEvent& crossing);

    Ref<Velmora::RaceDataProvider> RaceDataProvider;
};

class CheckpointsCrossedRaceRule final : public BaseRaceRule {
public:
    void Init() override;
    void Uninit() override;

    Asset<CheckpointReachedEvent> reachedEvent;
    int Count = 0;

private:
    void OnCheckpointReached(CheckpointReachedEvent& crossing);

    Ref<RaceDataProvider> dataProvider;
};

} // namespace Orvo::Velmora

// The human's penalties as they stand: at most one continuous and one timed. PenaltyGameComponent writes them.
#pragma once

#include "race/providers/BaseRaceDataProvider.h"
#include "race/session/penalties/PenaltyTrigger.h"

namespace Orvo::Velmora {

class PenaltyDataProvider final : public BaseRaceDataProvider {
public:
    void Init(RaceGameState&) override {}
    void Uninit() override {}

    bool IsAnyPenaltyActive() const { return ContinuousPenalty || CountdownPenalty; }

    Asset<PenaltyConfig> ContinuousPenalty;
    Ref<PenaltyTrigger> ContinuousTrigger; ///< The one that started it.
    Asset<PenaltyConfig> CountdownPenalty;
    double CountdownPenaltyTime = 0.0; ///< The race time at which it ends, in seconds.
    int TotalPenaltyCount = 0;
};

} // namespace Orvo::Velmora

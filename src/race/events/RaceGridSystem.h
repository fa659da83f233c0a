// Keeps the starting orders from one race to the next, and turns them into competitors with their AI personalities.
// The set-up actions fill the grids; after each race of a weekend, that step's grid operations reorder them.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/BaseSystem.h"
#include "db/AIRecords.h"
#include "db/GridOperations.h"
#include "race/events/RaceEvent.h"

namespace Orvo::VKZ {

class RaceGridSystem final : public BaseSystem<RaceGridSystem> {
public:
    /// That of the menu's or the race's game state; none in any other scene.
    static std::shared_ptr<IRaceEvent> GetCurrentIRaceEvent();

    void OnDestroy() override;

    /// Replaces the race's competitors from NextStepGrid, which is first restored from MainGrid if it lacks the player.
    void SetRaceEventGrid(RaceEvent& raceEvent);
    bool IsPlayerDriverInNextStep() const;

    /// To be raised once, after the results are stored.
    Asset<GameEvent> RaceEventResultsReadyEvent;

    DriverGrid MainGrid;
    DriverGrid NextStepGrid;
    std::vector<Asset<VKZDBRaceGridOperationTable>> StepOperations; ///< The first belongs to the race being run.
    Asset<DBDriver> PlayerDriver;
    std::shared_ptr<DBAiConstraints> AiConstraints;

protected:
    void OnAwake() override;

private:
    Asset<DBAI> MakePersonality(const RaceEvent& raceEvent, const Asset<DBDriver>& driver) const;
    void OnResultsReady();
};

} // namespace Orvo::VKZ

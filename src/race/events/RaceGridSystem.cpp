/*
 * Turns driver grids into race competitors and updates the grids from each race's results.
 * SetRaceEventGrid reads NextStepGrid and gives each driver an id and an AI personality. When the
 * results event is raised, OnResultsReady rebuilds the finishing order as a grid and applies the
 * operations at the front of StepOperations. That queue has to advance by one entry for each race,
 * or later races would get the wrong operations.
 */
#include "race/events/RaceGridSystem.h"

#include "core/gamemode/MainCast.h"
#include "core/travel/SceneSystem.h"
#include "db/RiderRecords.h"
#include "db/VKZAIRecords.h"
#include "race/session/cast/RaceAI.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::VKZ {

REFLECT(RaceGridSystem, BaseSystem<RaceGridSystem>) {
    FIELD(RaceEventResultsReadyEvent);
}

std::shared_ptr<IRaceEvent> RaceGridSystem::GetCurrentIRaceEvent() {
    const Ref<GameState> state = SceneSystem::Instance()->CurrentGameState;
    if (const Ref<MainGameState> menu = state.As<MainGameState>())
        return menu->RaceEvent;
    if (const Ref<RaceGameState> race = state.As<RaceGameState>())
        return race->RaceEvent;
    return nullptr;
}

void RaceGridSystem::OnAwake() {
    GameEvent::Register(RaceEventResultsReadyEvent, this, &RaceGridSystem::OnResultsReady);
}

// Mirrors OnAwake, so that the event keeps no handler to a destroyed system.
void RaceGridSystem::OnDestroy() {
    GameEvent::Unregister(RaceEventResultsReadyEvent, this, &RaceGridSystem::OnResultsReady);
    BaseSystem::OnDestroy();
}

bool RaceGridSystem::IsPlayerDriverInNextStep() const {
    return std::ranges::find(NextStepGrid, PlayerDriver) != NextStepGrid.end();
}

void RaceGridSystem::SetRaceEventGrid(RaceEvent& raceEvent) {
    // The whole grid is replaced, not just the player added. An empty NextStepGrid also lacks the
    // player and takes this path.
    if (!IsPlayerDriverInNextStep())
        NextStepGrid = MainGrid;

    RaceEventCompetitors competitors;
    // Humans and AI riders are numbered separately. A grid of AI, player, AI gets the numbers 0, 0
    // and 1, and the isAI flag passed along tells the two zeros apart.
    int humans = 0;
    int others = 0;
    for (const Asset<DBDriver>& driver : NextStepGrid) {
        const bool isAI = driver != PlayerDriver;
        const auto data = std::make_shared<BikeCompetitorData>();
        data->Driver = driver;
        data->AiData = MakePersonality(raceEvent, driver);
        const ObjectId id = PlayerState::MakePlayerGUID(isAI ? others++ : humans++, isAI);
        competitors.push_back(std::make_shared<BikeRaceEventCompetitor>(id, data, isAI));
    }
    raceEvent.SetCompetitors(std::move(competitors));
}

// AiConstraints must be set before any grid is turned into competitors. The player gets a
// personality as well.
Asset<DBAI> RaceGridSystem::MakePersonality(const RaceEvent& raceEvent, const Asset<DBDriver>& driver) const {
    const DBAiConstraints& bounds = Require(AiConstraints);
    const auto configure = [&](float skill, Vec2 aggressivity, Vec2 error) {
        return RaceAI::Instance()->GetAICompetitorConfiguration(skill, aggressivity, error, raceEvent.Track->Id,
                                                                raceEvent.Weather->Id, driver->Vehicle->Id);
    };

    const auto record = MakeAsset<VKZDBAIConfData>();
    if (driver == PlayerDriver) {
        // The AI rides the player's bike at its best, whatever the difficulty.
        record->AiConfigurationData = configure(bounds.MinSkill, {1.0f, 1.0f}, {0.0f, 0.0f});
        // Comes after configure because it adjusts the configuration that configure returned.
        record->AiConfigurationData->SetSkillMediumValue(1.0f, 1.0f);
    } else {
        // BaseSkill places the driver between the bounds: with 0.4 and 0.8, a BaseSkill of 0.5
        // gives 0.6. Every driver but the player's must be a VKZDBDriver.
        record->AiConfigurationData =
            configure(Math::Lerp(bounds.MinSkill, bounds.MaxSkill, driver.As<VKZDBDriver>()->BaseSkill),
                      {bounds.MinAggressivity, bounds.MaxAggressivity}, {bounds.MinError, bounds.MaxError});
        record->AiConfigurationData->mLaunchLift = bounds.LaunchLift;
    }
    return record;
}

// The grid takes the order of the stored results, so they must be in finishing order by now.
void RaceGridSystem::OnResultsReady() {
    const std::shared_ptr<RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(GetCurrentIRaceEvent());
    DriverGrid resultGrid;
    for (const auto& result : Require(race).GetResults())
        resultGrid.push_back(Require(Require(race->GetCompetitor(result->Id)).Data).Driver);
    // With no step queued, both grids stay as they are.
    if (StepOperations.empty())
        return;

    // A step may have no table. Its entry is still removed below, which keeps the queue aligned
    // with the races.
    if (const Asset<VKZDBRaceGridOperationTable> operations = StepOperations.front())
        for (const Asset<VKZDBRaceGridOperation>& operation : operations->Items)
            operation->Apply(MainGrid, NextStepGrid, resultGrid);
    StepOperations.erase(StepOperations.begin());
}

} // namespace Orvo::VKZ

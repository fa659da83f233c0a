/*
 * Carries out the steps that build an event's results. In the base provider the generator and the
 * sorter work in turn on the same Results list, and a step whose helper or list is absent does
 * nothing. The composite passes each step on to its providers in the order they were added.
 */
#include "race/events/RaceEventResultsProviders.h"

#include "core/gamemode/GameMode.h"
#include "core/travel/SceneSystem.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora {

// Reads the live game mode and game state without null checks, so it has to run while the race's
// scene is still current.
void BestLapTimeRaceEventResultsGenerator::Generate(RaceEventResults& results) {
    const GameMode& mode = *SceneSystem::Instance()->CurrentGameMode;
    const TimeDataProvider& times = *RaceGameState::Current()->GetRaceDataProvider<TimeDataProvider>();
    for (const std::shared_ptr<RaceEventResult>& result : results) {
        const Ref<RacePlayerController> player = mode.GetPlayerController(result->Id).As<RacePlayerController>();
        if (const std::optional<TimeSpan> bestLap = times.GetBestLap(player->Vehicle)) {
            // A reference cast throws std::bad_cast if a competitor with a best lap has a result
            // of another class.
            auto& timed = dynamic_cast<TimeRaceEventResult&>(*result);
            timed.SetValue(*bestLap);
            timed.NDC = false;
        }
    }
}

// The index is checked against a signed size, so the -1 that GetResultIndex gives for an unknown
// id ends as null in GetResult. With 4 results, 0 to 3 are valid.
std::shared_ptr<RaceEventResult> IRaceEventResultsProvider::GetResultAt(int index) const {
    const RaceEventResults* results = GetResults();
    return results && index >= 0 && index < std::ssize(*results) ? (*results)[index] : nullptr;
}

void BaseRaceEventResultsProvider::Init(std::shared_ptr<IRaceEvent> event) {
    RaceEvent = std::move(event);
    // The generator is given the member because the parameter is empty after the move.
    if (Generator)
        Generator->Init(RaceEvent);
}

void BaseRaceEventResultsProvider::Generate() {
    if (Generator && Results)
        Generator->Generate(*Results);
}

void BaseRaceEventResultsProvider::Sort() {
    if (Sorter && Results)
        Sorter->Sort(*Results);
}

void CompositeRaceEventResultsProvider::Init(std::shared_ptr<IRaceEvent> event) {
    RaceEvent = std::move(event);
    for (const auto& provider : ResultsProviders)
        provider->Init(RaceEvent);
}

void CompositeRaceEventResultsProvider::Uninit() {
    std::ranges::for_each(ResultsProviders, &IRaceEventResultsProvider::Uninit);
}

void CompositeRaceEventResultsProvider::Generate() {
    std::ranges::for_each(ResultsProviders, &IRaceEventResultsProvider::Generate);
}

void CompositeRaceEventResultsProvider::Sort() {
    std::ranges::for_each(ResultsProviders, &IRaceEventResultsProvider::Sort);
}

// Takes ownership. Init reaches only the providers present when it runs, so add them before it;
// the first one added answers the queries.
void CompositeRaceEventResultsProvider::AddResultsProvider(std::unique_ptr<IRaceEventResultsProvider> provider) {
    ResultsProviders.push_back(std::move(provider));
}

} // namespace Orvo::Velmora

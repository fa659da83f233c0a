#include "race/events/RaceEventResultsProviders.h"

namespace Orvo::Velmora {

void BestLapTimeRaceEventResultsGenerator::Generate(RaceEventResults&) {
    // TODO(events) best laps from the time data provider
}

std::shared_ptr<RaceEventResult> IRaceEventResultsProvider::GetResultAt(int index) const {
    const RaceEventResults* results = GetResults();
    return results && index >= 0 && index < std::ssize(*results) ? (*results)[index] : nullptr;
}

void BaseRaceEventResultsProvider::Init(std::shared_ptr<IRaceEvent> event) {
    RaceEvent = std::move(event);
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

void CompositeRaceEventResultsProvider::AddResultsProvider(std::unique_ptr<IRaceEventResultsProvider> provider) {
    ResultsProviders.push_back(std::move(provider));
}

} // namespace Orvo::Velmora

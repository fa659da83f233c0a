// The framework's general way to build an event's results: a provider allocates them, a generator fills them and a
// sorter orders them. The calls come in the order Init, Generate, Sort, queries, Uninit.
// The game's own races do without it: their game mode builds the results.
#pragma once

#include "race/events/RaceEvent.h"
#include "race/events/RaceEventResultSorters.h"

namespace Orvo::Velmora {

class IRaceEventResultsGenerator {
public:
    virtual ~IRaceEventResultsGenerator() = default;

    virtual void Generate(RaceEventResults& results) = 0;
};

class RaceEventResultsGenerator : public IRaceEventResultsGenerator {
public:
    virtual void Init(std::shared_ptr<IRaceEvent> event) { RaceEvent = std::move(event); }

    std::shared_ptr<IRaceEvent> RaceEvent;
};

/// Fills TimeRaceEventResults from the running race. A competitor without a completed lap stays invalid.
class BestLapTimeRaceEventResultsGenerator final : public RaceEventResultsGenerator {
public:
    void Generate(RaceEventResults& results) override;
};

class IRaceEventResultsProvider {
public:
    virtual ~IRaceEventResultsProvider() = default;

    virtual void Init(std::shared_ptr<IRaceEvent> event) = 0;
    virtual void Uninit() = 0;
    virtual void Generate() = 0;
    virtual void Sort() = 0;

    // These give null, or -1, for what is not there.
    virtual const RaceEventResults* GetResults() const = 0;
    virtual std::shared_ptr<RaceEventResult> GetResult(ObjectId id) const { return GetResultAt(GetResultIndex(id)); }
    virtual std::shared_ptr<RaceEventResult> GetResultAt(int index) const;
    virtual int GetResultIndex(ObjectId id) const { return GetResults() ? IndexOfResult(*GetResults(), id) : -1; }
};

class BaseRaceEventResultsProvider : public IRaceEventResultsProvider {
public:
    void Init(std::shared_ptr<IRaceEvent> event) override;
    void Uninit() override { Results.reset(); }
    void Generate() override;
    void Sort() override;
    const RaceEventResults* GetResults() const override { return Results ? &*Results : nullptr; }

    std::shared_ptr<IRaceEvent> RaceEvent;
    std::optional<RaceEventResults> Results;
    std::unique_ptr<RaceEventResultSorter> Sorter;        ///< Optional.
    std::unique_ptr<RaceEventResultsGenerator> Generator; ///< Optional.
};

/// Starts from one default result for each competitor.
template<std::derived_from<RaceEventResult> TResult>
class RaceEventResultsProvider : public BaseRaceEventResultsProvider {
public:
    void Init(std::shared_ptr<IRaceEvent> event) override {
        BaseRaceEventResultsProvider::Init(std::move(event));
        AllocateResults();
    }

protected:
    virtual void AllocateResults() {
        Results.emplace();
        for (const ObjectId id : GetResultsIds())
            Results->emplace_back(std::make_shared<TResult>())->Id = id;
    }

    virtual std::vector<ObjectId> GetResultsIds() const {
        std::vector<ObjectId> ids;
        for (const auto& competitor : Require(RaceEvent).GetCompetitors())
            ids.push_back(competitor->Id);
        return ids;
    }
};

/// Drives all its providers, and answers from the first.
class CompositeRaceEventResultsProvider : public IRaceEventResultsProvider {
public:
    void Init(std::shared_ptr<IRaceEvent> event) override;
    void Uninit() override;
    void Generate() override;
    void Sort() override;
    const RaceEventResults* GetResults() const override { return ResultsProviders.empty() ? nullptr : GetResults(0); }
    const RaceEventResults* GetResults(int provider) const { return ResultsProviders.at(provider)->GetResults(); }

    void AddResultsProvider(std::unique_ptr<IRaceEventResultsProvider> provider);

    std::shared_ptr<IRaceEvent> RaceEvent;
    std::vector<std::unique_ptr<IRaceEventResultsProvider>> ResultsProviders;
};

class IRaceEventDataProvider {
public:
    virtual ~IRaceEventDataProvider() = default;

    virtual void Init(std::shared_ptr<IRaceEvent> event) = 0;
    virtual void Uninit() = 0;
    virtual void Update() = 0;
    virtual void Generate() = 0;
};

class BaseRaceEventDataProvider : public IRaceEventDataProvider {
public:
    void Init(std::shared_ptr<IRaceEvent> event) override { RaceEvent = std::move(event); }
    void Uninit() override { RaceEvent = nullptr; }

    std::shared_ptr<IRaceEvent> RaceEvent;
};

} // namespace Orvo::Velmora

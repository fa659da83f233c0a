// What the player is about to race, or is racing: one race, or a series (CompositeRaceEvent.h).
// The menu builds it, and the game states hand the one object on from scene to scene. Graph actions move it through its
// life: it is proceeded once on the way to the track and once more when the results are in.
#pragma once

#include "race/events/RaceEventCompetitor.h"
#include "race/events/RaceEventResult.h"

namespace Orvo::Velmora {

class DBGameModeConf;
class DBTimeOfDay;
class DBTrack;
class DBWeather;

enum class RaceEventState { NotStarted, InProgress, Completed };

class IRaceEvent {
public:
    virtual ~IRaceEvent() = default;

    virtual ObjectId GetId() const = 0;
    virtual void SetId(ObjectId id) = 0;

    /// Takes the next step of the event's life.
    virtual void Proceed() = 0;
    virtual void Restart() = 0;
    /// Back to before the start, with the same competitors.
    virtual void Reset() = 0;

    /// In grid order.
    virtual const RaceEventCompetitors& GetCompetitors() const = 0;
    /// These two give none for a competitor who is not in the event.
    virtual std::shared_ptr<RaceEventCompetitor> GetCompetitor(ObjectId id) const = 0;
    virtual std::shared_ptr<RaceEventCompetitor> GetLocalHumanPlayerCompetitor(int index = 0) const = 0;
    /// Best first.
    virtual const RaceEventResults& GetResults() const = 0;
    virtual void SetResults(RaceEventResults results) = 0;
    virtual RaceEventState GetState() const = 0;

    virtual void AddCompetitor(std::shared_ptr<RaceEventCompetitor> competitor) = 0;
    virtual void AddCompetitors(RaceEventCompetitors competitors) = 0;
    virtual void SetCompetitors(RaceEventCompetitors competitors) = 0;
    virtual void ClearCompetitors() = 0;
};

class BaseRaceEvent : public IRaceEvent {
public:
    ObjectId GetId() const override { return Id; }
    void SetId(ObjectId id) override { Id = id; }

    void Proceed() override;
    /// Does nothing while the event is in progress.
    void Restart() override;
    void Reset() override;
    void Start();
    void Complete();

    const RaceEventCompetitors& GetCompetitors() const override { return Competitors; }
    std::shared_ptr<RaceEventCompetitor> GetCompetitor(ObjectId id) const override;
    std::shared_ptr<RaceEventCompetitor> GetLocalHumanPlayerCompetitor(int index = 0) const override;
    const RaceEventResults& GetResults() const override { return Results; }
    void SetResults(RaceEventResults results) override { Results = std::move(results); }
    std::shared_ptr<RaceEventResult> GetResultForCompetitor(ObjectId id) const;
    RaceEventState GetState() const override { return State; }

    void AddCompetitor(std::shared_ptr<RaceEventCompetitor> competitor) override;
    void AddCompetitors(RaceEventCompetitors competitors) override;
    void SetCompetitors(RaceEventCompetitors competitors) override { Competitors = std::move(competitors); }
    void ClearCompetitors() override { Competitors.clear(); }

    ObjectId Id; ///< That of the configuration it was built from. The children of a series have none.
    RaceEventState State = RaceEventState::NotStarted;
    RaceEventCompetitors Competitors;
    RaceEventResults Results;

protected:
    virtual void ProceedToStart() { Start(); }
    virtual void ProceedToComplete() { Complete(); }
    virtual void OnStart() {}
    virtual void OnComplete() {}
    virtual void OnReset() {}
};

class RaceEvent : public BaseRaceEvent {
public:
    Asset<DBTrack> Track;
    Asset<DBWeather> Weather;
    Asset<DBTimeOfDay> TimeOfDay;
    Asset<DBGameModeConf> GameModeConf;
};

namespace RaceEventUtils {

/// The single race that is being run inside the event; none when there is none.
std::shared_ptr<RaceEvent> GetSingleRaceEvent(std::shared_ptr<IRaceEvent> event);

} // namespace RaceEventUtils

/// For a caller that cannot go on without the record: throws MissingReference for none.
template<class T>
T& Require(const std::shared_ptr<T>& record) {
    if (!record)
        ThrowMissingReference(typeid(T*));
    return *record;
}

} // namespace Orvo::Velmora

// Builds the race event from the menu's choices, with competitors from the race grid system.
#pragma once

#include "race/events/DynamicRaceConfiguration.h"
#include "race/events/RaceEvent.h"

namespace Orvo::Velmora {

class DBRaceGameModeConf;

/// T is the concrete configurator, so that calls can be chained.
template<class T>
class RaceEventConfigurator {
public:
    virtual ~RaceEventConfigurator() = default;

    virtual std::shared_ptr<IRaceEvent> Build() = 0;
    virtual T& Clear() { return SetRaceEvent(nullptr); }
    T& SetRaceEvent(std::shared_ptr<BaseRaceEvent> event) {
        RaceEvent = std::move(event);
        return static_cast<T&>(*this);
    }

    std::shared_ptr<BaseRaceEvent> RaceEvent;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZDBTrack;

struct RaceEventSettings {
    ObjectId DynamicRaceconfId; ///< Becomes the event's id.
    Asset<DBRaceGameModeConf> Configuration;
    Asset<VKZDBTrack> Track;
    Asset<DBWeather> Weather;
    Asset<DBTimeOfDay> TimeOfDay;
    std::vector<RaceConditions> StepConditions; ///< Of a series' races in turn; those past the end take the two above.
};

class VKZRaceEventConfigurator final : public RaceEventConfigurator<VKZRaceEventConfigurator> {
public:
    /// A series for a composite configuration, and otherwise a single race.
    std::shared_ptr<IRaceEvent> Build() override;

    RaceEventSettings RaceSettings;

private:
    void UpdateBuildFunctor();
    std::shared_ptr<IRaceEvent> BuildRaceEvent() const;
    std::shared_ptr<IRaceEvent> BuildCompositeRaceEvent() const;

    std::shared_ptr<IRaceEvent> (VKZRaceEventConfigurator::*BuildFunction)() const = nullptr;
};

} // namespace Orvo::VKZ

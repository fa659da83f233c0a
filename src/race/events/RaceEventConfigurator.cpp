/*
 * Turns the chosen settings into a race event that has yet to start. Build picks the single or the
 * series builder from the class of the configuration. Both make their races through MakeRace,
 * which fills in mode, track and conditions before it hands the race to the grid system.
 */
#include "race/events/RaceEventConfigurator.h"

#include "db/GameModeConfs.h"
#include "db/VKZTrackRecords.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/RaceGridSystem.h"

namespace Orvo::VKZ {
namespace {

std::shared_ptr<RaceEvent> MakeRace(const RaceEventSettings& settings, Asset<DBRaceGameModeConf> configuration,
                                    size_t index = 0) {
    const auto race = std::make_shared<RaceEvent>();
    race->GameModeConf = std::move(configuration);
    race->Track = settings.Track;
    // With two step conditions and three races, races 0 and 1 take their own and race 2 takes the
    // general ones. A step's weather and time of day are taken as a pair, even if one of them is
    // unset.
    const bool ownConditions = index < settings.StepConditions.size();
    race->Weather = ownConditions ? settings.StepConditions[index].Weather : settings.Weather;
    race->TimeOfDay = ownConditions ? settings.StepConditions[index].TimeOfDay : settings.TimeOfDay;
    RaceGridSystem::Instance()->SetRaceEventGrid(*race);
    return race;
}

} // namespace

std::shared_ptr<IRaceEvent> VKZRaceEventConfigurator::Build() {
    // Chosen anew at each call, since RaceSettings is open to change between calls.
    // BuildCompositeRaceEvent uses its cast unchecked and relies on this choice.
    UpdateBuildFunctor();
    const std::shared_ptr<IRaceEvent> event = (this->*BuildFunction)();
    event->SetId(RaceSettings.DynamicRaceconfId);
    return event;
}

void VKZRaceEventConfigurator::UpdateBuildFunctor() {
    BuildFunction = RaceSettings.Configuration.As<DBCompositeRaceGameModeConf>()
                        ? &VKZRaceEventConfigurator::BuildCompositeRaceEvent
                        : &VKZRaceEventConfigurator::BuildRaceEvent;
}

std::shared_ptr<IRaceEvent> VKZRaceEventConfigurator::BuildRaceEvent() const {
    return MakeRace(RaceSettings, RaceSettings.Configuration);
}

std::shared_ptr<IRaceEvent> VKZRaceEventConfigurator::BuildCompositeRaceEvent() const {
    const auto series = std::make_shared<CompositeRaceEvent>();
    const auto composite = RaceSettings.Configuration.As<DBCompositeRaceGameModeConf>();
    // Fills Events directly, since AddEvent ignores whatever comes before the start. An empty list
    // gives a series without children.
    for (size_t index = 0; index < composite->Confs.size(); ++index)
        series->Events.push_back(MakeRace(RaceSettings, composite->Confs[index], index));
    return series;
}

} // namespace Orvo::VKZ

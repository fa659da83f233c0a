// The menu's choices for the next race. None of them survives a travel; the race event built from them does.
#pragma once

#include "core/gamemode/MainCast.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"
#include "race/events/DynamicRaceConfiguration.h"
#include "race/events/RaceEventConfigurator.h"

namespace Orvo::VKZ {

class VKZMainGameState final : public MainGameState {
public:
    /// None outside the menu.
    static Ref<VKZMainGameState> Current();

    const Asset<VKZDynamicRaceConfiguration>& GetDynamicRaceConfiguration() const { return RaceConfParameters; }
    void SetDynamicRaceConfiguration(Asset<VKZDynamicRaceConfiguration> config) {
        RaceConfParameters = std::move(config);
    }
    void Clean();

    VKZRaceEventConfigurator Configurator;
    Asset<VKZDynamicRaceConfiguration> RaceConfParameters;
    Asset<VKZDBDriver> CurrentDriver;
    Asset<DBDriverTable> CurrentRoster;
    Asset<VKZDBTrack> CurrentTrack;
    Asset<VKZDBChampionshipWeekendsTable> CurrentChampionshipWeekends;
};

} // namespace Orvo::VKZ

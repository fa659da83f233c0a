// A championship is a table of weekends, and a weekend is a list of steps: its qualifying sessions and its races.
#pragma once

#include "db/GameModeConfs.h"
#include "db/GridOperations.h"
#include "db/VKZTrackRecords.h"

namespace Orvo::VKZ {

class VKZDBChampionshipWeekendStep : public DBItem {
public:
    bool IsSkippable = false;
    Asset<DBRaceGameModeConf> GameModeConf;
    Asset<VKZDBRaceGridOperationTable> RaceGridOperations; ///< Applied in order to the step's result.
    ObjectId LongNameId;                                   ///< A text id.
    Asset<DBWeather> Weather;                              ///< None for "Sunny".
    Asset<DBTimeOfDay> TimeOfDay;                          ///< None for "Default".
    std::vector<int> DriverPoints;                         ///< From the winner down; later places score nothing.
};

class VKZDBChampionshipWeekend : public DBItem {
public:
    /// None for an unknown id.
    Asset<VKZDBChampionshipWeekendStep> GetStepById(ObjectId id) const;
    /// -1 for an unknown id.
    int GetStepIndexById(ObjectId id) const;

    Asset<VKZDBTrack> Track;
    std::string SponsorObjectName;
    int QualificationStagesQuantity = 4;                        ///< How many of the first steps are qualifying.
    std::vector<Asset<VKZDBChampionshipWeekendStep>> StepsList; ///< At least one.
    ObjectId LongNameId;                                        ///< A text id.
    bool Locked = false;
};

class VKZDBChampionshipWeekendStepsTable : public DBTable<VKZDBChampionshipWeekendStep> {};

class VKZDBChampionshipWeekendsTable : public DBTable<VKZDBChampionshipWeekend> {
public:
    struct WeekendStep {
        Asset<VKZDBChampionshipWeekend> Weekend;
        Asset<VKZDBChampionshipWeekendStep> Step;
    };

    /// What is played next; both none after the last step. An unknown weekend counts as the first, and an unknown
    /// step as coming before its weekend's first.
    WeekendStep GetStepAfter(ObjectId weekendId, ObjectId stepId) const;
};

} // namespace Orvo::VKZ

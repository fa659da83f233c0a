// The statistics that the backend sums up over all of a player's races.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/OrderedMap.h"
#include "platform/reflect/ClassInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo::VKZ {

enum class StatType { ONE_SHOT, INT, STRING };

struct AggregatedStat {
    virtual ~AggregatedStat() = default;

    virtual StatType Type() const { return StatType::ONE_SHOT; }
    virtual std::string GetValueAsString() const { return {}; }

    std::string StatId;
};

struct AggregatedIntStat : AggregatedStat {
    StatType Type() const override { return StatType::INT; }
    std::string GetValueAsString() const override { return std::to_string(CumulatedValue); }

    int CumulatedValue = 0;
};

/// How often each of several texts has occurred.
struct AggregatedStringStat : AggregatedStat {
    StatType Type() const override { return StatType::STRING; }
    /// 0 for a key that has not occurred.
    int GetValueByKey(const std::string& key) const;
    /// The most frequent key, the earlier of two equal ones; empty when there is none.
    std::string GetHighestRanking() const;

    OrderedMap<std::string, int> Collection;
};

/// Read from the backend's record "Stats", whose elements name no class: one with a "Collection" is a count by key,
/// any other an integer.
struct AggregatedStatsContainer {
    /// The first with that id, or none.
    std::shared_ptr<AggregatedStat> GetStat(std::string_view id) const;

    bool Resettable = false;
    int64_t UtcLastReset = 0;
    std::vector<std::shared_ptr<AggregatedStat>> Stats;
};

void ReadValue(AggregatedStatsContainer& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const AggregatedStatsContainer& value);

namespace DriverStats {
inline constexpr std::string_view POLE_WON_ID = "Pole3Won";
inline constexpr std::string_view RACE_COMPLETED_ID = "RaceCompleted";
inline constexpr std::string_view GAME_MODE_STEP_STAT_ID = "GameModeStep";
inline constexpr std::string_view POSITION_STAT_ID = "Position";
inline constexpr std::string_view STOPPIE_STAT_ID = "Stoppie";
inline constexpr std::string_view WHEELIE_STAT_ID = "Wheelie";
inline constexpr std::string_view DRIVER_STAT_ID = "SelectedDriver";
inline constexpr std::string_view TRACK_STAT_ID = "SelectedTrack";
inline constexpr std::string_view DISTANCE_STAT_ID = "DistanceTraveled";
inline constexpr std::string_view DISTANCE_OFFROAD_STAT_ID = "DistanceTraveledOffRoad";
inline constexpr std::string_view DISTANCE_ONROAD_STAT_ID = "DistanceTraveledOnTrack";
inline constexpr std::string_view RUN_USING_UPGRADE_STAT_ID = "RunUsingUpgradedBike";
inline constexpr std::string_view RUN_FULLY_REPAIRED_STAT_ID = "RunUsingFullyRepairedBike";
} // namespace DriverStats

} // namespace Orvo::VKZ

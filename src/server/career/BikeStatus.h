// The player's bike status as the server keeps it: the five components' integrity and tuning kit, in the read-only
// record "BikeStatus". Every call that changes the bike reads it with Read, changes the components, and writes it
// with Write, which works out each StatValue with the bike-stat definition exactly as the garage's preview does, so
// that the client never computes a stat of its own.
//
//     BikeStatus bike = BikeStatus::Read(store.ReadOnlyData("BikeStatus"), economy.BikeStats, now);
//     for (ComponentStatus* part : bike.Tagged(tags)) part->Repair(0.25);
//     store.SetReadOnlyData("BikeStatus", bike.Write(economy.BikeStats));
//
// Integrity runs from 0 (worn out) to 1 (intact); a tuning kit's value replaces the untuned value until its expiry,
// in Unix seconds. An expired kit is dropped when the record is read.
#pragma once

#include "server/career/Economy.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvo::Server::Career {

struct ComponentStatus {
    bool IsTuned() const { return !TuningKitId.empty(); }
    /// Adds to the integrity, up to 1.
    void Repair(double integrity);
    /// Replaces any kit that is active.
    void Tune(std::string kitId, double value, std::int64_t expiresAt);

    double Integrity = 1.0;
    std::string TuningKitId; ///< Empty for none.
    double TuningKitValue = 0.0;
    std::int64_t TuningKitExpirationDate = 0;
};

class BikeStatus {
public:
    /// Intact and untuned.
    static BikeStatus New(const BikeStatDefinition& definition);
    /// A missing or unreadable record is read as a new bike, so that a player is never left without one. Kits that
    /// expired before `now` are dropped.
    static BikeStatus Read(const std::optional<std::string>& record, const BikeStatDefinition& definition,
                           std::int64_t now);
    std::string Write(const BikeStatDefinition& definition) const;
    nlohmann::json ToJson(const BikeStatDefinition& definition) const;

    /// The components that catalog tags name: "engine", "brakes", "exhaust", "suspension", "tires", and "all" for
    /// the five. Each at most once, in the record's order.
    std::vector<ComponentStatus*> Tagged(std::span<const std::string> tags);

    bool IsFullyRepaired() const;
    bool IsTuned() const;

    /// In the order of ComponentKeys.
    std::array<ComponentStatus, ComponentKeys.size()> Components;

private:
    void ReadComponents(const nlohmann::json& root, const BikeStatDefinition& definition, std::int64_t now);
};

} // namespace Orvo::Server::Career

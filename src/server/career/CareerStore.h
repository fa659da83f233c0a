// What the career's server functions need of the backend's state, for the one player who called, inside the call's
// transaction: currencies, statistics, read-only user data (which the client reads with its user info), internal data
// (which only the server reads), inventory grants, and the race sessions. The backend's player store implements it;
// nothing written here is kept unless the whole call succeeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvo::Server::Career {

/// A race between "StartSession" and "EndSession", and after it the answer that "EndSession" gave.
struct SessionRow {
    enum class State { Open, Ended, Replaced };

    std::string Id;
    std::string TrackId;
    std::string BikeId;
    std::string DriverId;
    std::string DifficultyId;
    std::string GameModeStep;
    std::int64_t StartedAt = 0; ///< Unix seconds.
    State Status = State::Open;
    std::string Answer; ///< The JSON of "EndSession", once ended.
};

class CareerStore {
public:
    virtual ~CareerStore() = default;

    /// The caller's backend id: what tells one player's daily draw from another's.
    virtual std::string PlayerKey() = 0;
    virtual std::int64_t Now() = 0; ///< Unix seconds.

    virtual std::int64_t Currency(const std::string& code) = 0;
    /// Refuses, with the backend's error, to take a balance below 0 or past its range.
    virtual void AddCurrency(const std::string& code, std::int64_t amount) = 0;
    virtual std::optional<std::int64_t> Statistic(const std::string& name) = 0;
    virtual void SetStatistic(const std::string& name, std::int64_t value) = 0;
    virtual std::optional<std::string> ReadOnlyData(const std::string& key) = 0;
    virtual void SetReadOnlyData(const std::string& key, const std::string& json) = 0;
    virtual std::optional<std::string> InternalData(const std::string& key) = 0;
    virtual void SetInternalData(const std::string& key, const std::optional<std::string>& json) = 0;
    /// One unit of a catalog item into the inventory.
    virtual void GrantItem(const std::string& catalogId) = 0;

    /// None for an id that is not one of the caller's sessions.
    virtual std::optional<SessionRow> FindSession(const std::string& id) = 0;
    /// Marks any session of the caller that is still open as replaced, then adds this one with a new random id,
    /// which it returns.
    virtual std::string OpenSession(SessionRow session) = 0;
    virtual void EndSession(const std::string& id, const std::string& answer) = 0;
};

/// Internal data keys, which the client never sees.
namespace InternalKeys {
inline constexpr const char* Device = "Device"; ///< The device that holds the account; none after a logout.
inline constexpr const char* LastLoginDevice = "LastLoginDevice"; ///< The device of the last "Login".
inline constexpr const char* DailyQuests = "DailyQuests";         ///< The day's draw and its counts.
} // namespace InternalKeys

} // namespace Orvo::Server::Career

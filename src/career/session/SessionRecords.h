// The arguments and answers of the backend's race-session functions, "StartSession" and "EndSession". Field names are
// the JSON keys.
#pragma once

#include "career/rewards/SessionRewards.h"
#include "online/system/CallRecords.h"

#include <vector>

namespace Orvo::VKZ {

/// Each field is the name of an id.
struct StartSessionArgs : Velmora::BaseCallArguments {
    std::string TrackId;
    std::string BikeId;
    std::string DriverId;
    std::string DifficultyId;
    std::string GameModeStep; ///< The game prototype of the race's mode.
};

struct SessionStartResponse : Velmora::BaseCallResponse {
    std::string sessionId;
};

struct SessionResult {
    int Position = 0;
    std::vector<int> LapTimes; ///< Milliseconds, fastest first.
};

struct RaceStatistics {
    int CollisionCount = 0;
    int FallCount = 0;
    float KmOffroad = 0.0f;
    float KmOnroad = 0.0f;
    float KmTotal = 0.0f;
    int WheeliesCount = 0;
    int StoppiesCount = 0;
};

struct EndSessionArgs : Velmora::BaseCallArguments {
    std::string SessionId;
    SessionResult Results;
    VKZ::RaceStatistics RaceStatistics;
};

/// Of "AddHC", a developer aid; the answer is a plain BaseCallResponse.
struct AddCurrencyArgs : Velmora::BaseCallArguments {
    int Amount = 0;
    std::string CurrencyType; ///< "HC" or "SC".
};

struct SessionEndResponse : Velmora::BaseCallResponse {
    std::optional<SessionRewards> Rewards; ///< None when the answer carries none.
    VKZ::BikeStatusChange BikeStatusChange;
};

} // namespace Orvo::VKZ

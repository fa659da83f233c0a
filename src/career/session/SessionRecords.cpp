/*
 * Registers the session records' fields for reflection, with the base type of each call's
 * arguments and answer; SessionResult and RaceStatistics have no base and travel inside
 * EndSessionArgs.
 */
#include "career/session/SessionRecords.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT(StartSessionArgs, Velmora::BaseCallArguments) {
    FIELD(TrackId);
    FIELD(BikeId);
    FIELD(DriverId);
    FIELD(DifficultyId);
    FIELD(GameModeStep);
}

REFLECT(SessionResult) {
    FIELD(Position);
    FIELD(LapTimes);
}

REFLECT(RaceStatistics) {
    FIELD(CollisionCount);
    FIELD(FallCount);
    FIELD(KmOffroad);
    FIELD(KmOnroad);
    FIELD(KmTotal);
    FIELD(WheeliesCount);
    FIELD(StoppiesCount);
}

REFLECT(EndSessionArgs, Velmora::BaseCallArguments) {
    FIELD(SessionId);
    FIELD(Results);
    FIELD(RaceStatistics);
}

REFLECT(SessionStartResponse, Velmora::BaseCallResponse) {
    // Starts in lower case, unlike SessionId in EndSessionArgs; as the names are the keys, each
    // must keep its own spelling.
    FIELD(sessionId);
}

REFLECT(SessionEndResponse, Velmora::BaseCallResponse) {
    FIELD(Rewards);
    FIELD(BikeStatusChange);
}

REFLECT(AddCurrencyArgs, Velmora::BaseCallArguments) {
    FIELD(Amount);
    FIELD(CurrencyType);
}

} // namespace Orvo::VKZ

// What the AI system offers to the set-up of a race: a personality for each competitor, and simulated race times.
#pragma once

#include "db/AICompetitorConfigData.h"

namespace Orvo::Velmora {

struct AIOpponentsConfigurator {
    /// A copy of the template with a steady skill. The ranges are those of the middle values; the ids make no
    /// difference.
    Asset<AICompetitorConfigData> GetAICompetitorConfiguration(float desiredSkill, Vec2 aggressivityRange,
                                                               Vec2 errorRange, ObjectId trackId, ObjectId weatherId,
                                                               ObjectId vehicleId) const;

    Asset<AICompetitorConfigData> AiCompetitorDataTemplate;
};

struct AIOpponentsTimesGenerator {
    static constexpr float DidNotFinish = -1.0f;

    /// In the unit of the lap times, or DidNotFinish. The laps may end in a fraction.
    float GenerateRaceTime(float bestLapTime, float worstLapTime, float skill, float error, float laps) const;
    /// No lap times are kept by these keys, so this is always 0.
    float GenerateRaceTime(ObjectId trackId, ObjectId vehicleId, ObjectId weatherId, int difficulty, int numLaps) const;

    float mErrorToGapTime = 1.0f; ///< The most time that a lap loses for each unit of error.
    float mDNFProbabilityByErrorMul = 0.05f;
    float mDNFProbabilityByInverseSkill = 0.02f;
    Asset<AICompetitorConfigData> AiCompetitorDataTemplate; ///< Only stored.
};

} // namespace Orvo::Velmora

/*
 * Builds a competitor's configuration from a template, and simulates a race time lap by lap from
 * lap time bounds, skill and error. The two structs share no state. The simulation draws from the
 * common random source, so equal arguments give different times.
 */
#include "ai/system/AIOpponents.h"

#include "platform/math/Random.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(AIOpponentsConfigurator) {
    FIELD(AiCompetitorDataTemplate);
}

REFLECT(AIOpponentsTimesGenerator) {
    FIELD(mErrorToGapTime);
    FIELD(mDNFProbabilityByErrorMul);
    FIELD(mDNFProbabilityByInverseSkill);
    FIELD(AiCompetitorDataTemplate);
}

Asset<AICompetitorConfigData> AIOpponentsConfigurator::GetAICompetitorConfiguration(float desiredSkill,
                                                                                    Vec2 aggressivityRange,
                                                                                    Vec2 errorRange, ObjectId, ObjectId,
                                                                                    ObjectId) const {
    // Works on a clone, so that one competitor's values do not end up in the template used for the
    // next.
    Asset<AICompetitorConfigData> configuration = Clone(AiCompetitorDataTemplate);
    configuration->SetSkillRange(0.0f, 0.0f);
    configuration->SetSkillMediumValue(desiredSkill, desiredSkill);
    configuration->SetErrorMidValue(errorRange.x, errorRange.y);
    configuration->SetAggressivityMidValue(aggressivityRange.x, aggressivityRange.y);
    return configuration;
}

float AIOpponentsTimesGenerator::GenerateRaceTime(float bestLapTime, float worstLapTime, float skill, float error,
                                                  float laps) const {
    // The chance for one full lap: with the default multipliers, an error of 1 and a skill of 0.5
    // give 0.05 + 0.01 = 0.06.
    const float retirementChance = mDNFProbabilityByErrorMul * error + (1.0f - skill) * mDNFProbabilityByInverseSkill;
    float total = 0.0f;
    while (laps > 0.0f) {
        // 2.5 laps run as portions of 1, 1 and 0.5. The last one counts half its lap time and half
        // the chance to retire, but its whole gap.
        const float portion = std::min(laps, 1.0f);
        // Skill 0.75 between 60 and 80 gives 65, give or take 1. bestLapTime must not exceed
        // worstLapTime.
        const float lap = Math::Clamp(Math::Lerp(worstLapTime, bestLapTime, skill) + Random::Range(-1.0f, 1.0f),
                                      bestLapTime, worstLapTime);
        float gap = 0.0f;
        // Without error there is neither a gap nor a retirement, however low the skill.
        if (error > 0.0f) {
            gap = Random::Range(0.0f, error) * mErrorToGapTime;
            if (Random::Value() < portion * retirementChance)
                return DidNotFinish;
        }
        laps -= portion;
        total = total + portion * lap + gap;
    }
    return total;
}

float AIOpponentsTimesGenerator::GenerateRaceTime(ObjectId, ObjectId, ObjectId, int, int) const {
    return 0.0f;
}

} // namespace Orvo::Velmora

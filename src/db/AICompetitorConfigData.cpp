/*
 * Registers the AI personalities, the per-vehicle lists of them and both tables with the
 * reflection, and holds the draw behind the header's getters. The ranges are stored as they are
 * and no drawn value is kept, so a caller that needs a steady value must hold on to its own.
 */
#include "db/AICompetitorConfigData.h"

#include "platform/math/Random.h"

namespace Orvo::Velmora {

REFLECT(AICompetitorConfigData, DBItem) {
    FIELD(mDifficulty);
    FIELD(mSkillMiddleValue);
    FIELD(mSkillDeltaValue);
    FIELD(mSkillMinValue);
    FIELD(mSkillMaxValue);
    FIELD(mSkillRevolutionTime);
    FIELD(mErrorMiddleValue);
    FIELD(mErrorDeltaValue);
    FIELD(mErrorMinValue);
    FIELD(mErrorMaxValue);
    FIELD(mErrorRevolutionTime);
    FIELD(mAggressivityMiddleValue);
    FIELD(mAggressivityDelta);
    FIELD(mAggressivityMinValue);
    FIELD(mAggressivityMaxValue);
    FIELD(mAggressivityRevolutionTime);
    FIELD(mLaunchLift);
    FIELD(HumanAICurvatureToSpeed);
    FIELD(HumanAISplineSamplesMinDistance);
    FIELD(HumanAISplineSamplesMaxDistance);
    FIELD(HumanAISplineFollowerMinDistance);
    FIELD(HumanAISplineFollowerMidDistance);
    FIELD(HumanAISplineFollowerMaxDistance);
    FIELD(HumanAIBrakeStep);
    FIELD(HumanAIThrottleStep);
    FIELD(HumanSteerPow);
}

REFLECT(AIVehicleConfigData, DBItem) {
    FIELD(mVehicleId);
    FIELD(mPsycheConfigs);
}

REFLECT(AICompetitorConfigDataTable, DBTable<AICompetitorConfigData>) {}
REFLECT(AIVehicleConfigDataTable, DBTable<AIVehicleConfigData>) {}

// x is the lower end and y the upper. Equal ends give a fixed value without asking Random.
float AICompetitorConfigData::Draw(Vec2 range) {
    return range.x == range.y ? range.x : Random::Range(range.x, range.y);
}

} // namespace Orvo::Velmora

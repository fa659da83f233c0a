// An AI rider's personality: the ranges from which its psyche draws a fluctuating skill, error and aggressivity (all
// 0..1, with periods in seconds), and the values with which the AI rides or assists the human's bike.
#pragma once

#include "db/DBTable.h"

namespace Orvo::Velmora {

class AICompetitorConfigData : public DBItem {
public:
    int Difficulty() const { return mDifficulty; }

    // Every call draws anew from its range.
    float MinSkill() const { return Draw(mSkillMinValue); }
    float MaxSkill() const { return Draw(mSkillMaxValue); }
    float MiddleSkill() const { return Draw(mSkillMiddleValue); }
    float DeltaSkill() const { return Draw(mSkillDeltaValue); }
    float SkillRevolutionTime() const { return Draw(mSkillRevolutionTime); }
    float MinError() const { return Draw(mErrorMinValue); }
    float MaxError() const { return Draw(mErrorMaxValue); }
    float MiddleError() const { return Draw(mErrorMiddleValue); }
    float DeltaError() const { return Draw(mErrorDeltaValue); }
    float ErrorRevolutionTime() const { return Draw(mErrorRevolutionTime); }
    float MinAggressivity() const { return Draw(mAggressivityMinValue); }
    float MaxAggressivity() const { return Draw(mAggressivityMaxValue); }
    float MiddleAggressivity() const { return Draw(mAggressivityMiddleValue); }
    float DeltaAggressivity() const { return Draw(mAggressivityDelta); }
    float AggressivityRevolutionTime() const { return Draw(mAggressivityRevolutionTime); }

    /// Sets the swing of the skill, not its bounds.
    void SetSkillRange(float minValue, float maxValue) { mSkillDeltaValue = {minValue, maxValue}; }
    void SetSkillMediumValue(float minValue, float maxValue) { mSkillMiddleValue = {minValue, maxValue}; }
    void SetErrorMidValue(float minValue, float maxValue) { mErrorMiddleValue = {minValue, maxValue}; }
    void SetAggressivityMidValue(float minValue, float maxValue) { mAggressivityMiddleValue = {minValue, maxValue}; }
    void SetAggressivityMinValue(float minValue, float maxValue) { mAggressivityMinValue = {minValue, maxValue}; }
    void SetAggressivityMaxValue(float minValue, float maxValue) { mAggressivityMaxValue = {minValue, maxValue}; }
    void SetAggressivityRevolutionTime(float minValue, float maxValue) {
        mAggressivityRevolutionTime = {minValue, maxValue};
    }

    int mDifficulty = 1;

    Vec2 mSkillMiddleValue{}; ///< What the skill fluctuates around.
    Vec2 mSkillDeltaValue{};  ///< Its largest swing.
    Vec2 mSkillMinValue{};
    Vec2 mSkillMaxValue{};
    Vec2 mSkillRevolutionTime{};

    Vec2 mErrorMiddleValue{};
    Vec2 mErrorDeltaValue{};
    Vec2 mErrorMinValue{};
    Vec2 mErrorMaxValue{};
    Vec2 mErrorRevolutionTime{};

    Vec2 mAggressivityMiddleValue{};
    Vec2 mAggressivityDelta{};
    Vec2 mAggressivityMinValue{};
    Vec2 mAggressivityMaxValue{};
    Vec2 mAggressivityRevolutionTime{};

    float mLaunchLift = 1.0f; ///< Towards the best values, through the launch; see DBAiConstraints.

    // These replace the mind's and the spline sensor's own values on the human's bike.
    float HumanAICurvatureToSpeed = 0.0f;
    float HumanAISplineSamplesMinDistance = 0.0f;
    float HumanAISplineSamplesMaxDistance = 0.0f;
    float HumanAISplineFollowerMinDistance = 0.0f;
    float HumanAISplineFollowerMidDistance = 0.0f;
    float HumanAISplineFollowerMaxDistance = 0.0f;
    float HumanAIBrakeStep = 0.0f;
    float HumanAIThrottleStep = 0.0f;
    float HumanSteerPow = 0.0f;

private:
    static float Draw(Vec2 range);
};

/// The personalities that suit one vehicle.
class AIVehicleConfigData : public DBItem {
public:
    ObjectId VehicleId() const { return mVehicleId; }
    const std::vector<Asset<AICompetitorConfigData>>& PsycheConfigs() const { return mPsycheConfigs; }

    ObjectId mVehicleId;
    std::vector<Asset<AICompetitorConfigData>> mPsycheConfigs;
};

class AICompetitorConfigDataTable : public DBTable<AICompetitorConfigData> {};
class AIVehicleConfigDataTable : public DBTable<AIVehicleConfigData> {};

} // namespace Orvo::Velmora

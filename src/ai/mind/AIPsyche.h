// A rider's personality as it drifts during a race: skill, aggressivity and error, each on a slow wave of its own.
// The mind advances it on every strategic step; sensors and behaviours read it.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class AICompetitorConfigData;

/// A sine wave about a middle value, cut off at two bounds.
class FluctuatingVar {
public:
    void Init(float min, float max, float middle, float delta, float revoTime);
    /// Keeps the wave as it is, and shifts it by the start offset.
    void Init() { Advance(mStartOffset); }
    void RandomizeTime();
    void Update(float deltaTime);
    /// The wave, that many periods from now. Without a period it is flat.
    float CalculateValue(float normalizedOffsetOnCurrentTime) const;

    /// As of the last update.
    float Value() const { return mCurrentValue; }
    float MinValue() const { return mMinValue; }
    float MaxValue() const { return mMaxValue; }
    float MiddleValue() const { return mMiddleValue; }
    float MaxDeltaValue() const { return mMaxDelta; }
    void SetMiddleValue(float v) { mMiddleValue = v; }
    void SetMaxDeltaValue(float delta) { mMaxDelta = delta; }
    void FlatOnMiddle() { mMaxDelta = 0.0f; }

    float mMiddleValue = 0.0f;
    float mMaxDelta = 0.0f; ///< The amplitude.
    float mMaxValue = 0.0f;
    float mMinValue = 0.0f;
    float mRevolutionTime = 1.0f; ///< The period, in seconds.
    float mStartOffset = 0.0f;    ///< Seconds.
    float mCurrentValue = 0.0f;
    float mCurrentTime = 0.0f;

private:
    void Advance(float seconds);
};

/// Another's wave, read at a different phase.
class FaseOffsetVar {
public:
    void SetRootVar(const FluctuatingVar& var) { mRootVar = &var; }
    /// Does nothing until there is a root.
    void Update();
    float Value() const { return mCurrentValue; }

    float mFaseValue = 0.0f; ///< In periods.
    float mCurrentValue = 0.0f;

private:
    const FluctuatingVar* mRootVar = nullptr;
};

/// A value that sinks back to its base, by a share of the difference on each update.
struct RebalancingVar {
    void Init() { mCurrentValue = mBaseValue; }
    void Update(float deltaTime);
    float Value() const { return mCurrentValue; }

    float mBaseValue = 0.0f;
    float mMaxValue = 1.0f; ///< The bounds are only stored.
    float mMinValue = -1.0f;
    float mRebalanceFactor = 0.1f;
    float mRebalanceByDeltaPow = 0.0f;
    float mCurrentValue = 0.0f;
};

class AIPsyche final : public Component {
public:
    /// Draws the waves from the configuration, or for none keeps them, and starts each at a random phase. The values
    /// follow at the next update.
    void Configure(Asset<AICompetitorConfigData> competitorConfig);
    void SetCurrentConfigValues() { Configure(_currentConfiguration); }
    void MyUpdate(float deltaTime);

    void FlatValuesOnMiddleValues();
    /// The best rider there can be: all skill and aggressivity, and no error.
    void SetBehaviourConfigOptimalValues() { HoldAt(1.0f); }
    /// Through the launch: the values held, lifted by the configuration's launch lift from the middle of each wave
    /// towards the optimal values, which a lift of 1, the default, reaches. At 0 the waves go on as they were.
    void SetLaunchValues();
    /// No skill, aggressivity or error: where tuning starts from.
    void SetPshycheConfigOptimalValues() { HoldAt(0.0f); }
    void IncreasePsycheSkillBy(float increaseDelta) { mSkill.mMiddleValue += increaseDelta; }

    float SkillVal() const { return mSkill.Value(); }
    float SkillDeltaFromMaxValue() const { return 1.0f - SkillVal(); }
    float AggressivityVal() const { return mAggressivity.Value(); }
    float AggressivityDeltaFromMaxValue() const { return 1.0f - AggressivityVal(); }
    float Error() const { return mErrorRoot.Value(); } ///< Of the line.
    float Error2() const { return mError2.Value(); }   ///< In judging corners.
    float Error3() const { return mError3.Value(); }   ///< In looking ahead.
    float Error4() const { return mError4.Value(); }
    float Stress() const { return mStress.Value(); }

    float ConfigSkillMiddleVal() const { return mSkill.MiddleValue(); }
    void SetConfigSkillMiddleVal(float value) { mSkill.SetMiddleValue(value); }
    float ConfigSkillErrorDeltaVal() const { return mErrorRoot.MaxDeltaValue(); }
    void SetConfigSkillErrorDeltaVal(float value) { mErrorRoot.SetMaxDeltaValue(value); }

    FluctuatingVar mSkill;
    FluctuatingVar mAggressivity;
    FluctuatingVar mErrorRoot;
    RebalancingVar mStress;
    FaseOffsetVar mError2;
    FaseOffsetVar mError3;
    FaseOffsetVar mError4;

private:
    void HoldAt(float skillAndAggressivity);

    Asset<AICompetitorConfigData> _currentConfiguration;
};

} // namespace Orvo::Velmora

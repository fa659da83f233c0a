/*
 * Moves three sine waves, for skill, aggressivity and a root error, with three further errors that
 * read the root's wave at phases of their own, and a stress value that falls back to its base.
 * Configure shapes the waves, starts them at random phases and links the errors to their root,
 * without which those errors stay put. MyUpdate then advances the waves and stores the values that
 * the getters return, so changed middles and amplitudes show only after the next update.
 */
#include "ai/mind/AIPsyche.h"

#include "db/AICompetitorConfigData.h"
#include "platform/math/Random.h"

namespace Orvo::Velmora {
namespace {

/// A braced list is evaluated from left to right, unlike the arguments of a call, and each read draws a number.
struct Wave {
    float Min, Max, Middle, Delta, Period;
};

void Shape(FluctuatingVar& var, const Wave& wave) {
    var.Init(wave.Min, wave.Max, wave.Middle, wave.Delta, wave.Period);
}

} // namespace

REFLECT(FluctuatingVar) {
    FIELD(mMiddleValue);
    FIELD(mMaxDelta);
    FIELD(mMaxValue);
    FIELD(mMinValue);
    FIELD(mRevolutionTime);
    FIELD(mStartOffset);
    FIELD(mCurrentValue);
    FIELD(mCurrentTime);
}

REFLECT(FaseOffsetVar) {
    FIELD(mFaseValue);
    FIELD(mCurrentValue);
}

REFLECT(RebalancingVar) {
    FIELD(mBaseValue);
    FIELD(mMaxValue);
    FIELD(mMinValue);
    FIELD(mRebalanceFactor);
    FIELD(mRebalanceByDeltaPow);
    FIELD(mCurrentValue);
}

REFLECT(AIPsyche, Component) {
    FIELD(mSkill);
    FIELD(mAggressivity);
    FIELD(mErrorRoot);
    FIELD(mStress);
    FIELD(mError2);
    FIELD(mError3);
    FIELD(mError4);
}

void FluctuatingVar::Init(float min, float max, float middle, float delta, float revoTime) {
    mMiddleValue = middle;
    mMaxDelta = delta;
    // Bounds given in reverse are put in order, since the clamp in CalculateValue needs them so.
    mMinValue = std::min(min, max);
    mMaxValue = std::max(min, max);
    mRevolutionTime = revoTime;
    Init();
}

void FluctuatingVar::RandomizeTime() {
    mCurrentTime = 0.0f;
    // Advance takes off one period at most, which from zero is enough for a draw of up to two:
    // with a period of 10, a draw of 17 leaves 7.
    Advance(Random::Range(0.0f, 2.0f * mRevolutionTime));
}

void FluctuatingVar::Update(float deltaTime) {
    Advance(deltaTime);
    mCurrentValue = CalculateValue(0.0f);
}

void FluctuatingVar::Advance(float seconds) {
    mCurrentTime += seconds;
    if (mCurrentTime > mRevolutionTime)
        mCurrentTime -= mRevolutionTime;
}

float FluctuatingVar::CalculateValue(float normalizedOffsetOnCurrentTime) const {
    // Without a period the division is skipped. With middle 0.6, delta 0.5 and bounds 0 and 1, a
    // quarter period gives 1.1, cut to 1.
    const float swing = mRevolutionTime > 0.0f
                            ? std::sin(Math::TwoPi * (mCurrentTime / mRevolutionTime + normalizedOffsetOnCurrentTime))
                            : 0.0f;
    return Math::Clamp(mMiddleValue + swing * mMaxDelta, mMinValue, mMaxValue);
}

void FaseOffsetVar::Update() {
    if (mRootVar)
        mCurrentValue = mRootVar->CalculateValue(mFaseValue);
}

void RebalancingVar::Update(float /*deltaTime*/) {
    const float excess = mCurrentValue - mBaseValue;
    // At the default factor of 0.1 and power of 0, an excess of 0.5 gives a step of 0.05, however
    // long the update.
    const float step = excess * mRebalanceFactor * std::pow(excess, mRebalanceByDeltaPow);
    mCurrentValue = step > excess ? mBaseValue : mCurrentValue - step * Math::Sign(excess);
}

void AIPsyche::Configure(Asset<AICompetitorConfigData> competitorConfig) {
    _currentConfiguration = std::move(competitorConfig);
    if (const AICompetitorConfigData* c = _currentConfiguration.Get()) {
        Shape(mSkill, {c->MinSkill(), c->MaxSkill(), c->MiddleSkill(), c->DeltaSkill(), c->SkillRevolutionTime()});
        Shape(mAggressivity, {c->MinAggressivity(), c->MaxAggressivity(), c->MiddleAggressivity(),
                              c->DeltaAggressivity(), c->AggressivityRevolutionTime()});
        Shape(mErrorRoot, {c->MinError(), c->MaxError(), c->MiddleError(), c->DeltaError(), c->ErrorRevolutionTime()});
    } else {
        for (FluctuatingVar* wave : {&mSkill, &mAggressivity, &mErrorRoot})
            wave->Init();
    }
    mStress.Init();
    for (FluctuatingVar* wave : {&mSkill, &mAggressivity, &mErrorRoot})
        wave->RandomizeTime();
    // Each error keeps the address of this member, which is good only while the psyche stays where
    // it is.
    for (FaseOffsetVar* error : {&mError2, &mError3, &mError4})
        error->SetRootVar(mErrorRoot);
}

void AIPsyche::MyUpdate(float deltaTime) {
    mStress.Update(deltaTime);
    for (FluctuatingVar* wave : {&mSkill, &mAggressivity, &mErrorRoot})
        wave->Update(deltaTime);
    // The errors come after the waves because they are worked out from the root's current time.
    for (FaseOffsetVar* error : {&mError2, &mError3, &mError4})
        error->Update();
}

void AIPsyche::FlatValuesOnMiddleValues() {
    for (FluctuatingVar* wave : {&mSkill, &mAggressivity, &mErrorRoot})
        wave->FlatOnMiddle();
}

// A partial lift overwrites the middles, so a second call lifts them again: at 0.5, a middle of
// 0.6 becomes 0.8, then 0.9.
void AIPsyche::SetLaunchValues() {
    const float lift = _currentConfiguration ? _currentConfiguration->mLaunchLift : 1.0f;
    if (lift >= 1.0f) {
        SetBehaviourConfigOptimalValues();
    } else if (lift > 0.0f) {
        mSkill.SetMiddleValue(Math::Lerp(mSkill.MiddleValue(), 1.0f, lift));
        mAggressivity.SetMiddleValue(Math::Lerp(mAggressivity.MiddleValue(), 1.0f, lift));
        mErrorRoot.SetMiddleValue(Math::Lerp(mErrorRoot.MiddleValue(), 0.0f, lift));
        FlatValuesOnMiddleValues();
    }
}

void AIPsyche::HoldAt(float skillAndAggressivity) {
    mSkill.SetMiddleValue(skillAndAggressivity);
    mAggressivity.SetMiddleValue(skillAndAggressivity);
    mErrorRoot.SetMiddleValue(0.0f);
    FlatValuesOnMiddleValues();
}

} // namespace Orvo::Velmora

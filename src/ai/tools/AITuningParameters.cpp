/*
 * Draws the next values of the tuning parameters and copies values between parameter sets and
 * stored rows. An UpdateValue override first asks EnabledAndSameType, then draws a value by its
 * extraction rule and stores it through a setter that also sets the type tag. Limits are applied
 * only in these draws, so a copied value may lie outside them. Which parameters apply is worked
 * out anew at each call, so an index among them holds only while their flags, their tuning types
 * and the director stay the same.
 */
#include "ai/tools/AITuningParameters.h"

#include "ai/tools/AITuningConfiguration.h"
#include "ai/tools/AITuningDirector.h"
#include "ai/tools/AITuningElements.h"
#include "core/logging/LogManager.h"
#include "platform/math/Random.h"

#include <algorithm>

namespace Orvo::Velmora {
namespace {

const ObjectId LogContext("AI");

/// What eRandom draws up to when a parameter has no maximum (-1).
constexpr float FloatRandomCeiling = 2147483648.0f;
constexpr int32_t IntRandomCeiling = 2147483647;

/// Below the minimum comes first, so that a minimum above the maximum wins.
template<class T>
T ClampLowFirst(T value, T min, T max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}

/// From a start, one step on; past the maximum it loops to the minimum or stays, and below the minimum the reverse.
template<class T>
T Progress(bool hasValue, T current, T min, T max, T step, bool loop) {
    // Without a value the step is added to the start at once, so the minimum is not the first
    // result: from 0 to 3 with step 1 the results are 1, 2, 3, then 0 if it loops, or 3 again. A
    // loop drops the overshoot.
    T value = hasValue ? current : (step > 0 ? min : max);
    value += step;
    if (value > max)
        value = loop ? min : max;
    // Tests the value as just corrected above. With minimum 0, maximum -1 and no loop, 1 drops to
    // -1 there and is lifted to 0 here.
    if (value < min)
        value = loop ? max : min;
    return value;
}

float FiniteSum(float a, float b) {
    // Two large finite floats can add up to infinity; the clamp turns that into the largest finite
    // value.
    return std::clamp(a + b, -Math::MaxFloat, Math::MaxFloat);
}

} // namespace

REFLECT_ENUM(AITuningParamValueType, eNone, eInt, eFloat, eBool, eObject);
REFLECT_ENUM(AITuningParamExtractionType, eRandom, eProgressive, eRandomInRange);
REFLECT_ENUM(AITuningType, eBehavioursConfig, ePsycheConfig);

REFLECT(AITuningValueRow) {
    FIELD(mType);
    FIELD(mName);
    FIELD(mIntVal);
    FIELD(mFloatVal);
    FIELD(mObjectVal);
    FIELD(mBoolVal);
}

REFLECT(AITuningParameter, AITuningValueRow) {
    FIELD(mElement);
    FIELD(mEnabled);
}

REFLECT(AIIntTuningParameter, AITuningParameter) {
    FIELD(mExtractionType);
    FIELD(mMinValue);
    FIELD(mProgressiveStep);
    FIELD(mRandomRange);
    FIELD(mRangeExtension);
    FIELD(mMaxValue);
    FIELD(mLoopOnMaxValue);
}

REFLECT(AIFloatTuningParameter, AITuningParameter) {
    FIELD(mExtractionType);
    FIELD(mMinValue);
    FIELD(mProgressionStep);
    FIELD(mRandomRange);
    FIELD(mRangeExtension);
    FIELD(mMaxValue);
    FIELD(mLoopOnMaxValue);
    FIELD(mStartWithTargetParamValue);
}

REFLECT(AIBoolTuningParameter, AITuningParameter) {
    FIELD(mExtractionType);
}

AITuningValueRow::AITuningValueRow(const AITuningValueRow& other)
    : mType(other.mType),
      mName(other.mName.Duplicate()),
      mIntVal(other.mIntVal),
      mFloatVal(other.mFloatVal),
      mObjectVal(other.mObjectVal),
      mBoolVal(other.mBoolVal) {}

// The object is cleared, while an old float or bool stays in its field, hidden from the getters by
// the new type.
void AITuningValueRow::SetInt(int value) {
    mIntVal = value;
    mType = eInt;
    mObjectVal = nullptr;
}

void AITuningValueRow::SetFloat(float value) {
    mFloatVal = value;
    mType = eFloat;
    mObjectVal = nullptr;
}

void AITuningValueRow::SetBool(bool value) {
    mBoolVal = value;
    mType = eBool;
    mObjectVal = nullptr;
}

void AITuningValueRow::SetObject(Ref<Object> value) {
    mObjectVal = value;
    mType = eObject;
}

void AITuningValueRow::Reset() {
    mName = ObjectId("");
    mType = eNone;
    mObjectVal = nullptr;
}

// The fields are copied raw and no limit is applied. A float copied into an int parameter makes it
// a float row, whose GetInt then gives 0.
void AITuningValueRow::CopyValue(const AITuningValueRow& other) {
    mType = other.mType;
    mIntVal = other.mIntVal;
    mFloatVal = other.mFloatVal;
    mObjectVal = other.mObjectVal;
    mBoolVal = other.mBoolVal;
}

// Goes through the setters, unlike CopyValue: the receiver is renamed, and a source of eNone
// leaves its old type and value standing.
void AITuningValueRow::SetValueTo(AITuningValueRow& row) const {
    row.SetName(mName);
    switch (mType) {
    case eNone: break;
    case eInt: row.SetInt(mIntVal); break;
    case eFloat: row.SetFloat(mFloatVal); break;
    case eBool: row.SetBool(mBoolVal); break;
    case eObject: row.SetObject(mObjectVal); break;
    }
}

bool AITuningValueRow::Expect(AITuningParamValueType type) const {
    if (mType != type)
        LogManager::Log(LogSeverity::ERROR, LogContext, "AITuningParameter, wrong get type on row");
    return mType == type;
}

AITuningParameter::AITuningParameter(const AITuningParameter& other)
    : AITuningValueRow(other), mTuningType(other.mTuningType) {}

bool AITuningParameter::EnabledAndSameType() const {
    if (!mEnabled)
        return false;
    // Comes after the enabled test, so forcing lifts the need for a director and a matching type,
    // but a disabled parameter still does not apply.
    if (AITuningDirector::sForceApply)
        return true;
    const Ref<AITuningDirector> director = AITuningDirector::Instance();
    return director && director->MyTuningType() == mTuningType;
}

void AIIntTuningParameter::UpdateValue() {
    if (!EnabledAndSameType())
        return;
    using enum AITuningParamExtractionType;
    switch (mExtractionType) {
    case eRandomInRange: {
        // Without an int value GetInt logs an error and gives 0, so the window is centred on 0.
        // With value 5, range 1 and extension 2, the draw is from 2 to 8 before clamping.
        const int64_t value = GetInt();
        const int64_t range = int64_t{mRandomRange} + mCurrentRangeExtension;
        const auto bound = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        // Both ends may be drawn: the draw excludes its upper bound.
        SetInt(ClampLowFirst(Random::Range(bound(value - range), bound(value + range + 1)), mMinValue, mMaxValue));
        break;
    }
    case eProgressive:
        SetInt(Progress(HasValue(), mIntVal, mMinValue, mMaxValue, mProgressiveStep, mLoopOnMaxValue));
        break;
    // The upper bound is excluded and no 1 is added here: 0 and 4 give 0 to 3.
    case eRandom: SetInt(Random::Range(mMinValue, mMaxValue == -1 ? IntRandomCeiling : mMaxValue)); break;
    }
}

void AIFloatTuningParameter::UpdateValue() {
    if (!EnabledAndSameType())
        return;
    using enum AITuningParamExtractionType;
    switch (mExtractionType) {
    case eRandomInRange: {
        const float value = GetFloat();
        const float range = FiniteSum(mRandomRange, mCurrentRangeExtension);
        const float drawn = Random::Range(FiniteSum(value, -range), FiniteSum(FiniteSum(value, range), Math::Epsilon));
        SetFloat(ClampLowFirst(drawn, mMinValue, mMaxValue));
        break;
    }
    case eProgressive:
        SetFloat(Progress(HasValue(), mFloatVal, mMinValue, mMaxValue, mProgressionStep, mLoopOnMaxValue));
        break;
    case eRandom: SetFloat(Random::Range(mMinValue, mMaxValue == -1.0f ? FloatRandomCeiling : mMaxValue)); break;
    }
}

void AIFloatTuningParameter::AddRangeExtension() {
    mCurrentRangeExtension = FiniteSum(mCurrentRangeExtension, mRangeExtension);
}

void AIBoolTuningParameter::UpdateValue() {
    if (!EnabledAndSameType())
        return;
    // IsBool is asked first because GetBool would log an error on a row without a value.
    if (mExtractionType == AITuningParamExtractionType::eProgressive)
        SetBool(!(IsBool() && mBoolVal));
    else
        SetBool(Random::Range(0, 2) == 1);
}

void AITuningParameters::AddParameter(ObjectId id, std::shared_ptr<AITuningParameter> param) {
    mParams.push_back({id, std::move(param)});
}

AITuningParameter& AITuningParameters::GetParameter(int j) const {
    if (j < 0 || j >= Count())
        throw std::out_of_range(fmt::format("No tuning parameter {} among the {} of {}", j, Count(), Id().GetName()));
    return *mParams[static_cast<size_t>(j)].param;
}

int AITuningParameters::ActiveCount() const {
    return static_cast<int>(
        std::ranges::count_if(mParams, [](const pair& p) { return p.param->EnabledAndSameType(); }));
}

AITuningParameter* AITuningParameters::GetEnabledParameter(int j) const {
    for (const pair& p : mParams) {
        // The decrement runs only for a parameter that applies. If the first and third of three
        // apply, j = 1 passes the first, skips the second and returns the third; a negative j
        // finds none.
        if (p.param->EnabledAndSameType() && j-- == 0)
            return p.param.get();
    }
    return nullptr;
}

void AITuningParameters::CopyValues(const AITuningParameters& other) {
    // The other set's id is taken for nothing more: the parameters are matched by their own ids.
    for (const pair& theirs : other.mParams) {
        const auto mine = std::ranges::find(mParams, theirs.Id, &pair::Id);
        if (mine != mParams.end()) {
            mine->param->CopyValue(*theirs.param);
            continue;
        }
        // The copy is made as the base class, so it holds the value but no rule: its UpdateValue
        // does nothing.
        auto copy = std::make_shared<AITuningParameter>(*theirs.param);
        const auto owned =
            std::ranges::find_if(mParams, [](const pair& p) { return static_cast<bool>(p.param->mElement); });
        // Read before push_back, which may move the vector's storage and invalidate the iterator.
        if (owned != mParams.end())
            copy->SetElement(owned->param->mElement);
        mParams.push_back({theirs.Id, std::move(copy)});
    }
}

void AITuningParameters::CopyValues(const std::vector<AITuningConfParam>& rows) {
    for (const pair& p : mParams) {
        for (const AITuningConfParam& row : rows) {
            if (row.Name() == p.Id)
                row.SetValueTo(*p.param);
        }
    }
}

} // namespace Orvo::Velmora

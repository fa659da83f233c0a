// The settings that the tuning director may change between runs: a named, typed value with the rule that draws its
// next one. Tuning elements own them and copy their values into the AI's settings; the director keeps whole
// configurations as sets of them, keyed by element id.
//
// A parameter applies only in a run of its own kind (AITuningType) while a director exists. Its first value comes
// from the setting that it tunes, from its rule, or from a copy; from then on it holds exactly one typed value.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Ref.h"

#include <memory>
#include <vector>

namespace Orvo::Velmora {

class AITuningConfParam;
class AITuningElement;

enum class AITuningParamValueType { eNone, eInt, eFloat, eBool, eObject };
enum class AITuningParamExtractionType { eRandom, eProgressive, eRandomInRange };
/// What a run tunes: the riding settings, or the psyche.
enum class AITuningType { eBehavioursConfig, ePsycheConfig };

/// One typed value under a name: what a parameter holds, and what a stored configuration keeps of it. Reading it as
/// another type logs an error and gives zero, false or none.
class AITuningValueRow {
public:
    using enum AITuningParamValueType;

    ObjectId Name() const { return mName; }
    void SetName(ObjectId name) { mName = name; }
    AITuningParamValueType MyType() const { return mType; }
    bool HasValue() const { return mType != eNone; }
    bool IsInt() const { return mType == eInt; }
    bool IsFloat() const { return mType == eFloat; }
    bool IsBool() const { return mType == eBool; }
    bool IsObject() const { return mType == eObject; }

    void SetInt(int value);
    void SetFloat(float value);
    void SetBool(bool value);
    void SetObject(Ref<Object> value);
    int GetInt() const { return Expect(eInt) ? mIntVal : 0; }
    float GetFloat() const { return Expect(eFloat) ? mFloatVal : 0.0f; }
    bool GetBool() const { return Expect(eBool) && mBoolVal; }
    Ref<Object> GetObject() const { return Expect(eObject) ? mObjectVal : nullptr; }

    /// The name becomes that of the empty text and the value none; the value fields keep what they hold.
    void Reset();
    /// The type and the four value fields; the name stays.
    void CopyValue(const AITuningValueRow& other);
    /// The name and the typed value, into another row. For no value, only the name.
    void SetValueTo(AITuningValueRow& row) const;

    AITuningParamValueType mType = eNone;
    ObjectId mName;
    int32_t mIntVal = 0;
    float mFloatVal = 0.0f;
    Ref<Object> mObjectVal;
    bool mBoolVal = false;

protected:
    AITuningValueRow() = default;
    /// A fresh copy of the id, with no value.
    explicit AITuningValueRow(ObjectId name) : mName(name.Duplicate()) {}
    AITuningValueRow(const AITuningValueRow& other);
    AITuningValueRow& operator=(const AITuningValueRow&) = default;
    ~AITuningValueRow() = default;

private:
    bool Expect(AITuningParamValueType type) const;
};

class AITuningParameter : public AITuningValueRow {
public:
    AITuningParameter() = default;
    explicit AITuningParameter(ObjectId name) : AITuningValueRow(name) {}
    /// The name (a fresh copy), the value and the tuning type; enabled, and of no element.
    AITuningParameter(const AITuningParameter& other);
    AITuningParameter& operator=(const AITuningParameter&) = delete;
    virtual ~AITuningParameter() = default;

    /// Draws the next value by the parameter's rule, when it applies.
    virtual void UpdateValue() {}
    /// Widens the window of eRandomInRange by one step.
    virtual void AddRangeExtension() {}
    virtual void ResetExtension() {}

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    Ref<AITuningElement> Element() const { return mElement; }
    void SetElement(Ref<AITuningElement> element) { mElement = element; }
    AITuningType TuningType() const { return mTuningType; }
    void SetTuningType(AITuningType tuningType) { mTuningType = tuningType; }

    /// Enabled, and the running director tunes this kind (or is told to apply everything).
    bool EnabledAndSameType() const;

    Ref<AITuningElement> mElement;
    bool mEnabled = true;

private:
    AITuningType mTuningType = AITuningType::eBehavioursConfig; ///< Not stored.
};

class AIIntTuningParameter final : public AITuningParameter {
public:
    using AITuningParameter::AITuningParameter;

    void UpdateValue() override;
    void AddRangeExtension() override { mCurrentRangeExtension += mRangeExtension; }
    void ResetExtension() override { mCurrentRangeExtension = 0; }

    AITuningParamExtractionType ExtractionType() const { return mExtractionType; }
    void SetExtractionType(AITuningParamExtractionType type) { mExtractionType = type; }
    int MinValue() const { return mMinValue; }
    void SetMinValue(int value) { mMinValue = value; }
    int Step() const { return mProgressiveStep; }
    void SetStep(int value) { mProgressiveStep = value; }
    int RandomRange() const { return mRandomRange; }
    void SetRandomRange(int value) { mRandomRange = value; }
    int MaxValue() const { return mMaxValue; }
    void SetMaxValue(int value) { mMaxValue = value; }
    bool LoopOnMaxValue() const { return mLoopOnMaxValue; }
    void SetLoopOnMaxValue(bool loop) { mLoopOnMaxValue = loop; }

    AITuningParamExtractionType mExtractionType = AITuningParamExtractionType::eProgressive;
    int32_t mMinValue = 0;
    int32_t mProgressiveStep = 1;
    int32_t mRandomRange = 1;
    int32_t mRangeExtension = 1;
    int32_t mMaxValue = -1; ///< -1 is no maximum in eRandom, and a real one otherwise.
    bool mLoopOnMaxValue = false;
    int32_t mCurrentRangeExtension = 0; ///< Not stored.
};

class AIFloatTuningParameter final : public AITuningParameter {
public:
    using AITuningParameter::AITuningParameter;

    void UpdateValue() override;
    void AddRangeExtension() override;
    void ResetExtension() override { mCurrentRangeExtension = 0.0f; }

    AITuningParamExtractionType ExtractionType() const { return mExtractionType; }
    void SetExtractionType(AITuningParamExtractionType type) { mExtractionType = type; }
    float MinValue() const { return mMinValue; }
    void SetMinValue(float value) { mMinValue = value; }
    float Step() const { return mProgressionStep; }
    void SetStep(float value) { mProgressionStep = value; }
    float RandomRange() const { return mRandomRange; }
    void SetRandomRange(float value) { mRandomRange = value; }
    float MaxValue() const { return mMaxValue; }
    void SetMaxValue(float value) { mMaxValue = value; }
    bool LoopOnMaxValue() const { return mLoopOnMaxValue; }
    void SetLoopOnMaxValue(bool loop) { mLoopOnMaxValue = loop; }
    bool StartWithTargetParamValue() const { return mStartWithTargetParamValue; }
    void SetStartWithTargetParamValue(bool start) { mStartWithTargetParamValue = start; }

    AITuningParamExtractionType mExtractionType = AITuningParamExtractionType::eProgressive;
    float mMinValue = 0.0f;
    float mProgressionStep = 0.0f;
    float mRandomRange = 0.1f;
    float mRangeExtension = 0.1f;
    float mMaxValue = -1.0f; ///< -1 is no maximum in eRandom, and a real one otherwise.
    bool mLoopOnMaxValue = false;
    bool mStartWithTargetParamValue = false; ///< The element takes the first value from the setting that it tunes.
    float mCurrentRangeExtension = 0.0f;     ///< Not stored.
};

class AIBoolTuningParameter final : public AITuningParameter {
public:
    using AITuningParameter::AITuningParameter;

    /// eProgressive flips the value (none becomes true); the others toss a coin.
    void UpdateValue() override;

    AITuningParamExtractionType ExtractionType() const { return mExtractionType; }
    void SetExtractionType(AITuningParamExtractionType type) { mExtractionType = type; }

    AITuningParamExtractionType mExtractionType = AITuningParamExtractionType::eProgressive;
};

/// The parameters of one element, in the order of their registration. Parameters are shared with the element that
/// owns them, so a set that outlives its element still reads them safely.
class AITuningParameters {
public:
    struct pair {
        ObjectId Id;
        std::shared_ptr<AITuningParameter> param;
    };

    ObjectId Id() const { return mElementName; }
    void SetId(ObjectId id) { mElementName = id; }

    void AddParameter(ObjectId id, std::shared_ptr<AITuningParameter> param);
    int Count() const { return static_cast<int>(mParams.size()); }
    /// Throws std::out_of_range outside 0 to Count - 1.
    AITuningParameter& GetParameter(int j) const;
    /// Of the parameters that apply now.
    int ActiveCount() const;
    /// The j-th of those in list order, or none.
    AITuningParameter* GetEnabledParameter(int j) const;

    /// The values of the other set's parameters into those here of the same id; those that this set lacks are
    /// appended as copies. Parameters that the other lacks keep their values.
    void CopyValues(const AITuningParameters& other);
    /// Each row into the parameter of its name; the last of several rows wins, and rows of no parameter are ignored.
    void CopyValues(const std::vector<AITuningConfParam>& rows);

    const std::vector<pair>& Params() const { return mParams; }

    ObjectId mElementName;
    std::vector<pair> mParams;
};

} // namespace Orvo::Velmora

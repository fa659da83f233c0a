// The tuning elements: components next to the AI part that each tunes, on a rider's AI object or below it. An element
// owns a few float parameters, offers them to the tuning director as one set under its id (its class name, so one of
// each kind a rider), and writes their values into the AI's settings when asked, keeping the settings' order.
//
// They live only while a director exists: enabled without one, they remove themselves.
#pragma once

#include "ai/tools/AITuningParameters.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Orvo::Velmora {

class AIAvoidSlipBehaviour;
class AIBreakThrottleReductionBySteerInputFilter;
class AIMaxValuesInputFilter;
class AIMind;
class AISplineInfoCollectorSensor;
class AISteerInterpolationInputFilter;

class AITuningElement : public Component {
public:
    void OnEnable() override;

    ObjectId Id() const { return mParameters.mElementName; }
    void SetId(ObjectId id) { mParameters.mElementName = id; }
    AITuningParameters& Parameters() { return mParameters; }
    const AITuningParameters& Parameters() const { return mParameters; }
    /// Whether any of its parameters applies now.
    bool HasAnyActive() const { return mParameters.ActiveCount() > 0; }

    /// Writes the values of the applicable parameters into the settings that they tune.
    virtual void OnSetValue() {}

    void RegisterParameter(std::shared_ptr<AITuningParameter> param);

protected:
    using FloatParameter = std::shared_ptr<AIFloatTuningParameter>;
    /// A parameter, its id, and how to read the setting that it tunes.
    struct Binding {
        FloatParameter& Param; ///< Made anew when data left it empty.
        std::string_view Id;
        std::function<float()> Read;
    };

    /// The wake of every kind: the id, then, if enabled, the parameters in this order, with their first values.
    void Wake(std::string_view className, std::initializer_list<Binding> bindings);

    static FloatParameter NewParameter() { return std::make_shared<AIFloatTuningParameter>(); }
    static bool Applies(const AITuningParameter& param) { return param.EnabledAndSameType(); }
    /// The parameter's value, if it applies; otherwise the setting's own.
    static float ValueOr(const AIFloatTuningParameter& param, float setting) {
        return Applies(param) ? param.GetFloat() : setting;
    }
    static void Apply(const AIFloatTuningParameter& param, float& setting) {
        if (Applies(param))
            setting = param.GetFloat();
    }

private:
    AITuningParameters mParameters;
};

/// The mind's configuration. Two of its settings are stored and tuned, but nothing reads them.
class AIConfigTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnDestroy() override;
    void OnSetValue() override;

    Ref<AIMind> mMind;
    FloatParameter mThrottleStepTuningParameter = NewParameter();
    FloatParameter mBreakStepTuningParameter = NewParameter();
    FloatParameter mMaxThrottleTuningParameter = NewParameter();
    FloatParameter mMaxBrakeTuningParameter = NewParameter();
    FloatParameter mCurvatureToSpeedFactorTuningParameter = NewParameter();
    FloatParameter mTargetToSteerTuningParameter = NewParameter();
    FloatParameter mTargetToSteerPowTuningParameter = NewParameter();
};

/// The filter that cuts throttle and brake by steer: the inner keys of its two curves and its two speeds.
class AISteerToThrotBreakIFTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnSetValue() override;

    Ref<AIBreakThrottleReductionBySteerInputFilter> mIf;
    FloatParameter mFirstKeyPositionThrottle = NewParameter();
    FloatParameter mLastKeyPositionThrottle = NewParameter();
    FloatParameter mFirstKeyPositionBreak = NewParameter();
    FloatParameter mLastKeyPositionBreak = NewParameter();
    FloatParameter mMinSpeedStartFilter = NewParameter();
    FloatParameter mSpeedForFullFilter = NewParameter();
};

/// The max-values filter: the speeds between which the steering delta changes, and the delta at each.
class AIMaxValuesIFTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnSetValue() override;

    Ref<AIMaxValuesInputFilter> mIf;
    FloatParameter mMinSpeed = NewParameter();
    FloatParameter mMaxSpeed = NewParameter();
    FloatParameter mMinSpeedSteerClamp = NewParameter();
    FloatParameter mMaxSpeedSteerClamp = NewParameter();
};

/// The steer interpolation filter: its two speeds and its rate at each.
class AISteerInterpolationTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnSetValue() override;

    Ref<AISteerInterpolationInputFilter> mIf;
    FloatParameter mMinSpeed = NewParameter();
    FloatParameter mMaxSpeed = NewParameter();
    FloatParameter mMinSpeedMul = NewParameter();
    FloatParameter mMaxSpeedMul = NewParameter();
};

/// The spline information sensor: its sample window, its follower distances and the slope's stretch.
class AISplineInfoTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnSetValue() override;

    Ref<AISplineInfoCollectorSensor> mCollectorSensor;
    FloatParameter mSplineSamplesMinDistanceTuningParameter = NewParameter();
    FloatParameter mSplineSamplesMaxDistanceTuningParameter = NewParameter();
    FloatParameter mSplineFollowerMinDistanceTuningParameter = NewParameter();
    FloatParameter mSplineFollowerMidDistanceTuningParameter = NewParameter();
    FloatParameter mSplineFollowerMaxDistanceTuningParameter = NewParameter();
    FloatParameter mSplineDeltaByHeightTuningParameter = NewParameter();
};

/// The avoid-slip behaviour's settings, which that behaviour does not apply yet.
class AIAntiSleepTuningElement final : public AITuningElement {
public:
    void OnWake() override;
    void OnSetValue() override;

    Ref<AIAvoidSlipBehaviour> mAvoidSlipBh;
    FloatParameter mNoSlipThresoldTuningParameter = NewParameter();
    FloatParameter mUnderSteerRangeTuningParameter = NewParameter();
    FloatParameter mOverSteer1RangeTuningParameter = NewParameter();
    FloatParameter mOverSteer2RangeTuningParameter = NewParameter();
    FloatParameter mUnderSteerMaxTuningParameter = NewParameter();
    FloatParameter mOverSteer1MaxTuningParameter = NewParameter();
    FloatParameter mOverSteer2MaxTuningParameter = NewParameter();
    FloatParameter mThrottleReductionTuningParameter = NewParameter();
    FloatParameter mBrakeReductionTuningParameter = NewParameter();
};

/// Holds a skill and an error parameter, but which psyche settings they should tune is open: it registers neither,
/// and changes nothing.
class AIPsycheTuningElement final : public AITuningElement {
public:
    void OnWake() override;

    Ref<AIMind> mMind;
    FloatParameter mSkillTuningParameter = NewParameter();
    FloatParameter mErrorTuningParameter = NewParameter();
};

} // namespace Orvo::Velmora

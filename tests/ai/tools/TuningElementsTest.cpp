/*
 * Checks how tuning elements pass their parameters to the component they tune. Values are first
 * set on the parameters, then OnSetValue writes them to the target, where values out of order or
 * too close together are corrected. The corrected number must also appear in the parameter, or the
 * director would store a setting that was never ridden. Parameters that are switched off must
 * leave the target's own setting alone.
 */
#include "ai/filters/AIInputFilters.h"
#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "ai/tools/AITuningDirector.h"
#include "ai/tools/AITuningElements.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

class TuningElementsTest : public RuntimeTest {
public:
    // Elements remove themselves when there is no director, so this member has to exist before a
    // test spawns its first element.
    Ref<AITuningDirector> Director = Spawn<AITuningDirector>("AITuningDirector: {mDirectorTimeScale: 1}");

    /// An element with the values of its parameters given, and applied.
    template<class Element>
    Ref<Element> Applied(std::string_view yaml, std::initializer_list<std::pair<std::string_view, float>> values) {
        // Spawning registers the parameters, so only then can they be looked up by id. OnSetValue
        // comes after all values are in, because the corrections compare them with each other.
        const Ref<Element> element = Spawn<Element>(yaml);
        for (const auto& [id, value] : values)
            Param(*element, id).SetFloat(value);
        element->OnSetValue();
        return element;
    }
    // Finds a parameter by its registered id, which can differ from the field's name in the scene
    // text: MinSpeedStartFilter is one such id. An unknown id throws, so a misspelt one fails the
    // test instead of passing unseen.
    static AITuningParameter& Param(AITuningElement& element, std::string_view id) {
        for (const AITuningParameters::pair& pair : element.Parameters().Params()) {
            if (pair.Id == ObjectId(id))
                return *pair.param;
        }
        throw std::out_of_range(std::string(id));
    }
};

TEST_F(TuningElementsTest, RegistersItsParametersInOrderAndStartsFromTheTarget) {
    const Ref<AISteerInterpolationTuningElement> element = Spawn<AISteerInterpolationTuningElement>(
        "{AISteerInterpolationInputFilter: {mMinSpeedMul: 4}, "
        "AISteerInterpolationTuningElement: {mIf: ., mMinSpeedMul: {mStartWithTargetParamValue: true}}}");
    EXPECT_EQ(element->Id(), ObjectId("AISteerInterpolationTuningElement"));
    std::vector<std::string> ids;
    for (const AITuningParameters::pair& pair : element->Parameters().Params()) {
        ids.push_back(pair.Id.GetName());
        EXPECT_EQ(pair.param->Element(), element);
    }
    // The order matters because parameters are also fetched by index, as with GetParameter.
    EXPECT_THAT(ids, testing::ElementsAre("mMinSpeed", "mMaxSpeed", "mMinSpeedMul", "mMaxSpeedMul"));
    EXPECT_EQ(Param(*element, "mMinSpeedMul").GetFloat(), 4.0f);
    // Only the parameter that asks to start from its target takes a value at the start; the others
    // stay empty until one is set.
    EXPECT_FALSE(Param(*element, "mMaxSpeedMul").HasValue());
    EXPECT_TRUE(element->HasAnyActive());

    // An element that is spawned disabled registers no parameters, and so has no active one
    // either.
    const Ref<AIConfigTuningElement> disabled = Spawn<AIConfigTuningElement>("AIConfigTuningElement: {enabled: false}");
    EXPECT_EQ(disabled->Parameters().Count(), 0);
    EXPECT_FALSE(disabled->HasAnyActive());
    disabled->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(TakeErrors("OnDestroy AIConfigTuningElment"), 1);
}

TEST_F(TuningElementsTest, KeepsSpeedsInOrder) {
    const auto interpolation = Applied<AISteerInterpolationTuningElement>(
        "{AISteerInterpolationInputFilter: {}, AISteerInterpolationTuningElement: {mIf: .}}",
        {{"mMinSpeed", 30.0f}, {"mMaxSpeed", 20.0f}, {"mMinSpeedMul", 1.0f}, {"mMaxSpeedMul", 2.0f}});
    // The minimum of 30 gives way to the maximum of 20 and ends 0.0001 below it. Both the
    // parameter and the filter must show the corrected value.
    EXPECT_FLOAT_EQ(Param(*interpolation, "mMinSpeed").GetFloat(), 19.9999f);
    EXPECT_FLOAT_EQ(interpolation->mIf->mMinSpeed, 19.9999f);
    EXPECT_EQ(interpolation->mIf->mMaxSpeed, 20.0f);
    EXPECT_EQ(interpolation->mIf->mMaxSpeedMul, 2.0f);

    // Only the min speed applies: it gives way to the filter's own full-filter speed.
    const Ref<AISteerToThrotBreakIFTuningElement> steer = Spawn<AISteerToThrotBreakIFTuningElement>(
        "{AIBreakThrottleReductionBySteerInputFilter: {mFullFilterSpeed: 10}, "
        "AISteerToThrotBreakIFTuningElement: {mIf: ., mFirstKeyPositionThrottle: {mEnabled: false}, "
        "mLastKeyPositionThrottle: {mEnabled: false}, mFirstKeyPositionBreak: {mEnabled: false}, "
        "mLastKeyPositionBreak: {mEnabled: false}, mSpeedForFullFilter: {mEnabled: false}}}");
    // The full-filter speed is switched off as a parameter, so the filter's own 10 is the bound
    // and must not move: 12 comes down to 10 - 0.001 = 9.999.
    Param(*steer, "MinSpeedStartFilter").SetFloat(12.0f);
    steer->OnSetValue();
    EXPECT_FLOAT_EQ(steer->mIf->mMinSpeed, 9.999f);
    EXPECT_FLOAT_EQ(Param(*steer, "MinSpeedStartFilter").GetFloat(), 9.999f);
    EXPECT_EQ(steer->mIf->mFullFilterSpeed, 10.0f);
}

TEST_F(TuningElementsTest, ReadsBackWhatTheTargetCorrected) {
    const auto maxValues = Applied<AIMaxValuesIFTuningElement>(
        "{AIMaxValuesInputFilter: {}, AIMaxValuesIFTuningElement: {mIf: .}}",
        {{"MinSpeed", 10.0f}, {"MaxSpeed", 100.0f}, {"MinSpeedSteerClamp", 0.5f}, {"MaxSpeedSteerClamp", 0.5f}});
    // The two clamps are given as equal, and the upper one is raised to 0.1 above the lower: 0.5
    // becomes 0.6.
    EXPECT_FLOAT_EQ(maxValues->mIf->mMaxSteeringDelta, 0.6f);
    EXPECT_FLOAT_EQ(Param(*maxValues, "MaxSpeedSteerClamp").GetFloat(), 0.6f);

    const auto steer = Applied<AISteerToThrotBreakIFTuningElement>(
        "{AIBreakThrottleReductionBySteerInputFilter: {mSteerToBreak: [[0, 1], [0.3, 1], [0.6, 0.5], [1, 0]]}, "
        "AISteerToThrotBreakIFTuningElement: {mIf: .}}",
        {{"FirstKeyPositionThrottle", 0.2f},
         {"LastKeyPositionThrottle", 0.8f},
         {"FirstKeyPositionBreak", 0.5f},
         {"LastKeyPositionBreak", 0.52f},
         {"MinSpeedStartFilter", 10.0f},
         {"SpeedForFullFilter", 10.0f}});
    // The keys asked for, 0.5 and 0.52, are closer than the 0.1 that must separate them. The
    // parameters are compared with what the filter reports, whichever key moved, and the small
    // allowance below is for rounding.
    EXPECT_EQ(Param(*steer, "FirstKeyPositionBreak").GetFloat(), steer->mIf->GetBreakFirstKeyPosition());
    EXPECT_EQ(Param(*steer, "LastKeyPositionBreak").GetFloat(), steer->mIf->GetBreakLastKeyPosition());
    EXPECT_GE(steer->mIf->GetBreakLastKeyPosition() - steer->mIf->GetBreakFirstKeyPosition(), 0.1f - 1e-5f);
    // With both speeds applied it is the full-filter speed that gives way, upwards: 10 against 10
    // becomes 10.001.
    EXPECT_FLOAT_EQ(steer->mIf->mFullFilterSpeed, 10.001f);
    EXPECT_FLOAT_EQ(Param(*steer, "SpeedForFullFilter").GetFloat(), 10.001f);

    const auto spline = Applied<AISplineInfoTuningElement>(
        "{AISplineInfoCollectorSensor: {}, AISplineInfoTuningElement: {mCollectorSensor: .}}",
        {{"SamplesMinDistance", 5.0f},
         {"SamplesMaxDistance", 4.0f},
         {"FollowerMinDistance", 30.0f},
         {"FollowerMidDistance", 30.0f},
         {"FollowerMaxDistance", 20.0f},
         {"SplineDeltaByHeight", 1.0f}});
    const AISplineInfoCollectorSensor& sensor = *spline->mCollectorSensor;
    // The larger distance moves each time, to 0.1 above the smaller: 5 and 4 give 5.1. The
    // corrections build on each other, so the middle goes to 30.1 first and the maximum follows
    // from that, to 30.2, not from the 30 that was given.
    EXPECT_FLOAT_EQ(sensor.splineSamplesMaxDistance, 5.1f);
    EXPECT_FLOAT_EQ(sensor.splineFollowerMidDistance, 30.1f);
    EXPECT_FLOAT_EQ(sensor.splineFollowerMaxDistance, 30.2f);
    EXPECT_FLOAT_EQ(Param(*spline, "FollowerMaxDistance").GetFloat(), 30.2f);
}

TEST_F(TuningElementsTest, LeavesTheSettingsOfParametersThatDoNotApply) {
    const Ref<AIConfigTuningElement> element = Spawn<AIConfigTuningElement>(
        "{AIMind: {}, AIConfigTuningElement: {mMind: ., mMaxBrakeTuningParameter: {mEnabled: false}}}");
    Param(*element, "CurvatureToSpeed").SetFloat(650.0f);
    // This parameter is switched off, so its 0.5 must not reach the mind, whose own 1.0 is
    // expected below.
    Param(*element, "MaxBrake").SetFloat(0.5f);
    element->OnSetValue();
    EXPECT_EQ(element->mMind->mConfig.mCurvatureToSpeed, 650.0f);
    EXPECT_EQ(element->mMind->mConfig.mMaxBrake, 1.0f);
    // Every other parameter applies and has no value: each is read as an error, and writes 0.
    EXPECT_EQ(TakeErrors("AITuningParameter, wrong get type on row"), 5);
    EXPECT_EQ(element->mMind->mConfig.mThrottleStep, 0.0f);
    element->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(TakeErrors("OnDestroy AIConfigTuningElment"), 1);
}

} // namespace
} // namespace Orvo::Velmora

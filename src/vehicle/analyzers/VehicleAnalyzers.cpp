/*
 * Measures runs of acceleration and braking on fixed steps. VehicleDataAnalyzer hands its vehicle
 * to the analyzers on waking, resets them when enabled, and then starts and executes them step by
 * step. Each concrete analyzer decides what begins and ends its run, while StartIf, Sample and
 * FinishIf move it from waiting through started to done. Samples gather in mTempResult and reach
 * mResult only at the end, so the previous result outlasts a new run in progress.
 */
#include "vehicle/analyzers/VehicleAnalyzers.h"

#include "core/logging/LogManager.h"
#include "core/math/MathUtils.h"
#include "platform/math/Format.h"

namespace Orvo::Velmora {

REFLECT(MeasureConf) {
    FIELD(StartSamplingBounds);
    FIELD(EndSamplingThreshold);
}

REFLECT(AbstractVehicleAnalyzer, Component) {
    FIELD(AnalyzerId);
    FIELD(TagForCSV);
    FIELD(Configuration);
}

REFLECT(VehicleSpeedAnalyzer, AbstractVehicleAnalyzer) {}
REFLECT(VehicleSpeedAtDistanceAnalyzer, AbstractVehicleAnalyzer) {}
REFLECT(VehicleBrakeAnalyzer, AbstractVehicleAnalyzer) {}
REFLECT(VehicleDataAnalyzer, Component) {}

using AnalyzerState = AbstractVehicleAnalyzer::AnalyzerState;

constexpr std::string_view SpeedNeverStarted = "SpeedMeasurer::Execute() Measurer never started!";
constexpr std::string_view BrakeNeverStarted = "BrakeMeasurer::Execute() Measurer never started!";

std::string MeasureResult::ToString() const {
    return Format("LastMeasure = {0} Space = {1} Time = {2}", LastMeasure, Space, Time);
}

std::string MeasureResult::ToCsv() const {
    return Format("{0}\t{1}\t{2}", LastMeasure, Space, Time);
}

void AbstractVehicleAnalyzer::Reset() {
    mCurrentState = AnalyzerState::WAIT_START;
    mTempResult.Reset();
    mResult.Reset();
}

std::string AbstractVehicleAnalyzer::ResultToCsv() const {
    // The second line opens with a tab, which leaves the tag's column empty and puts each value
    // under its name.
    return Format("{0}\t{1}\n\t{2}", TagForCSV, GetHeader(), mResult.ToCsv());
}

bool AbstractVehicleAnalyzer::StartIf(float speed, float pedal) {
    const Vec2 window = Configuration.StartSamplingBounds;
    // Only a running measurement bars a start, so an analyzer that is done can begin again without
    // a Reset.
    if (Started() || !(speed >= window.x && speed <= window.y && pedal > 0.0f))
        return false;
    mTempResult.Reset();
    mCurrentState = AnalyzerState::STARTED;
    return true;
}

bool AbstractVehicleAnalyzer::Sample(std::string_view unstartedError, float speedUnit) {
    if (!Started()) {
        LogManager::Log(LogSeverity::ERROR, LogManager::VEHICLE_LOGCTX, "{0}", unstartedError);
        return false;
    }
    const float speed = Telemetry().GetSpeed();
    // Space uses the unscaled speed and so stays in metres whatever the unit. At 20 m/s, a step of
    // 0.02 s adds 0.4 to Space, and a speedUnit of 3.6 makes LastMeasure 72.
    mTempResult.Time += Time::FixedDelta();
    mTempResult.LastMeasure = speed * speedUnit;
    mTempResult.Space += speed * Time::FixedDelta();
    return true;
}

AnalyzerState AbstractVehicleAnalyzer::FinishIf(bool finished) {
    // A run that a pedal ended early is stored just like one that reached its threshold.
    if (finished) {
        mCurrentState = AnalyzerState::DONE;
        mTempResult.CopyTo(mResult);
    }
    return mCurrentState;
}

AnalyzerState VehicleSpeedAnalyzer::Execute() {
    if (!Sample(SpeedNeverStarted))
        return mCurrentState;
    return FinishIf(Controls().GetBrake() > 0.0f || mTempResult.LastMeasure >= Configuration.EndSamplingThreshold);
}

AnalyzerState VehicleSpeedAtDistanceAnalyzer::Execute() {
    if (!Sample(SpeedNeverStarted, MathUtils::MS_TO_KMH))
        return mCurrentState;
    // The distance is checked once a step, so Space can end beyond the threshold by up to one
    // step's travel.
    const bool finished = Controls().GetBrake() > 0.0f || mTempResult.Space >= Configuration.EndSamplingThreshold;
    // Raised after the result is copied, so listeners read the finished one. It comes once per
    // run, because Sample refuses an analyzer that is already done.
    if (FinishIf(finished) == AnalyzerState::DONE)
        MeasureFinished.Raise();
    return mCurrentState;
}

AnalyzerState VehicleBrakeAnalyzer::Execute() {
    if (!Sample(BrakeNeverStarted))
        return mCurrentState;
    // The end is judged by the longitudinal speed, but LastMeasure holds GetSpeed, so the two can
    // differ in the result.
    return FinishIf(Controls().GetThrottle() > 0.0f ||
                    Telemetry().GetLongitudinalSpeed() <= Configuration.EndSamplingThreshold);
}

void VehicleDataAnalyzer::OnWake() {
    mAnalyzers = GetComponentsInChildren<AbstractVehicleAnalyzer>();
    mVehicle = GetComponentInParent<Vehicle>();
    if (!mVehicle)
        return;
    for (const Ref<AbstractVehicleAnalyzer>& analyzer : mAnalyzers)
        analyzer->SetVehicle(mVehicle);
    // Enabling comes last, because TryStart reads the vehicle handed out above.
    SetEnabled(true);
}

void VehicleDataAnalyzer::OnEnable() {
    for (const Ref<AbstractVehicleAnalyzer>& analyzer : mAnalyzers)
        analyzer->Reset();
}

void VehicleDataAnalyzer::OnFixedStep() {
    // TryStart is asked only while no measurement runs, and an analyzer that starts takes its
    // first sample in the same step.
    for (const Ref<AbstractVehicleAnalyzer>& analyzer : mAnalyzers)
        if (analyzer->Started() || analyzer->TryStart())
            analyzer->Execute();
}

} // namespace Orvo::Velmora

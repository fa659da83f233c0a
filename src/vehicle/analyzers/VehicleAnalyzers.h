// Instruments for tuning: each waits for its start condition, measures a run of acceleration or braking step by step,
// and keeps the last finished result. A VehicleDataAnalyzer above them runs them.
#pragma once

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

struct MeasureConf {
    Vec2 StartSamplingBounds;          ///< m/s, both ends included.
    float EndSamplingThreshold = 0.0f; ///< m/s, or metres for the speed at a distance.
};

struct MeasureResult {
    void CopyTo(MeasureResult& other) const { other = *this; }
    void Reset() { *this = {}; }
    std::string ToString() const;
    std::string ToCsv() const;

    float LastMeasure = 0.0f; ///< The last speed sampled.
    float Space = 0.0f;
    float Time = 0.0f;
};

class AbstractVehicleAnalyzer : public Component {
public:
    enum class AnalyzerState { WAIT_START, STARTED, DONE };

    void OnStart() override { mCurrentState = AnalyzerState::WAIT_START; }

    void SetVehicle(Ref<Vehicle> vehicle) { mVehicle = vehicle; }
    bool Started() const { return mCurrentState == AnalyzerState::STARTED; }
    /// The measurement in progress, until it is done.
    const MeasureResult& GetResult() const { return mCurrentState == AnalyzerState::DONE ? mResult : mTempResult; }

    virtual void Reset();
    /// Two lines of tab-separated text: the tag and the names, then the last finished result.
    virtual std::string ResultToCsv() const;
    virtual std::string_view GetHeader() const = 0;
    /// True when this call began a measurement.
    virtual bool TryStart() = 0;
    /// One fixed step.
    virtual AnalyzerState Execute() = 0;

    ObjectId AnalyzerId;
    std::string TagForCSV;
    MeasureConf Configuration;

protected:
    bool StartIf(float speed, float pedal);
    /// False, with an error in the log, when no measurement runs.
    bool Sample(std::string_view unstartedError, float speedUnit = 1.0f);
    AnalyzerState FinishIf(bool finished);
    const VehicleDataProvider& Telemetry() const { return *mVehicle->GetVehicleDataProvider(); }
    const IVehicleInputController& Controls() const { return *mVehicle->GetVehicleInputController(); }

    Ref<Vehicle> mVehicle;
    AnalyzerState mCurrentState = AnalyzerState::WAIT_START;
    MeasureResult mTempResult;
    MeasureResult mResult;
};

/// Up to a speed. Braking ends it early.
class VehicleSpeedAnalyzer final : public AbstractVehicleAnalyzer {
public:
    static constexpr std::string_view CSV_HEADER = "Speed\tSpace\tTime";

    std::string_view GetHeader() const override { return CSV_HEADER; }
    bool TryStart() override { return StartIf(Telemetry().GetSpeed(), Controls().GetThrottle()); }
    AnalyzerState Execute() override;
};

/// Over a distance; its speed is in km/h. Braking ends it early.
class VehicleSpeedAtDistanceAnalyzer final : public AbstractVehicleAnalyzer {
public:
    static constexpr std::string_view CSV_HEADER = "FinalSpeed\tSpace\tTime";

    std::string_view GetHeader() const override { return CSV_HEADER; }
    bool TryStart() override { return StartIf(Telemetry().GetSpeed(), Controls().GetThrottle()); }
    AnalyzerState Execute() override;

    Signal<> MeasureFinished;
};

/// Down to a forward speed. The throttle ends it early; letting go of the brake does not.
class VehicleBrakeAnalyzer final : public AbstractVehicleAnalyzer {
public:
    static constexpr std::string_view CSV_HEADER = "Speed\tSpace\tTime";

    std::string_view GetHeader() const override { return CSV_HEADER; }
    bool TryStart() override { return StartIf(Telemetry().GetLongitudinalSpeed(), Controls().GetBrake()); }
    AnalyzerState Execute() override;
};

/// Runs the analyzers on and below its object, for the vehicle on or above it.
class VehicleDataAnalyzer final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    void OnFixedStep() override;

private:
    Ref<Vehicle> mVehicle;
    std::vector<Ref<AbstractVehicleAnalyzer>> mAnalyzers;
};

} // namespace Orvo::Velmora

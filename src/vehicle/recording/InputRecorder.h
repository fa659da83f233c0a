// Recording a bike's controls step by step, playing them back, and reading between recorded steps.
#pragma once

#include "vehicle/bike/BikeControllerRecords.h"
#include "vehicle/input/BikeInputData.h"

#include <deque>

namespace Brightwhirl::Ibisco {

class RecordedInputData final : public DataAsset {
public:
    struct InputData {
        float steer = 0.0f;
        float throttle = 0.0f;
        float brake = 0.0f;
    };

    void addValues(float steer, float throttle, float brake) { inputData.push_back({steer, throttle, brake}); }
    InputData getValues(int index) const { return inputData.at(static_cast<size_t>(index)); }
    void clear() { inputData.clear(); }

    std::vector<InputData> inputData; ///< One for each fixed step.
};

class InputRecorder final : public Component {
public:
    void OnFixedStep() override;

    Ref<Handlebar::BikeInputData> inputController;
    Asset<RecordedInputData> recordedInputData;
    bool recordData = false;
    bool readData = false; ///< Switches itself off at the end of the recording.
    int frame = 0;         ///< The next step to play.
};

class InputDataInterpolator {
public:
    void Init(const std::deque<CachedInputData>& samples, float deltaTime);
    /// A time outside the samples gives the first or the last.
    void UpdateInput(float time, CachedInputData& input) const;

private:
    std::vector<CachedInputData> _inputDataList;
    float m_interval = 0.0f;
};

} // namespace Brightwhirl::Ibisco

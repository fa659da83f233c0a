/*
 * The recorder appends steer, throttle and brake to a data asset on fixed steps, or feeds them
 * back to the input record one frame at a time. The interpolator works apart from it: it copies a
 * run of evenly spaced samples and blends the two nearest to a given time.
 */
#include "vehicle/recording/InputRecorder.h"

namespace Brightwhirl::Ibisco {

REFLECT(RecordedInputData::InputData) {
    FIELD(steer);
    FIELD(throttle);
    FIELD(brake);
}

REFLECT(RecordedInputData, DataAsset) {
    FIELD(inputData);
}

REFLECT(InputRecorder, Component) {
    FIELD(inputController);
    FIELD(recordedInputData);
    FIELD(recordData);
    FIELD(readData);
    FIELD(frame);
}

void InputRecorder::OnFixedStep() {
    // Recording wins when both flags are set, and leaves the read position alone.
    if (recordData) {
        recordedInputData->addValues(inputController->steer, inputController->throttle, inputController->brake);
        return;
    }

    // Reading switches itself off after the last frame. The position stays at the end, so setting
    // the flag again plays nothing until frame is moved back.
    readData = readData && frame < std::ssize(recordedInputData->inputData);
    if (!readData)
        return;
    const RecordedInputData::InputData values = recordedInputData->getValues(frame++);
    inputController->SetSteer(values.steer);
    inputController->SetThrottle(values.throttle);
    inputController->SetBrake(values.brake);
}

void InputDataInterpolator::Init(const std::deque<CachedInputData>& samples, float deltaTime) {
    m_interval = deltaTime;
    _inputDataList.assign(samples.begin(), samples.end());
}

void InputDataInterpolator::UpdateInput(float time, CachedInputData& input) const {
    // Leaves the caller's input as it was. The check also keeps the division below from a zero
    // interval and the size from wrapping below 0.
    if (m_interval == 0.0f || _inputDataList.empty())
        return;

    const size_t last = _inputDataList.size() - 1;
    // With samples 0.02 s apart, a time of 0.05 gives place 2.5: index 2 and t 0.5, halfway
    // between samples 2 and 3. Times outside the run hold the first or last sample.
    const float place = Math::Clamp(time / m_interval, 0.0f, static_cast<float>(last));
    const auto index = static_cast<size_t>(Math::ToInt(place));
    const CachedInputData& from = _inputDataList.at(index);
    const CachedInputData& to = _inputDataList.at(std::min(index + 1, last));
    const float t = place - static_cast<float>(index);
    SetControls(input, BikeControls::Lerp(ControlsOf(from), ControlsOf(to), t));
    input.prev_steer = Math::Lerp(from.prev_steer, to.prev_steer, t);
    input.steer_speed = Math::Lerp(from.steer_speed, to.steer_speed, t);
}

} // namespace Brightwhirl::Ibisco

/*
 * The recorder gathers one frame for each fixed step in a buffer of its own and hands the lot to
 * the data asset when it stops. Playback reads that asset by a step counter and writes through the
 * clamping setters of its input record. In their automatic modes both wait for a race start event.
 */
#include "vehicle/input/PlayerInputData.h"

namespace Orvo::VKZ {

REFLECT(PlayerInputDataFrame) {
    FIELD(throttle);
    FIELD(brake);
    FIELD(steer);
}

REFLECT(PlayerInputDataContainer, DataAsset) {
    FIELD(DataFrames);
}

REFLECT(PlayerInputDataRecorder, Component) {
    FIELD(DataContainerRef);
    FIELD(InputDataRef);
    FIELD(AutoRecord);
    FIELD(RaceStartEvent);
    METHOD(StartRecording);
    METHOD(StopRecording);
}

REFLECT(PlayerInputDataPlayback, Component) {
    FIELD(DataContainerRef);
    FIELD(InputDataRef);
    FIELD(AutoPlayback);
    FIELD(RaceStartEvent);
    METHOD(StartPlaying);
    METHOD(StopPlaying);
}

void PlayerInputDataRecorder::OnEnable() {
    recordedDataFrames.clear();
    if (AutoRecord)
        RaceStartEvent->Register(this, &PlayerInputDataRecorder::OnRaceStart);
}

void PlayerInputDataRecorder::OnRaceStart() {
    // Listens for one start only: later races are ignored until the component is enabled again.
    RaceStartEvent->Unregister(this, &PlayerInputDataRecorder::OnRaceStart);
    StartRecording();
}

void PlayerInputDataRecorder::OnFixedStep() {
    if (recording)
        recordedDataFrames.push_back({InputDataRef->throttle, InputDataRef->brake, InputDataRef->steer});
}

void PlayerInputDataRecorder::StopRecording() {
    recording = false;
    PlayerInputDataContainer& container = *DataContainerRef;
    // Moves the frames out and leaves the buffer empty for the next recording. The asset's earlier
    // frames are replaced, even when nothing was recorded.
    container.DataFrames = std::exchange(recordedDataFrames, {});
}

void PlayerInputDataPlayback::OnEnable() {
    if (AutoPlayback)
        RaceStartEvent->Register(this, &PlayerInputDataPlayback::OnRaceStart);
}

void PlayerInputDataPlayback::OnRaceStart() {
    RaceStartEvent->Unregister(this, &PlayerInputDataPlayback::OnRaceStart);
    StartPlaying();
}

void PlayerInputDataPlayback::OnFixedStep() {
    if (!playing)
        return;
    const std::vector<PlayerInputDataFrame>& frames = DataContainerRef->DataFrames;
    // Under a faster time scale each frame is held for several steps: at a scale of 3, steps 0 to
    // 2 read frame 0 and steps 3 to 5 read frame 1. The lower bound of 1 keeps a scale near 0 from
    // dividing by zero.
    size_t index = currIdx / std::max(Math::ToInt(Time::Scale()), 1);
    if (index >= frames.size())
        index = currIdx = 0;

    const PlayerInputDataFrame& frame = frames.at(index);
    InputDataRef->SetThrottle(frame.throttle);
    InputDataRef->SetBrake(frame.brake);
    InputDataRef->SetSteer(frame.steer);
    ++currIdx;
}

void PlayerInputDataPlayback::StopPlaying() {
    // Unlike the wrap at the end of the frames, this also halts playback; the next start begins at
    // the first frame.
    playing = false;
    currIdx = 0;
}

} // namespace Orvo::VKZ

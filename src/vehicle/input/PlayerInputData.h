// For development: records a rider's throttle, brake and steer on each fixed step, and plays them back.
#pragma once

#include "core/events/GameEvent.h"
#include "vehicle/input/BikeInputData.h"

namespace Orvo::VKZ {

struct PlayerInputDataFrame {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
};

class PlayerInputDataContainer final : public DataAsset {
public:
    std::vector<PlayerInputDataFrame> DataFrames;
};

class PlayerInputDataRecorder final : public Component {
public:
    void OnEnable() override;
    void OnFixedStep() override;

    void StartRecording() { recording = true; }
    /// Only this writes the container.
    void StopRecording();

    Asset<PlayerInputDataContainer> DataContainerRef;
    Ref<Brightwhirl::Handlebar::BikeInputData> InputDataRef;
    bool AutoRecord = false; ///< From the next RaceStartEvent.
    Asset<GameEvent> RaceStartEvent;

private:
    void OnRaceStart();

    std::vector<PlayerInputDataFrame> recordedDataFrames;
    bool recording = false;
};

/// It starts over when the frames run out.
class PlayerInputDataPlayback final : public Component {
public:
    void OnEnable() override;
    void OnFixedStep() override;

    void StartPlaying() { playing = true; }
    void StopPlaying();

    Asset<PlayerInputDataContainer> DataContainerRef;
    Ref<Brightwhirl::Handlebar::BikeInputData> InputDataRef;
    bool AutoPlayback = false; ///< From the next RaceStartEvent.
    Asset<GameEvent> RaceStartEvent;

private:
    void OnRaceStart();

    bool playing = false;
    size_t currIdx = 0; ///< Steps played.
};

} // namespace Orvo::VKZ

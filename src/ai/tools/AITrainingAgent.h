// The training agent: lets a learning trainer search the settings of one AI rider. It hands the learning toolkit an
// observation of the rider's laps and receives an action vector, writes the actions into named float settings of the
// rider's configuration (AIMind::AiConfig) and of its spline sensor, lets the rider lap, and rewards each episode by
// its lap times, with penalty seconds for leaving the track, flipping and getting stuck. The best set that any agent
// rode is kept in the automatic tuning race mode.
//
// The agent steps the toolkit itself: once at Init, at evenly spaced points of a lap (stepsPerLap) and at each lap's
// end. The parameters change once an episode, at its first action. Seconds, metres, the telemetry's speed.
#pragma once

#include "ai/tools/AITuningConfiguration.h"
#include "ai/tools/AITuningDataCollector.h"
#include "ai/tools/LearningToolkit.h"
#include "core/events/GameEvent.h"
#include "db/DBTable.h"
#include "platform/math/Curve.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "vehicle/telemetry/TelemetryRecords.h"

namespace Platform::UI {
class Label;
}

namespace Orvo::VKZ {
class AutotuningGameMode;
}

namespace Orvo::Velmora {

class AIMind;
class AISplineInfoCollectorSensor;
class SplineFollower;
class VehicleDataProvider;

namespace AI {

/// One tunable setting: a float field, by its name, of the mind's configuration or of its spline sensor.
class AITrainingParameter final : public DBItem {
public:
    enum class AITrainingTarget { MIND_AI_CONFIG = 0, SPLINE_INFO_COLLECTOR_SENSOR = 1 };

    Vec2 Range{0.0f, 1.0f}; ///< Minimum and maximum.
    int ModelActionIndex = 0;
    AITrainingTarget Target = AITrainingTarget::MIND_AI_CONFIG;
    std::string AIPrefabTargetFieldName;
};

class AITrainingParameterTable final : public DBTable<AITrainingParameter> {};

} // namespace AI

using AI::AITrainingParameter;
using AI::AITrainingParameterTable;

/// One parameter set, in the order its parameters were first given a value.
class AITrainingParamConfiguration {
public:
    using Entry = std::pair<Asset<AITrainingParameter>, float>;

    bool IsEmpty() const { return TrainingParameterValues.empty(); }
    void CopyFrom(const AITrainingParamConfiguration& other) {
        TrainingParameterValues = other.TrainingParameterValues;
    }
    /// "- name : value -" for each entry.
    std::string ToString() const;
    void Set(const Asset<AITrainingParameter>& parameter, float value);
    /// None for a parameter without a value.
    std::optional<float> Get(const Asset<AITrainingParameter>& parameter) const;

    std::vector<Entry> TrainingParameterValues;
};

struct AITrainingSectorObservation {
    float forwardDrag = 0.0f; ///< Not filled.
    float lateralDrag = 0.0f; ///< Not filled.
    float speed = 0.0f;
    float distFromSpline = 0.0f;

    std::string ToString() const;
};

enum class AITrainingMode { EFFECTIVE_VALUE = 0, ADDITIVE = 1 };
enum class ObservationMode { OBSERVE_AVG_BIKE_BEHAVIOUR = 0, OBSERVE_CURRENT_PARAM_SET = 1, OBSERVE_BOTH = 2 };
enum class AITrainingRewardMode : int { NONE = 0, LAP_TIME = 2, AVG_SPEED = 4, SPLINE_DST = 8, ALL = -1 };
/// Read by nothing.
enum class AITrainingModeEnum { AI_TUNING = 0, AI_MAXSPEED = 1 };

/// Raised by nothing.
class AITrainingDataEvent final : public GameEvent {
public:
    std::string Details;
};

class AITrainingAgent final : public LearningAgent {
public:
    AITrainingAgent();

    void OnWake() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    /// Takes the rider (by default the scene's first AI mind) and asks for the first environment step.
    void Init(Ref<AIMind> targetMind);
    void Uninit();
    /// Does nothing.
    void GenerateTuningConfiguration() {}

    void OnLapDone(AITuningDataCollector::Nodes& nodes, float lapTime);
    void OnOutOfTrack();
    void OnFlip();
    void OnStuck();
    void RespositionVehicle(bool hard);

    void OnEpisodeBegin() override;
    void CollectObservations(LearningObservations& sensor) override;
    void OnActionReceived(std::span<const float> actions) override;
    void Heuristic(std::span<float> actions) override;

    /// The current value of the parameter's setting. Throws for a target or field that is not a float setting.
    float ReadSetting(const AITrainingParameter& parameter) const;
    void WriteSetting(const AITrainingParameter& parameter, float value) const;
    /// Every parameter's current value into the set.
    void FillAITrainingParam(AITrainingParamConfiguration& configuration) const;

    // Settings.
    bool isMotorbike = false;
    AITrainingMode TrainingMode = AITrainingMode::EFFECTIVE_VALUE;
    Velmora::ObservationMode ObservationMode = ObservationMode::OBSERVE_AVG_BIKE_BEHAVIOUR;
    bool disableVehicleSensors = true;
    BikeWheelsVehicleIndex FrontWheelIndex = BikeWheelsVehicleIndex::Front;
    BikeWheelsVehicleIndex BackWheelIndex = BikeWheelsVehicleIndex::Rear;
    Ref<UI::Label> UIText;
    Asset<GameEvent> AiActivationEvent;
    Asset<AITrainingParameterTable> AITrainingConfig;
    float trainingTimeScale = 1.0f;
    int maxTrainingSteps = 1000;
    int stepsPerLap = 1;
    int lapsPerEpisode = 1;
    int bestParamCheckAfterStep = 100;
    int trackSectors = 1;
    int hardRespawnFreq = 10;
    bool allowRespawnAfterFlips = true;
    int respawnAfterFlips = 5000;
    float minTimeTreshold = 30.0f;
    bool NormalizeReward = false;
    AITrainingRewardMode RewardMode = AITrainingRewardMode::LAP_TIME;
    Vec2 TargetTimeRange{60.0f, 200.0f};
    Vec2 TargetDistanceFromSplineRange{0.0f, 1.0f};
    Vec2 TargetSpeedRange{20.0f, 50.0f};
    float respawnMalusTime = 20.0f;
    float outOfTrackMalusTime = 0.15f;
    bool decayOutOfTrackMalus = false;
    float maxOutOfTrackMalus = 0.15f;
    float minOutOfTrackMalus = 0.1f;
    Curve outOfTrackDecayCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float flipMalusTime = 5.0f;
    float yFreeFallTreshold = -100.0f;
    float bestOverallBonusMultiplier = 1.0f;

    // The run, for a developer and the tests to watch.
    bool Ready() const { return ready; }
    int CurrentStep() const { return currStep; }
    float LocalLapTime() const { return localLapTime; }
    float CumulatedMalus() const { return cumulatedMalus; }
    float RespawnCount() const { return respawnCount; }
    float OutOfTrackCount() const { return outOfTrackCount; }
    float FlipCount() const { return flipCount; }
    float LatestLapTime() const { return latestLapTime; }
    const AITrainingParamConfiguration& CurrentParameters() const { return currParamConf; }
    const std::vector<AITrainingSectorObservation>& SectorObservations() const { return trackSectorObservations; }
    const AITuningDataCollector::Nodes& CollectedInfos() const { return nodesCollectedInfos; }
    Ref<SceneObject> HardRespawnPoint() const { return hardRespawnTransform; }

    /// The race's lap records: the rider's own laps end, or are discarded when shorter than minTimeTreshold.
    void OnLapRecorded(const TimeDataProvider::LapRecord& record);

private:
    void RequestStep();
    float EpisodeReward(float meanLapTime, bool newBest) const;
    void ClearCollectedInfos();
    void Unsubscribe();
    float* SettingOf(const AITrainingParameter& parameter) const;

    Ref<AIMind> mMind;
    Ref<VKZ::AutotuningGameMode> autotuningGameMode;
    /// Kept past Uninit for the last log of the best set, which the destruction writes.
    Ref<VKZ::AutotuningGameMode> lastGameMode;
    Ref<AITuningDataCollector> mCurrentDataCollector;
    Ref<AISplineInfoCollectorSensor> aiSplineInfoCollectorSensor;
    Ref<AITuningStartPosition> tuningStartPosition;
    Ref<SceneObject> hardRespawnTransform;
    Ref<TimeDataProvider> timeDataProvider;
    Ref<VehicleDataProvider> vehicleDataProvider;
    Ref<SplineFollower> splineFollower;
    AITuningDataCollector::Nodes nodesCollectedInfos;
    std::vector<float> lapsTime;
    float localLapTime = 0.0f;
    bool ready = false;
    bool currLapAborted = false;
    bool canApplyActions = false;
    int currStep = 0;
    float latestLapTime = 0.0f;
    float cumulatedMalus = 0.0f;
    float outOfTrackCount = 0.0f;
    float flipCount = 0.0f;
    float respawnCount = 0.0f;
    AITrainingParamConfiguration currParamConf;
    AITrainingParamConfiguration prevParamConf;
    std::vector<AITrainingSectorObservation> trackSectorObservations;
    std::map<std::string, Asset<AITrainingParameter>, std::less<>> trainingParamsByFieldDictionary;
    std::map<int, Asset<AITrainingParameter>> trainingParamsByActionIndexDictionary;
};

namespace AITrainingUtils {
/// Two sets, "AIConfigTuningElement" and "AISplineInfoTuningElement", of enabled float tuning parameters named by
/// the parameters' fields. Nothing in the game calls it.
void GenerateTuningParameters(const AITrainingParamConfiguration& bestParamConf, AITuningParametersMap& tuningParams);
} // namespace AITrainingUtils

} // namespace Orvo::Velmora

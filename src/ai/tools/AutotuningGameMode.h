// The development race modes that host the AI tuning tools. They spawn as the bike race mode does, and add tools to
// the riders:
// - AutotuningGameMode gives every AI rider a training agent (or a max-speed generator) and keeps the best lap time
//   and parameter set that any agent found;
// - AiTuningRaceGameMode takes its lap count from the race's laps configuration;
// - SplineRecordingGameMode is the mode that the racing-line recorder runs in, and adds nothing.
// The designers' state graphs drive the tools through the actions below: spawn, init, laps, uninit, quit.
#pragma once

#include "ai/tools/AITrainingAgent.h"
#include "db/GameModeConfs.h"
#include "platform/fsm/FsmAction.h"
#include "race/session/cast/BikeRaceGameMode.h"

namespace Orvo::Velmora {

/// Follows the laps of one AI rider through its tuning data collector, and after recordLap warm-up laps raises
/// mRaceEndEvent at every further lap. It writes no data.
class AIMaxSpeedGenerator final : public Component {
public:
    void Init(Ref<AIMind> mind);
    void Uninit();
    /// Raises the end event; nothing in the game calls it.
    void GenerateResult(AITuningDataCollector::Nodes& nodes, const DBVehicle* dbVehicle,
                        const DBVehicleSpec* dbVehicleSpec, const DBTrack* dbTrack, const DBWeather* dbWeather);
    void OnDestroy() override { Uninit(); }

    Asset<GameEvent> mRaceEndEvent;
    int recordLap = 0;

    int CurrentLap() const { return currLap; }

private:
    void OnLapDone(AITuningDataCollector::Nodes& nodes, float lapTime);

    Ref<AIMind> mMind;
    Ref<AITuningDataCollector> mCurrentDataCollector;
    int currLap = 0;
};

/// Marks the automatic tuning scene.
class Autotuner final : public Component {};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

struct AITrainingAgentMindBinding {
    Ref<AITrainingAgent> agent;
    Ref<AIMind> mind;
};

struct AIMaxSpeedGeneratorMindBinding {
    Ref<AIMaxSpeedGenerator> generator;
    Ref<AIMind> mind;
};

class AutotuningGameMode final : public BikeRaceGameMode, public Velmora::IAIAutoTuningRaceGameMode {
public:
    /// None until the spawn action has run.
    std::optional<std::vector<AITrainingAgentMindBinding>> activeTrainingAgents;
    std::optional<std::vector<AIMaxSpeedGeneratorMindBinding>> activeMaxspeedGenerators;
    float bestLapTime = Math::MaxFloat; ///< With the malus; seconds.
    AITrainingParamConfiguration bestParamConf;

protected:
    Step<> InitCustom() override;
};

class AiTuningRaceGameMode final : public BikeRaceGameMode {
protected:
    void InitRaceRules() override;
};

class SplineRecordingGameMode final : public BikeRaceGameMode {};

class TrainingAgentOperationFSMAction final : public FsmAction {
public:
    enum class TrainingAgentOperation { LAUNCH_PYTHON = 0, SPAWN_AGENT = 1, INIT_AGENT = 2, UNINIT_AGENT = 3 };

    void OnEnter() override;

    FsmObject AITrainingAgentPrefab; ///< The agent's template: an object, usually inactive, that is cloned.
    TrainingAgentOperation Operation = TrainingAgentOperation::SPAWN_AGENT;

private:
    Ref<AutotuningGameMode> autotuningGM;
};

class MaxspeedGeneratorOperationFSMAction final : public FsmAction {
public:
    enum class MaxspeedGeneratorOperation { SPAWN_GENERATOR = 0, INIT_GENERATOR = 1, UNINIT_GENERATOR = 2 };

    void OnEnter() override;

    FsmObject AIMaxSpeedGeneratorPrefab;
    MaxspeedGeneratorOperation Operation = MaxspeedGeneratorOperation::SPAWN_GENERATOR;

private:
    Ref<AutotuningGameMode> autotuningGM;
};

/// Quits the program at the end of a run.
class AutotuningQuitOrExitPlayModeFSMAction final : public FsmAction {
public:
    void OnEnter() override;
};

} // namespace Orvo::VKZ

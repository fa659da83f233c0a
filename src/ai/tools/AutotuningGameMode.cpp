/*
 * Lets a state machine equip and end tuning races. An action looks up the current
 * AutotuningGameMode, and its spawn operation clones a template for each AI mind and stores the
 * pairs of tool and mind in the mode. Later operations walk that stored list to start or stop the
 * tools, so spawning has to come first. A started generator listens to its mind's data collector
 * and raises the race end event once enough laps are counted.
 */
#include "ai/tools/AutotuningGameMode.h"

#include "ai/mind/AIMind.h"
#include "core/travel/SceneSystem.h"
#include "platform/scene/Runtime.h"
#include "race/events/RaceEvent.h"
#include "race/session/rules/DistanceRules.h"

namespace Orvo::Velmora {

REFLECT(AIMaxSpeedGenerator, Component) {
    FIELD(mRaceEndEvent);
    FIELD(recordLap);
}

REFLECT(Autotuner, Component) {}

void AIMaxSpeedGenerator::Init(Ref<AIMind> mind) {
    // Drops any earlier subscription, so a second Init does not count laps twice. The lap count
    // itself carries on from before.
    Uninit();
    mMind = mind;
    mCurrentDataCollector = mind ? mind->GetComponent<AITuningDataCollector>() : nullptr;
    if (!mCurrentDataCollector)
        throw std::runtime_error("[AIMaxSpeedGenerator] the mind has no tuning data collector");
    mCurrentDataCollector->OnLapDone.Add(this, &AIMaxSpeedGenerator::OnLapDone);
}

// May be called repeatedly, since the collector is cleared after the handler is removed. The mind
// and the lap count stay.
void AIMaxSpeedGenerator::Uninit() {
    if (mCurrentDataCollector)
        mCurrentDataCollector->OnLapDone.Remove(this, &AIMaxSpeedGenerator::OnLapDone);
    mCurrentDataCollector = nullptr;
}

void AIMaxSpeedGenerator::OnLapDone(AITuningDataCollector::Nodes&, float) {
    // The count before this lap is compared: from 0 with recordLap 2, the first two laps pass and
    // the third raises the event. Each later lap raises it again.
    const int lap = currLap++;
    if (lap < recordLap)
        return;
    if (mRaceEndEvent)
        mRaceEndEvent->Raise();
}

void AIMaxSpeedGenerator::GenerateResult(AITuningDataCollector::Nodes&, const DBVehicle*, const DBVehicleSpec*,
                                         const DBTrack*, const DBWeather*) {
    if (mRaceEndEvent)
        mRaceEndEvent->Raise();
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {
namespace {

Ref<AutotuningGameMode> CurrentAutotuningMode() {
    const SceneSystem* scenes = SceneSystem::Instance().Get();
    return scenes ? scenes->CurrentGameMode.As<AutotuningGameMode>() : nullptr;
}

/// A clone of the template for each AI mind of the scene, in the order the search finds them, with its tool.
template<class Tool, class Binding>
std::vector<Binding> SpawnForEveryMind(const FsmObject& prefab, std::string_view action) {
    if (!prefab.Value())
        throw std::runtime_error(fmt::format("[{}] no template to spawn", action));
    // A scene without minds gives an empty list, which is still a valid result and no error.
    std::vector<Binding> bindings;
    for (const Ref<AIMind>& mind : FindComponents<AIMind>()) {
        const Ref<SceneObject> instance = Instantiate(*prefab.Value());
        instance->SetActive(true);
        const Ref<Tool> tool = instance->GetComponentInChildren<Tool>();
        // Throwing here leaves the mode's former list in place, as the caller assigns only a
        // returned one.
        if (!tool)
            throw std::runtime_error(fmt::format("[{}] the template {} has no {}", action, instance->Name(),
                                                 ClassInfo::Get(typeid(Tool)).Name));
        bindings.push_back({tool, mind});
    }
    return bindings;
}

} // namespace

REFLECT_ENUM(TrainingAgentOperationFSMAction::TrainingAgentOperation, LAUNCH_PYTHON, SPAWN_AGENT, INIT_AGENT,
             UNINIT_AGENT);
REFLECT_ENUM(MaxspeedGeneratorOperationFSMAction::MaxspeedGeneratorOperation, SPAWN_GENERATOR, INIT_GENERATOR,
             UNINIT_GENERATOR);

REFLECT(AutotuningGameMode, BikeRaceGameMode) {}
REFLECT(AiTuningRaceGameMode, BikeRaceGameMode) {}
REFLECT(SplineRecordingGameMode, BikeRaceGameMode) {}

REFLECT(TrainingAgentOperationFSMAction, FsmAction) {
    FIELD(AITrainingAgentPrefab);
    FIELD(Operation);
}

REFLECT(MaxspeedGeneratorOperationFSMAction, FsmAction) {
    FIELD(AIMaxSpeedGeneratorPrefab);
    FIELD(Operation);
}

REFLECT(AutotuningQuitOrExitPlayModeFSMAction, FsmAction) {}

Step<> AutotuningGameMode::InitCustom() {
    bestParamConf = {};
    co_await BikeRaceGameMode::InitCustom();
}

void AiTuningRaceGameMode::InitRaceRules() {
    // The base call comes first and the lap count is written last, so the race's configuration
    // decides it.
    BikeRaceGameMode::InitRaceRules();
    const Ref<LapsRaceRule> laps = GetRaceRule<LapsRaceRule>();
    if (!laps)
        throw std::runtime_error("[AiTuningRaceGameMode] the mode has no laps rule");
    // The cast gives null for a null pointer too, so a missing configuration and one of another
    // kind end in the same error.
    const auto* conf = dynamic_cast<const DBLapsRaceGameModeConf*>(Race()->GameModeConf.Get());
    if (!conf)
        throw std::runtime_error("[AiTuningRaceGameMode] the race's configuration is no laps configuration");
    laps->NumLaps = conf->NumLaps;
}

void TrainingAgentOperationFSMAction::OnEnter() {
    autotuningGM = CurrentAutotuningMode();
    if (!autotuningGM) {
        Log::Error("[TrainingAgentOperationFSMAction] current game mode is not an AutotuningGameMode");
        Finish();
        return;
    }
    using enum TrainingAgentOperation;
    AutotuningGameMode& mode = *autotuningGM;
    switch (Operation) {
    case LAUNCH_PYTHON:
        Log::Warning("[TrainingAgentOperationFSMAction] TrainingAgentOperation.LAUNCH_PYTHON not implemented yet");
        break;
    case SPAWN_AGENT:
        mode.activeTrainingAgents = SpawnForEveryMind<AITrainingAgent, AITrainingAgentMindBinding>(
            AITrainingAgentPrefab, "TrainingAgentOperationFSMAction");
        break;
    case INIT_AGENT:
    case UNINIT_AGENT:
        // Both operations need an earlier SPAWN_AGENT. The list is kept after UNINIT_AGENT, so the
        // same agents can be initialised again.
        if (!mode.activeTrainingAgents) {
            Log::Error("[TrainingAgentOperationFSMAction] no training agent available");
            break;
        }
        for (const AITrainingAgentMindBinding& binding : *mode.activeTrainingAgents) {
            if (!binding.agent)
                continue;
            if (Operation == INIT_AGENT)
                binding.agent->Init(binding.mind);
            else
                binding.agent->Uninit();
        }
        break;
    }
    // Each case arrives here, even after a logged error; an exception from the spawn or from Init
    // passes it by.
    Finish();
}

void MaxspeedGeneratorOperationFSMAction::OnEnter() {
    autotuningGM = CurrentAutotuningMode();
    // Finishes without a log, unlike the training action.
    if (!autotuningGM) {
        Finish();
        return;
    }
    using enum MaxspeedGeneratorOperation;
    AutotuningGameMode& mode = *autotuningGM;
    // Spawning is tested first, as it alone may run without a list.
    if (Operation == SPAWN_GENERATOR) {
        mode.activeMaxspeedGenerators = SpawnForEveryMind<AIMaxSpeedGenerator, AIMaxSpeedGeneratorMindBinding>(
            AIMaxSpeedGeneratorPrefab, "MaxspeedGeneratorOperationFSMAction");
    } else if (!mode.activeMaxspeedGenerators) {
        Log::Error("[MaxspeedGeneratorOperationFSMAction] no generator available");
    } else {
        for (const AIMaxSpeedGeneratorMindBinding& binding : *mode.activeMaxspeedGenerators) {
            if (!binding.generator)
                continue;
            if (Operation == INIT_GENERATOR)
                binding.generator->Init(binding.mind);
            else
                binding.generator->Uninit();
        }
    }
    Finish();
}

// Needs no tuning mode, unlike the two actions above: the request goes to the runtime, and the
// action then finishes.
void AutotuningQuitOrExitPlayModeFSMAction::OnEnter() {
    Runtime::Current().RequestQuit();
    Finish();
}

} // namespace Orvo::VKZ

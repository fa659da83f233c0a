/*
 * Drives a learning loop in which a vehicle's AI settings are the actions and its laps are the
 * evidence. Init must come first: it finds the mind, hooks the lap and collector reports and
 * requests the opening environment step. OnFixedStep then gathers values per spline node, while
 * the reports add penalty seconds and counts. A recorded lap or a hard respawn leads to OnLapDone,
 * which condenses the nodes into sectors, updates the best set, ends the episode when enough laps
 * are in and requests the next step. The toolkit callbacks turn these results into observations
 * and write received actions into the live settings through SettingOf.
 */
#include "ai/tools/AITrainingAgent.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "ai/tools/AutotuningGameMode.h"
#include "core/gamemode/GameMode.h"
#include "core/gamemode/PlayerController.h"
#include "core/math/MathUtils.h"
#include "core/travel/SceneSystem.h"
#include "platform/ui/text/Label.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/SplineFollower.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora {
namespace {

constexpr std::string_view StepLog = "[AITrainingAgent] = Environment Step";

// ALL is -1, which has every bit set, so it matches whichever flag is asked for; NONE is 0 and
// matches none. LAP_TIME with AVG_SPEED, 2 | 4 = 6, matches those two but not SPLINE_DST, 8.
bool HasFlag(AITrainingRewardMode mode, AITrainingRewardMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

// Keeps NaN out of the observation vector. The stored sector values and the recorded statistics
// are not converted, so NaN can still appear there.
float NotANumberAsMinusOne(float value) {
    return std::isnan(value) ? -1.0f : value;
}

// May be null, and OnLapDone is written to run without a mode: laps are still timed and rewarded,
// but no best set is kept.
Ref<VKZ::AutotuningGameMode> CurrentAutotuningMode() {
    const SceneSystem* scenes = SceneSystem::Instance().Get();
    return scenes ? scenes->CurrentGameMode.As<VKZ::AutotuningGameMode>() : nullptr;
}

} // namespace

REFLECT_ENUM(AITrainingParameter::AITrainingTarget, MIND_AI_CONFIG, SPLINE_INFO_COLLECTOR_SENSOR);
REFLECT_ENUM(AITrainingMode, EFFECTIVE_VALUE, ADDITIVE);
REFLECT_ENUM(ObservationMode, OBSERVE_AVG_BIKE_BEHAVIOUR, OBSERVE_CURRENT_PARAM_SET, OBSERVE_BOTH);
REFLECT_ENUM(AITrainingRewardMode, NONE, LAP_TIME, AVG_SPEED, SPLINE_DST, ALL);
REFLECT_ENUM(AITrainingModeEnum, AI_TUNING, AI_MAXSPEED);

REFLECT(AITrainingParameter, DBItem) {
    FIELD(Range);
    FIELD(ModelActionIndex);
    FIELD(Target);
    FIELD(AIPrefabTargetFieldName);
}

REFLECT(AITrainingParameterTable, DBTable<AITrainingParameter>) {}

REFLECT(AITrainingDataEvent, GameEvent) {
    FIELD(Details);
}

REFLECT(AITrainingAgent, LearningAgent) {
    FIELD(isMotorbike);
    FIELD(TrainingMode);
    FIELD(ObservationMode);
    FIELD(disableVehicleSensors);
    FIELD(FrontWheelIndex);
    FIELD(BackWheelIndex);
    FIELD(UIText);
    FIELD(AiActivationEvent);
    FIELD(AITrainingConfig);
    FIELD(trainingTimeScale);
    FIELD(maxTrainingSteps);
    FIELD(stepsPerLap);
    FIELD(lapsPerEpisode);
    FIELD(bestParamCheckAfterStep);
    FIELD(trackSectors);
    FIELD(hardRespawnFreq);
    FIELD(allowRespawnAfterFlips);
    FIELD(respawnAfterFlips);
    FIELD(minTimeTreshold);
    FIELD(NormalizeReward);
    FIELD(RewardMode);
    FIELD(TargetTimeRange);
    FIELD(TargetDistanceFromSplineRange);
    FIELD(TargetSpeedRange);
    FIELD(respawnMalusTime);
    FIELD(outOfTrackMalusTime);
    FIELD(decayOutOfTrackMalus);
    FIELD(maxOutOfTrackMalus);
    FIELD(minOutOfTrackMalus);
    FIELD(outOfTrackDecayCurve);
    FIELD(flipMalusTime);
    FIELD(yFreeFallTreshold);
    FIELD(bestOverallBonusMultiplier);
}

// The parameter sets.

std::string AITrainingParamConfiguration::ToString() const {
    std::string text;
    for (const auto& [parameter, value] : TrainingParameterValues)
        text += fmt::format("- {0} : {1} -", parameter->AIPrefabTargetFieldName, value);
    return text;
}

// A linear search that replaces in place, so a second value does not move an entry: setting A to
// 1, B to 2 and then A to 3 leaves A : 3 followed by B : 2.
void AITrainingParamConfiguration::Set(const Asset<AITrainingParameter>& parameter, float value) {
    const auto found = std::ranges::find(TrainingParameterValues, parameter, &Entry::first);
    if (found == TrainingParameterValues.end())
        TrainingParameterValues.emplace_back(parameter, value);
    else
        found->second = value;
}

std::optional<float> AITrainingParamConfiguration::Get(const Asset<AITrainingParameter>& parameter) const {
    const auto found = std::ranges::find(TrainingParameterValues, parameter, &Entry::first);
    return found == TrainingParameterValues.end() ? std::nullopt : std::optional(found->second);
}

std::string AITrainingSectorObservation::ToString() const {
    return fmt::format("Avg Forward Drag: {0}\nAvg Lateral Drag: {1}\nAvg Speed: {2}\nAvg Dist Spline: {3}\n",
                       forwardDrag, lateralDrag, speed, distFromSpline);
}

// The life of an agent.

AITrainingAgent::AITrainingAgent() {
    // There are no actions until OnWake has read the parameter table and derived the count.
    ContinuousActionsCount = 0;
}

// Must run before Init, which relies on the sector vector and the parameter set prepared here.
// Without a parameter table the agent keeps zero actions, and its laps can still be measured.
void AITrainingAgent::OnWake() {
    nodesCollectedInfos.clear();
    lapsTime.clear();
    // A negative count is raised to zero first, because casting it straight to size_t would ask
    // for an enormous vector.
    trackSectorObservations.assign(static_cast<size_t>(std::max(trackSectors, 0)), {});
    currParamConf = {};
    prevParamConf = {};
    // From here on environment steps come from RequestStep, which ties them to progress along the
    // lap instead of to the clock.
    LearningAcademy::Instance().SetAutomaticSteppingEnabled(false);
    if (!AITrainingConfig)
        return;
    int actions = 0;
    for (const Asset<AITrainingParameter>& parameter : AITrainingConfig->Items) {
        trainingParamsByFieldDictionary[parameter->AIPrefabTargetFieldName] = parameter;
        // If two parameters share an action index, the later one in the table takes the entry and
        // the earlier one receives no action.
        trainingParamsByActionIndexDictionary[parameter->ModelActionIndex] = parameter;
        // Zero is a placeholder that fixes the order of the set. In ADDITIVE mode Init replaces it
        // with the live value.
        currParamConf.Set(parameter, 0.0f);
        // The action vector must reach the highest index, not merely match the number of
        // parameters: indices 0, 1 and 4 give 5 actions, and OnActionReceived skips 2 and 3.
        actions = std::max(actions, parameter->ModelActionIndex + 1);
    }
    ContinuousActionsCount = actions;
}

// Throws when there is no mind or the mind has no vehicle. Otherwise it ends with the agent ready
// and one environment step already requested.
void AITrainingAgent::Init(Ref<AIMind> targetMind) {
    mMind = targetMind ? targetMind : FindComponent<AIMind>();
    if (!mMind)
        throw std::runtime_error("[AITrainingAgent] no AI mind to train");
    if (disableVehicleSensors)
        for (const Ref<AINearbyVehiclesSensor>& sensor : mMind->GetComponents<AINearbyVehiclesSensor>())
            mMind->DisableSensor(*sensor);
    autotuningGameMode = CurrentAutotuningMode();
    lastGameMode = autotuningGameMode;
    if (const Ref<RaceGameState> state = RaceGameState::Current()) {
        timeDataProvider = state->GetRaceDataProvider<TimeDataProvider>();
        if (timeDataProvider)
            timeDataProvider->lapTimeRecorded.Add(this, &AITrainingAgent::OnLapRecorded);
    }
    const Ref<Vehicle> vehicle = mMind->Vehicle();
    if (!vehicle)
        throw std::runtime_error("[AITrainingAgent] the mind has no vehicle");
    vehicleDataProvider = vehicle->GetVehicleDataProvider();
    splineFollower = vehicle->GetSplineFollower();
    mCurrentDataCollector = mMind->GetComponent<AITuningDataCollector>();
    if (mCurrentDataCollector) {
        mCurrentDataCollector->SetMind(mMind);
        mCurrentDataCollector->Reset();
        mCurrentDataCollector->OnOutOfTrack.Add(this, &AITrainingAgent::OnOutOfTrack);
        mCurrentDataCollector->OnFlip.Add(this, &AITrainingAgent::OnFlip);
        mCurrentDataCollector->OnStuck.Add(this, &AITrainingAgent::OnStuck);
    }
    aiSplineInfoCollectorSensor = mMind->GetComponentInChildren<AISplineInfoCollectorSensor>();
    // Additive steps start from what the rider uses now, so the set is filled from the live
    // settings. The spline sensor has to be looked up before this, since SettingOf throws for a
    // sensor parameter without it.
    if (TrainingMode == AITrainingMode::ADDITIVE)
        FillAITrainingParam(currParamConf);
    tuningStartPosition = FindComponent<AITuningStartPosition>();
    if (tuningStartPosition) {
        hardRespawnTransform = tuningStartPosition->Owner();
    } else {
        // With no start position in the scene, the vehicle's pose at this moment becomes the hard
        // respawn point. A separate object holds it, so it stays put while the vehicle drives
        // away.
        const Transform& pose = vehicleDataProvider->GetTransform();
        hardRespawnTransform = SceneObject::Create("AITrainingAgentRespawnPoint");
        hardRespawnTransform->GetTransform().SetPose(pose.Position(), pose.Rotation());
    }
    // The decay starts from its upper end; OnLapDone recomputes the value after each finished lap.
    if (decayOutOfTrackMalus)
        outOfTrackMalusTime = maxOutOfTrackMalus;
    // This scale is global and affects more than the agent. OnDestroy sets it back to 1.
    Time::SetScale(trainingTimeScale);
    // Has to be set before the first step, because the toolkit callbacks return at once while it
    // is false.
    ready = true;
    RequestStep();
    localLapTime = 0.0f;
    // Counts the step just requested, so that OnFixedStep does not ask for it again at the start
    // of the lap.
    ++currStep;
    if (const SceneSystem* scenes = SceneSystem::Instance().Get();
        scenes && scenes->CurrentGameMode && !scenes->CurrentGameMode->PlayerControllers.empty())
        if (const Ref<PlayerController>& first = scenes->CurrentGameMode->PlayerControllers.front())
            first->SetAIControlled(true);
}

// Runs from both Uninit and OnDestroy. After Uninit the two references are null, so the second
// call does nothing.
void AITrainingAgent::Unsubscribe() {
    if (timeDataProvider)
        timeDataProvider->lapTimeRecorded.Remove(this, &AITrainingAgent::OnLapRecorded);
    if (mCurrentDataCollector) {
        mCurrentDataCollector->OnOutOfTrack.Remove(this, &AITrainingAgent::OnOutOfTrack);
        mCurrentDataCollector->OnFlip.Remove(this, &AITrainingAgent::OnFlip);
        mCurrentDataCollector->OnStuck.Remove(this, &AITrainingAgent::OnStuck);
    }
}

void AITrainingAgent::Uninit() {
    ready = false;
    // Must precede the clearing below: the handlers are removed through timeDataProvider and
    // mCurrentDataCollector.
    Unsubscribe();
    mMind = nullptr;
    autotuningGameMode = nullptr;
    mCurrentDataCollector = nullptr;
    aiSplineInfoCollectorSensor = nullptr;
    tuningStartPosition = nullptr;
    hardRespawnTransform = nullptr;
    timeDataProvider = nullptr;
    vehicleDataProvider = nullptr;
    splineFollower = nullptr;
}

void AITrainingAgent::OnDestroy() {
    Unsubscribe();
    Time::SetScale(1.0f);
    // The mode outlives Uninit for this line; once the mode itself is gone there is no best to tell.
    if (const Ref<VKZ::AutotuningGameMode> mode = lastGameMode) {
        Log::Info("[TrainingAgent] ----------------------------------");
        Log::Info("[TrainingAgent] BEST OVERALL - LapTime : {0} - Conf: {1}", mode->bestLapTime,
                  mode->bestParamConf.ToString());
    }
}

void AITrainingAgent::RequestStep() {
    Log::Info("{}", StepLog);
    LearningAcademy::Instance().EnvironmentStep();
}

// The settings that the parameters name.

namespace {

// Finds the field by its reflected name. A missing field and a field of another type both end in
// the same exception, so a misspelt table entry stops the run instead of being ignored.
float* FloatSetting(Instance target, const AITrainingParameter& parameter) {
    const std::optional<FieldRef> field = target.Field(parameter.AIPrefabTargetFieldName);
    float* value = field ? field->As<float>() : nullptr;
    if (!value)
        throw std::invalid_argument(fmt::format("[AITrainingAgent] {} is no float setting of {}",
                                                parameter.AIPrefabTargetFieldName, target.Class->Name));
    return value;
}

} // namespace

// Reading and writing share this lookup. The pointer leads into the rider's own configuration or
// sensor, which is why a const method can hand out something writable. Use it at once and do not
// store it, as the agent does not own the target.
float* AITrainingAgent::SettingOf(const AITrainingParameter& parameter) const {
    if (!mMind)
        throw std::runtime_error("[AITrainingAgent] not initialised");
    switch (parameter.Target) {
    case AITrainingParameter::AITrainingTarget::MIND_AI_CONFIG:
        return FloatSetting(Instance::Of(mMind->AiConfig()), parameter);
    case AITrainingParameter::AITrainingTarget::SPLINE_INFO_COLLECTOR_SENSOR:
        if (!aiSplineInfoCollectorSensor)
            throw std::runtime_error(
                fmt::format("[AITrainingAgent] no spline sensor for {}", parameter.AIPrefabTargetFieldName));
        return FloatSetting(Instance::Of(*aiSplineInfoCollectorSensor), parameter);
    }
    // Reached when Target holds a number outside the enumeration.
    throw std::out_of_range(fmt::format("[AITrainingAgent] parameter {} has no target {}",
                                        parameter.AIPrefabTargetFieldName, static_cast<int>(parameter.Target)));
}

float AITrainingAgent::ReadSetting(const AITrainingParameter& parameter) const {
    return *SettingOf(parameter);
}

void AITrainingAgent::WriteSetting(const AITrainingParameter& parameter, float value) const {
    *SettingOf(parameter) = value;
}

// Needs Init to have set the mind, because ReadSetting throws without one. An entry that is
// already in the set keeps its place.
void AITrainingAgent::FillAITrainingParam(AITrainingParamConfiguration& configuration) const {
    if (!AITrainingConfig)
        return;
    for (const Asset<AITrainingParameter>& parameter : AITrainingConfig->Items)
        configuration.Set(parameter, ReadSetting(*parameter));
}

// Measuring the laps.

void AITrainingAgent::OnFixedStep() {
    // Runs once per physics step and keeps peak values for the spline node the vehicle is at, as
    // several steps can fall on the same node. Nothing is measured before Init or while the
    // follower has no spline.
    if (!ready || !splineFollower || !splineFollower->MySpline())
        return;
    const Spline& line = *splineFollower->MySpline();
    // Sized at the first measured step, when the spline is known. ClearCollectedInfos later resets
    // the values but keeps this size, so node indices stay valid.
    if (nodesCollectedInfos.empty())
        nodesCollectedInfos.resize(static_cast<size_t>(line.PointsCount()));
    const float stepTime = Time::Delta();
    localLapTime += stepTime;
    // A vehicle that has fallen this low counts as stuck. The return skips measuring, since its
    // position has just been changed by the respawn.
    if (vehicleDataProvider->GetTransform().Position().y < yFreeFallTreshold) {
        OnStuck();
        return;
    }
    if (!splineFollower->HasCurrentPoint())
        return;
    const int index = splineFollower->CurrentPoint().Idx();
    if (index < 0 || index >= std::ssize(nodesCollectedInfos))
        return;

    // Slip is averaged over the wheels that touch the ground. With slip.y of 0.2 in front and 0.4
    // at the rear the mean is 0.3; with the front wheel in the air it is 0.4, not 0.2.
    Vec2 slip{};
    int counted = 0;
    const auto count = [&](int wheel) {
        WheelState state;
        if (vehicleDataProvider->GetWheelState(wheel, state) && state.isGrounded) {
            slip += state.currentSlip;
            ++counted;
        }
    };
    if (isMotorbike) {
        count(static_cast<int>(FrontWheelIndex));
        count(static_cast<int>(BackWheelIndex));
    } else {
        for (int wheel = 0; wheel < vehicleDataProvider->GetWheelsCount(); ++wheel)
            count(wheel);
    }
    AITuningDataCollector::NodeCollectedInfo& node = nodesCollectedInfos[static_cast<size_t>(index)];
    // With all wheels in the air there is nothing to divide by, and the node keeps its earlier
    // drag values.
    if (counted > 0) {
        node.mForwardDrag = std::max(node.mForwardDrag, slip.y / static_cast<float>(counted));
        node.mMaxLateralDrag = std::max(node.mMaxLateralDrag, slip.x / static_cast<float>(counted));
    }
    node.mSpeed = std::max(node.mSpeed, vehicleDataProvider->GetSpeed());
    if (node.mLateralDistanceFromSpline < std::abs(splineFollower->LateralDistance()))
        node.mLateralDistanceFromSpline = splineFollower->LateralDistance();

    // Spreads the steps over the lap by node index. With 100 nodes and stepsPerLap 4 the stride is
    // 25: starting from currStep 1, passing node 25 makes it 2 and requests a step, passing node
    // 50 makes it 3 and requests another, and passing node 75 makes it 4, which requests none
    // because the lap's end does. A stepsPerLap of zero would divide by zero, hence the test.
    const int stride = stepsPerLap == 0 ? 0 : std::ssize(nodesCollectedInfos) / stepsPerLap;
    if (currStep * stride < index) {
        ++currStep;
        if (currStep < stepsPerLap)
            RequestStep();
    }
}

void AITrainingAgent::OnLapRecorded(const TimeDataProvider::LapRecord& record) {
    // The provider reports laps of other vehicles too; those must not end this rider's lap.
    if (!mMind || record.vehicle != mMind->Vehicle())
        return;
    // The race's own time is only logged. The threshold, the best time and the reward use
    // localLapTime, which this agent sums itself.
    const double recorded = record.delta.TotalSeconds();
    if (localLapTime >= minTimeTreshold) {
        Log::Info("[TrainingAgent] Lap {0} - time: {1} (GS Time: {2}) - conf: {3}", record.lap, localLapTime, recorded,
                  currParamConf.ToString());
        OnLapDone(nodesCollectedInfos, localLapTime);
    } else {
        // A discarded lap restarts the clock and nothing else: the collected nodes and the
        // penalties carry over into the next lap.
        Log::Info("[TrainingAgent] DISCARDED Lap {0} Time is too low! - time: {1} (GS Time: {2}) - conf: {3}",
                  record.lap, localLapTime, recorded, currParamConf.ToString());
    }
    localLapTime = 0.0f;
}

// Closes a lap, whether completed or aborted by a hard respawn. The order matters: statistics and
// reward read the penalties, counts and nodes, so these may be cleared only afterwards.
void AITrainingAgent::OnLapDone(AITuningDataCollector::Nodes& nodes, float lapTime) {
    LearningAcademy& academy = LearningAcademy::Instance();
    // Integer division leaves a remainder out: 100 nodes in 3 sectors give 33 each, covering nodes
    // 0 to 98, and node 99 belongs to no sector.
    const int per = trackSectors <= 0 ? 0 : std::ssize(nodes) / trackSectors;
    std::string summary = currParamConf.ToString() + "\n";
    for (int i = 0; i < std::ssize(trackSectorObservations); ++i) {
        AITrainingSectorObservation& sector = trackSectorObservations[static_cast<size_t>(i)];
        float speed = 0.0f;
        float distance = 0.0f;
        for (int n = i * per; n < (i + 1) * per; ++n) {
            speed += nodes[static_cast<size_t>(n)].mSpeed;
            distance += nodes[static_cast<size_t>(n)].mLateralDistanceFromSpline;
        }
        // A sector of no node is not a number, and observed as -1.
        sector.speed = speed / static_cast<float>(per);
        sector.distFromSpline = distance / static_cast<float>(per);
        academy.RecordStatistic(fmt::format("Sector {} Avg Speed", i + 1), sector.speed);
        academy.RecordStatistic(fmt::format("Sector {} Avg Distance from Spline", i + 1), sector.distFromSpline);
        summary += fmt::format("Sector {0}:\n-------------------------------\n{1}", i + 1, sector.ToString());
    }
    academy.RecordStatistic("Lap Time", lapTime);
    academy.RecordStatistic("Cumulated Malus", cumulatedMalus);
    // The respawn and out-of-track counts run over the whole episode and are cleared in
    // OnEpisodeBegin, as is the flip count, which OnFlip also restarts after a respawn. The
    // penalty seconds above cover a single lap.
    academy.RecordStatistic("Respawn Count", respawnCount);
    academy.RecordStatistic("Flip Count", flipCount);
    academy.RecordStatistic("OOT Count", outOfTrackCount);
    if (UIText)
        UIText->SetText(summary + fmt::format("-------------------------------\nLast lapTime: {0:.3f}\nMalus: {1}\n",
                                              lapTime, cumulatedMalus));

    // Penalties count as lap time: 80 s with one respawn at 20 s is treated as 100 s, both for the
    // best set and for the reward.
    const float effective = lapTime + cumulatedMalus;
    bool newBest = false;
    const Ref<VKZ::AutotuningGameMode> mode = autotuningGameMode;
    // An aborted lap is excluded because its time covers just part of the track and could look
    // like a record. An equal time does not replace the best, and laps before
    // bestParamCheckAfterStep do not compete.
    if (mode && !currLapAborted && effective < mode->bestLapTime &&
        academy.TotalStepCount() >= bestParamCheckAfterStep) {
        mode->bestParamConf.CopyFrom(currParamConf);
        mode->bestLapTime = effective;
        newBest = true;
        Log::Info("[TrainingAgent] NEW BEST - LapTime : {0} - Conf: {1}", effective, currParamConf.ToString());
    } else if (TrainingMode == AITrainingMode::ADDITIVE) {
        // Without a new best, the additive search falls back on the best set, or on the previous
        // one while no best exists. This changes the agent's record; the rider's settings are
        // written in OnActionReceived.
        currParamConf.CopyFrom(mode && !mode->bestParamConf.IsEmpty() ? mode->bestParamConf : prevParamConf);
    }
    lapsTime.push_back(effective);
    latestLapTime = effective;

    // An aborted lap counts towards the episode as well. With lapsPerEpisode at 1 or below, each
    // lap ends an episode.
    if (std::ssize(lapsTime) >= lapsPerEpisode) {
        const float mean =
            std::accumulate(lapsTime.begin(), lapsTime.end(), 0.0f) / static_cast<float>(lapsTime.size());
        // Has to come before EndEpisode, so that the reward belongs to the episode being closed,
        // and before ClearCollectedInfos, because a normalized reward reads the nodes.
        SetReward(EpisodeReward(mean, newBest));
        lapsTime.clear();
        Log::Info("[AITrainingAgent] = End Episode");
        EndEpisode();
    }
    cumulatedMalus = 0.0f;
    currLapAborted = false;
    if (decayOutOfTrackMalus) {
        // Progress runs from 0 to 1 and stays at 1 once maxTrainingSteps is passed. With limits of
        // 0.1 and 0.15, a curve value of 0.5 gives 0.1 + 0.5 * 0.05 = 0.125 s per report.
        const float steps =
            std::clamp(static_cast<float>(academy.StepCount()), 0.0f, static_cast<float>(maxTrainingSteps));
        const float x = maxTrainingSteps > 0 ? steps / static_cast<float>(maxTrainingSteps) : 0.0f;
        outOfTrackMalusTime =
            minOutOfTrackMalus + outOfTrackDecayCurve.Evaluate(x) * (maxOutOfTrackMalus - minOutOfTrackMalus);
    }
    ClearCollectedInfos();
    // Requested last, when latestLapTime and the sector values already describe the finished lap
    // for CollectObservations.
    RequestStep();
}

// Without NormalizeReward the result is the negated mean time and RewardMode has no effect: 100 s
// gives -100, and a new best with a multiplier of 2 gives -50. With it, the result lies between 0
// and 1 and newBest plays no part.
float AITrainingAgent::EpisodeReward(float meanLapTime, bool newBest) const {
    if (!NormalizeReward)
        return newBest ? -meanLapTime / bestOverallBonusMultiplier : -meanLapTime;
    // Clamps before mapping, so values outside the range give exactly 0 or 1. For a range of 60 to
    // 200, a time of 95 becomes 35 / 140 = 0.25, and the time term below is then 0.75.
    const auto normal = [](float value, Vec2 range) {
        return MathUtils::Remap(std::clamp(value, range.x, range.y), range, Vec2(0.0f, 1.0f));
    };
    float distance = 0.0f;
    float speed = 0.0f;
    // The nodes are cleared after each lap, so distance and speed describe the last lap of the
    // episode, while meanLapTime covers all of its laps.
    for (const AITuningDataCollector::NodeCollectedInfo& node : nodesCollectedInfos) {
        distance += node.mLateralDistanceFromSpline;
        speed += node.mSpeed;
    }
    // At least 1, so an empty node list gives zero averages instead of a division by zero.
    const auto nodes = static_cast<float>(std::max<size_t>(nodesCollectedInfos.size(), 1));
    float sum = 0.0f;
    int terms = 0;
    if (HasFlag(RewardMode, AITrainingRewardMode::LAP_TIME)) {
        sum += 1.0f - normal(meanLapTime, TargetTimeRange);
        ++terms;
    }
    if (HasFlag(RewardMode, AITrainingRewardMode::SPLINE_DST)) {
        sum += 1.0f - normal(std::abs(distance / nodes), TargetDistanceFromSplineRange);
        ++terms;
    }
    if (HasFlag(RewardMode, AITrainingRewardMode::AVG_SPEED)) {
        // Not inverted like the other two terms, since a higher speed is the better result.
        sum += normal(speed / nodes, TargetSpeedRange);
        ++terms;
    }
    // Averaging keeps the reward in the same range however many terms are chosen: 0.75 and 0.5
    // give 0.625. With no term chosen the reward is 0.
    return terms == 0 ? 0.0f : sum / static_cast<float>(terms);
}

void AITrainingAgent::ClearCollectedInfos() {
    std::ranges::fill(nodesCollectedInfos, AITuningDataCollector::NodeCollectedInfo{});
}

// The collector's reports.

void AITrainingAgent::OnOutOfTrack() {
    // Charged per report, so a longer excursion costs more if the collector reports it repeatedly:
    // ten reports at 0.15 s add 1.5 s.
    cumulatedMalus += outOfTrackMalusTime;
    outOfTrackCount += 1.0f;
}

void AITrainingAgent::OnFlip() {
    flipCount += 1.0f;
    // Past the limit a flip is handled as being stuck, including that penalty and a respawn. The
    // count then restarts, or the next flip report would trigger another respawn.
    if (allowRespawnAfterFlips && flipCount >= static_cast<float>(respawnAfterFlips)) {
        OnStuck();
        flipCount = 0.0f;
    }
    // Scaled by the step time, which makes flipMalusTime a rate: at 5 and a step of 0.02 s, one
    // report adds 0.1 s.
    cumulatedMalus += flipMalusTime * Time::Delta();
}

void AITrainingAgent::OnStuck() {
    Log::Info("[TrainingAgent] Stuck");
    // Charged before the respawn, because a hard one closes the lap at once and OnLapDone reads
    // and then clears the sum.
    cumulatedMalus += respawnMalusTime;
    respawnCount += 1.0f;
    const int respawns = static_cast<int>(respawnCount);
    // With hardRespawnFreq 10, respawns 10, 20 and so on within an episode are hard. Zero or less
    // turns hard respawns off and also avoids a modulo by zero.
    RespositionVehicle(hardRespawnFreq > 0 && respawns % hardRespawnFreq == 0);
}

void AITrainingAgent::RespositionVehicle(bool hard) {
    const Ref<Vehicle> vehicle = mMind ? mMind->Vehicle() : nullptr;
    const Ref<SplineRepositioner> repositioner = vehicle ? vehicle->GetSplineRepositioner() : nullptr;
    // A soft respawn puts the vehicle back on the middle of the spline and the lap goes on, with
    // its clock and collected nodes untouched.
    if (!hard) {
        if (repositioner)
            repositioner->Reposition(ESplineSide::eCenter, 0.0f);
        return;
    }
    // Requests the steps that the rest of the lap would have brought: at currStep 2 of 4, two
    // more. An aborted lap thus does not shorten the sequence of steps.
    while (currStep < stepsPerLap) {
        RequestStep();
        ++currStep;
    }
    if (repositioner && hardRespawnTransform)
        repositioner->Reposition(hardRespawnTransform->GetTransform());
    Log::Info("[TrainingAgent] Hard respawn Lap aborted Time {0} - conf: {1}", localLapTime, currParamConf.ToString());
    // Must be set before OnLapDone, which checks it to keep this lap from becoming the best and
    // clears it again.
    currLapAborted = true;
    OnLapDone(nodesCollectedInfos, localLapTime);
    if (mMind)
        mMind->Reset();
    if (AiActivationEvent)
        AiActivationEvent->Raise();
    // The lap was closed here and not through OnLapRecorded, so the clock has to be restarted here
    // too.
    localLapTime = 0.0f;
}

// The toolkit's calls.

void AITrainingAgent::OnEpisodeBegin() {
    if (!ready)
        return;
    Log::Info("[AITrainingAgent] = Episode Begin");
    currStep = 0;
    respawnCount = outOfTrackCount = flipCount = 0.0f;
    // Opens the episode for one set of actions; OnActionReceived closes it again after applying
    // them.
    canApplyActions = true;
}

// The number and order of values form a contract with the trained model. With 3 sectors the lap
// part has 3 * 2 + 4 = 10 values; OBSERVE_BOTH with 5 parameters makes 15. Changing trackSectors
// or the parameter table changes this size.
void AITrainingAgent::CollectObservations(LearningObservations& sensor) {
    if (!ready)
        return;
    Log::Info("[AITrainingAgent] = Collect Observations");
    if (ObservationMode != ObservationMode::OBSERVE_CURRENT_PARAM_SET) {
        for (const AITrainingSectorObservation& sector : trackSectorObservations) {
            sensor.AddObservation(NotANumberAsMinusOne(sector.distFromSpline));
            sensor.AddObservation(NotANumberAsMinusOne(sector.speed));
        }
        sensor.AddObservation(latestLapTime);
        sensor.AddObservation(respawnCount);
        sensor.AddObservation(flipCount);
        sensor.AddObservation(outOfTrackCount);
    }
    if (ObservationMode != ObservationMode::OBSERVE_AVG_BIKE_BEHAVIOUR && AITrainingConfig)
        for (const Asset<AITrainingParameter>& parameter : AITrainingConfig->Items)
            sensor.AddObservation(ReadSetting(*parameter));
    // A lap time is reported once. Observations at later steps show 0 until another lap is done.
    latestLapTime = 0.0f;
}

void AITrainingAgent::OnActionReceived(std::span<const float> actions) {
    if (!ready)
        return;
    prevParamConf.CopyFrom(currParamConf);
    if (!canApplyActions) {
        Log::Info("[AITrainingAgent] = Action received but episode is not complete, ignoring");
        return;
    }
    Log::Info("[AITrainingAgent] = Actions Received");
    // Without a connected trainer the actions are taken as setting values and not as fractions of
    // a range, which matches what Heuristic writes.
    const bool trained = LearningAcademy::Instance().IsCommunicatorOn();
    for (int k = 0; k < std::ssize(actions); ++k) {
        const auto found = trainingParamsByActionIndexDictionary.find(k);
        if (found == trainingParamsByActionIndexDictionary.end())
            continue;
        const Asset<AITrainingParameter>& parameter = found->second;
        const float action = actions[static_cast<size_t>(k)];
        float value = action;
        if (trained && TrainingMode == AITrainingMode::ADDITIVE) {
            // Maps the action to a change between -1 and 1, in the setting's own unit. A setting
            // of 3.0 with action 0.75 moves by 0.5 to 3.5, an action of 0.5 leaves it alone, and
            // Range limits the result.
            const float step = MathUtils::Remap(std::clamp(action, 0.0f, 1.0f), {0.0f, 1.0f}, {-1.0f, 1.0f});
            value = std::clamp(ReadSetting(*parameter) + step, parameter->Range.x, parameter->Range.y);
        } else if (trained) {
            // The action picks a point within Range: 0.25 in a range of 2 to 6 gives 3.
            value = MathUtils::Remap(std::clamp(action, 0.0f, 1.0f), {0.0f, 1.0f}, parameter->Range);
        }
        currParamConf.Set(parameter, value);
    }
    // Writes the whole set, including entries that no action addressed in this call.
    for (const auto& [parameter, value] : currParamConf.TrainingParameterValues)
        WriteSetting(*parameter, value);
    canApplyActions = false;
}

// Answers with the settings as they are, so applying these actions without a trainer leaves the
// rider unchanged. Indices outside the action span are skipped.
void AITrainingAgent::Heuristic(std::span<float> actions) {
    if (!ready || !AITrainingConfig)
        return;
    for (const Asset<AITrainingParameter>& parameter : AITrainingConfig->Items)
        if (parameter->ModelActionIndex >= 0 && parameter->ModelActionIndex < std::ssize(actions))
            actions[static_cast<size_t>(parameter->ModelActionIndex)] = ReadSetting(*parameter);
}

// Handing the best set to the tuning director's form.

void AITrainingUtils::GenerateTuningParameters(const AITrainingParamConfiguration& bestParamConf,
                                               AITuningParametersMap& tuningParams) {
    // Earlier contents of the map are dropped. An unknown target throws before either set is
    // stored, which leaves the map empty.
    tuningParams = {};
    AITuningParameters config;
    config.SetId(ObjectId("AIConfigTuningElement"));
    AITuningParameters spline;
    spline.SetId(ObjectId("AISplineInfoTuningElement"));
    for (const auto& [parameter, value] : bestParamConf.TrainingParameterValues) {
        const ObjectId name(parameter->AIPrefabTargetFieldName);
        auto tuning = std::make_shared<AITuningParameter>(name);
        tuning->SetFloat(value);
        tuning->SetEnabled(true);
        switch (parameter->Target) {
        case AITrainingParameter::AITrainingTarget::MIND_AI_CONFIG: config.AddParameter(name, std::move(tuning)); break;
        case AITrainingParameter::AITrainingTarget::SPLINE_INFO_COLLECTOR_SENSOR:
            spline.AddParameter(name, std::move(tuning));
            break;
        default:
            throw std::out_of_range(fmt::format("training parameter {} has no target {}",
                                                parameter->AIPrefabTargetFieldName,
                                                static_cast<int>(parameter->Target)));
        }
    }
    // Both sets are stored even if no parameter fell into one of them, so a reader finds both
    // keys.
    tuningParams[config.Id()] = std::move(config);
    tuningParams[spline.Id()] = std::move(spline);
}

} // namespace Orvo::Velmora

/*
 * Sets up one rider's mind and switches its parts on and off as the race goes. Init gathers
 * sensors, decisions and behaviours into dictionaries by id, then starts the state machine and
 * joins the AISystem. Enabling a behaviour or decision by id brings in the sensors that it names,
 * and theirs in turn; disabling it lets go of those that nothing else uses. The active lists kept
 * here are what the layer updates walk, so their order matters. Init needs the vehicle and the
 * state machine to be set beforehand.
 */
#include "ai/mind/AIMind.h"

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/decisions/AIDecision.h"
#include "ai/filters/AIInputFilter.h"
#include "ai/input/AIVehicleInputProvider.h"
#include "ai/sensors/AISensor.h"
#include "ai/system/AISystem.h"
#include "core/math/MathUtils.h"
#include "db/AICompetitorConfigData.h"
#include "platform/fsm/StateMachine.h"
#include "platform/graphics/DebugDraw.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/TrackManager.h"

namespace Orvo::Velmora {
namespace {

constexpr const char* StartRunningVariable = "StartRunning";
constexpr const char* RaceFinishedVariable = "RaceFinished";
constexpr const char* RaceFinishedEvent = "RaceFinished";

/// All are in the dictionary before any is checked, since one may depend on a later one.
template<class Part>
void Adopt(AIMind& mind, std::unordered_map<ObjectId, Ref<Part>>& dictionary, auto&... initArguments) {
    dictionary.clear();
    const std::vector<Ref<Part>> parts = mind.GetComponentsInChildren<Part>();
    for (const Ref<Part>& part : parts) {
        part->Init(mind, initArguments...);
        // Of two parts with the same id both get Init, but the later one takes the entry, so the
        // earlier can't be switched on by id.
        dictionary[part->Id()] = part;
    }
    for (const Ref<Part>& part : parts)
        part->CheckDependencies();
}

/// None when there is no such part, or it is active already.
template<class Part>
Ref<Part> FindInactive(const std::unordered_map<ObjectId, Ref<Part>>& dictionary, const std::vector<Ref<Part>>& active,
                       ObjectId id) {
    const auto entry = dictionary.find(id);
    const bool found = entry != dictionary.end() && std::ranges::find(active, entry->second) == active.end();
    return found ? entry->second : nullptr;
}

/// Takes the part out of the list; none when it is not there.
template<class Part>
Ref<Part> Extract(std::vector<Ref<Part>>& active, ObjectId id) {
    const auto entry = std::ranges::find(active, id, &Part::Id);
    if (entry == active.end())
        return nullptr;
    // Copied before the erase, which destroys the list's own reference and leaves the iterator
    // unusable.
    const Ref<Part> part = *entry;
    active.erase(entry);
    return part;
}

template<class Part>
void ResetAll(std::vector<Ref<Part>>& active) {
    for (const Ref<Part>& part : active)
        part->Reset();
    // Clearing leaves the capacity alone, so the room made by ReserveForEveryPart outlives a
    // reset.
    active.clear();
}

} // namespace

// Names each field of the struct, even those that no step reads; a new field needs its line here
// to be reflected.
REFLECT(AIConfig) {
    FIELD(mTargetToSteerFactor);
    FIELD(mTargetToSteerPow);
    FIELD(mTargetToSteerCurve);
    FIELD(mGripBySpeed);
    FIELD(mSteerByShareOfGrip);
    FIELD(mSteerPreviewTime);
    FIELD(mLineCurveSteerFromSpeed);
    FIELD(mLineCurveSteerFullSpeed);
    FIELD(mMinSpeed);
    FIELD(mMaxSpeed);
    FIELD(mSafeBorderDist);
    FIELD(mDeltaSpeedNoThrottle);
    FIELD(mDeltaSpeedFulThrottleStep);
    FIELD(mThrottleStep);
    FIELD(mThrottleRampsFromItsOwn);
    FIELD(mMaxThrottle);
    FIELD(mDeltaSpeedNoBrake);
    FIELD(mDeltaSpeedFullBrakeStep);
    FIELD(mBrakeStep);
    FIELD(mMaxBrake);
    FIELD(mBreakStepMulByDeltaSpeed);
    FIELD(mCurvatureToSpeed);
    FIELD(mHorizontalSize);
    FIELD(mVerticalSize);
    FIELD(mSplineSampleAddendaBySkill);
    FIELD(mSpeedRefBySkillDelta);
    FIELD(mCurvatureAddBySkill);
    FIELD(mMaxSpeedBySkillDelta);
    FIELD(mSplineSampleMaxDistanceOffsetByError);
    FIELD(mSplineLateralOffsetByError);
    FIELD(mCurvatureMaxEvaluationError);
    FIELD(mCollAvoidMinTTRByAggDelta);
    FIELD(mCollAvoidSafeDistanceAddByAggDelta);
    FIELD(mCollAvoidVehicleSizeAddByAggDelta);
    FIELD(mCollAvoidMaxDeltaSideNormToStartAvoidAt0Agg);
}

REFLECT(AIMind::AIParameters) {
    FIELD(mOvertakeDistance);
}

REFLECT_ENUM(AIMind::EStartType, eStartOnGrid, eStartRunning);

// Covers the public settings and links; the active lists, targets and step results are run-time
// state and stay out.
REFLECT(AIMind, Component) {
    FIELD(mHackCompConfig);
    FIELD(trajectorySpline);
    FIELD(splineFollower);
    FIELD(mStartType);
    FIELD(mConfig);
    FIELD(mPsyche);
    FIELD(mInputProvider);
    FIELD(mVehicle);
    FIELD(mFsm);
    FIELD(mSteerMinValueForPriority);
    FIELD(mThrottleMinValueForPriprity);
    FIELD(mActiveInputFilters);
    FIELD(mAiParameters);
}

void AIMind::Init() {
    m_telemetry = mVehicle->GetVehicleDataProvider();
    mVehicleTransform = m_telemetry->GetTransform();
    const Ref<RaceGameState> race = RaceGameState::Current();
    const Ref<RaceDataProvider> ranking = race ? race->GetRaceDataProvider<RaceDataProvider>() : nullptr;
    mVehicleData = ranking ? ranking->GetVehicleData(mVehicle) : nullptr;

    // Sensors go first, because the dependency checks of decisions and behaviours look their ids
    // up in the sensor dictionary.
    Adopt(*this, SensorsDictionary, *m_telemetry);
    Adopt(*this, DecisionsDictionary);
    Adopt(*this, BehavioursDictionary, *m_telemetry);
    ReserveForEveryPart();
    // Filters come from the configured list rather than a dictionary: they get the mind here, but
    // neither Init nor a dependency check.
    for (const Ref<AIInputFilter>& filter : mActiveInputFilters)
        filter->mMind = this;

    // Set before the machine is enabled, so that its very first state can already branch on it.
    SetFsmFlag(StartRunningVariable, mStartType == EStartType::eStartRunning);
    mFsm->SetEnabled(true);
    // A derived class hooks in here with all parts found, but before EnableMind lets the AISystem
    // step this mind.
    OnInit();
    EnableMind();
}

// The graph switches parts on and off all race long: each list has room for all that could join it, so that no
// switch allocates once the race is under way.
void AIMind::ReserveForEveryPart() {
    mActiveSensors.reserve(SensorsDictionary.size());
    mActiveDecisions.reserve(DecisionsDictionary.size());
    for (Behaviours* list :
         {&mActiveBehaviours, &mSpeedAndPositionActiveBehaviours, &mSteerAndThrottleBreakActiveBehaviours})
        list->reserve(BehavioursDictionary.size());

    // The most that could ever listen to one sensor: with 10 sensors, 4 decisions and 6
    // behaviours, each sensor makes room for 20.
    const size_t listeners = SensorsDictionary.size() + DecisionsDictionary.size() + BehavioursDictionary.size();
    for (const auto& [id, sensor] : SensorsDictionary) {
        sensor->ReserveListeners(listeners);
        sensor->ReserveSensors();
    }
    for (const auto& [id, decision] : DecisionsDictionary)
        decision->ReserveSensors();
    for (const auto& [id, behaviour] : BehavioursDictionary)
        behaviour->ReserveSensors();
}

// Has to come before Init, which takes the telemetry and transform from the vehicle. The vehicle
// must not be null.
void AIMind::BindToVehicle(Ref<Velmora::Vehicle> vehicle) {
    SetVehicle(vehicle);
    SetInputProvider(vehicle->GetComponentInChildren<AIVehicleInputProvider>());
}

void AIMind::SetSpline(Asset<Velmora::Spline> spline) {
    m_spline = trajectorySpline = spline;
    // The move comes last, since the line above still copies from the parameter.
    splineFollower->SetMySpline(std::move(spline));
}

void AIMind::ConfigurePsyche(Asset<AICompetitorConfigData> competitorConfig) {
    mPsyche->Configure(std::move(competitorConfig));
}

void AIMind::EnableMind() {
    if (const Ref<AISystem> system = AISystem::Instance())
        system->RegisterMind(*this);
}

void AIMind::DisableMind() {
    if (const Ref<AISystem> system = AISystem::Instance())
        system->DeregisterMind(*this);
}

void AIMind::Reset() {
    splineFollower->Reset();
    mWhiteboard.Reset();
    ResetAll(mActiveSensors);
    ResetAll(mActiveBehaviours);
    // These two hold the same behaviours as mActiveBehaviours, which have just been reset, so
    // emptying them is enough.
    mSpeedAndPositionActiveBehaviours.clear();
    mSteerAndThrottleBreakActiveBehaviours.clear();
    ResetAll(mActiveDecisions);
    // Restarted last, so that whatever the graph switches on from its first state goes into empty
    // lists.
    mFsm->SetEnabled(false);
    mFsm->SetEnabled(true);
}

// The flag is written before the event, so a transition that the event triggers reads the new
// value. The event is sent for false too.
void AIMind::SetRaceFinished(bool finished) {
    SetFsmFlag(RaceFinishedVariable, finished);
    mFsm->SendEvent(RaceFinishedEvent);
}

// A graph without a variable of that name is left as it is, with no message.
void AIMind::SetFsmFlag(std::string_view name, bool value) {
    if (bool* variable = mFsm->FindVariable<bool>(name))
        *variable = value;
}

// Only m_spline changes; trajectorySpline and the mind's follower stay on the racing line.
void AIMind::UpdateRaceInfo() {
    m_spline = TrackManager::Instance()->Spline();
}

// Telemetry's 10 m/s comes out as 36. Throttle and brake control puts the minus sign on for a bike
// moving backwards.
float AIMind::SpeedKmh() const {
    return m_telemetry->GetSpeed() * MathUtils::MS_TO_KMH;
}

bool AIMind::IsHuman() const {
    return mVehicleData && mVehicleData->IsHuman();
}

// Strictly greater, so that equal priorities count as equivalent, which sorting and the search for
// an insertion place both rely on.
bool AIMind::ExecPrioritySorter::operator()(const Ref<BaseAIBehaviour>& first,
                                            const Ref<BaseAIBehaviour>& second) const {
    return first->Priority().mExecutionPriority > second->Priority().mExecutionPriority;
}

// Enabling and disabling both ask here, so a behaviour must keep its contribution type while
// active, or it would be erased from the wrong list.
AIMind::Behaviours& AIMind::ActiveListOf(const BaseAIBehaviour& behaviour) {
    return behaviour.MyContributionType() == BaseAIBehaviour::ContributionType::SpeedAndPosition
               ? mSpeedAndPositionActiveBehaviours
               : mSteerAndThrottleBreakActiveBehaviours;
}

void AIMind::EnableBehaviour(ObjectId behaviourId) {
    const Ref<BaseAIBehaviour> behaviour = FindInactive(BehavioursDictionary, mActiveBehaviours, behaviourId);
    if (!behaviour)
        return;
    behaviour->SetEnabled(true);
    // Before the EnableBehaviour hook, so that the hook can already look its sensors up.
    ResolveDependencies(*behaviour);
    mActiveBehaviours.push_back(behaviour);

    // After its equals, so that a graph orders those by enabling them in turn.
    Behaviours& list = ActiveListOf(*behaviour);
    // In a list with priorities 5, 3, 3 a new 3 goes to the end and a new 4 right after the 5.
    list.insert(std::ranges::upper_bound(list, behaviour, mExecPrioritySorter), behaviour);
    behaviour->EnableBehaviour();
}

void AIMind::DisableBehaviour(ObjectId behaviourId) {
    const Ref<BaseAIBehaviour> behaviour = Extract(mActiveBehaviours, behaviourId);
    if (!behaviour)
        return;
    behaviour->SetEnabled(false);
    std::erase(ActiveListOf(*behaviour), behaviour);
    ReleaseDependencies(*behaviour);
    behaviour->DisableBehaviour();
}

void AIMind::EnableDecision(ObjectId decisionId) {
    if (const Ref<AIDecision> decision = FindInactive(DecisionsDictionary, mActiveDecisions, decisionId)) {
        ResolveDependencies(*decision);
        // The order counts: the strategic layer sends the transition of the first decision in this
        // list that holds.
        mActiveDecisions.push_back(decision);
        decision->EnableDecision();
    }
}

void AIMind::DisableDecision(ObjectId decisionId) {
    if (const Ref<AIDecision> decision = Extract(mActiveDecisions, decisionId)) {
        ReleaseDependencies(*decision);
        decision->DisableDecision();
    }
}

// Links both ways: the sensor learns who needs it, and the listener can find it by id. A missing
// sensor is logged by ActivateSensor and skipped. Sensors must not depend on each other in a
// circle, since each resolves its own dependencies before it counts as active.
void AIMind::ResolveDependencies(AISensorsListener& listener) {
    for (const ObjectId id : listener.SensorDependenciesIds()) {
        const Ref<AISensor> active = FindSensor(mActiveSensors, id);
        if (const Ref<AISensor> sensor = active ? active : ActivateSensor(id)) {
            sensor->AddSensorListener(listener);
            listener.AddSensor(sensor);
        }
    }
}

// The reverse of ResolveDependencies. With two behaviours on one sensor, disabling the first
// leaves it running and disabling the second stops it, which releases that sensor's own
// dependencies the same way.
void AIMind::ReleaseDependencies(AISensorsListener& listener) {
    for (const ObjectId id : listener.SensorDependenciesIds()) {
        if (const Ref<AISensor> sensor = FindSensor(mActiveSensors, id)) {
            sensor->RemoveListener(listener);
            if (!sensor->HasDependentEntities())
                DisableSensor(*sensor);
        }
    }
}

Ref<AISensor> AIMind::ActivateSensor(ObjectId objectId) {
    const auto entry = SensorsDictionary.find(objectId);
    if (entry == SensorsDictionary.end()) {
        Log::Error("Sensor {0} is missing", objectId.ToString());
        return nullptr;
    }
    const Ref<AISensor> sensor = entry->second;
    if (FindSensor(mActiveSensors, objectId)) {
        Log::Warning("Sensor already active");
        return sensor;
    }
    ResolveDependencies(*sensor);

    // Found only now, as resolving the dependencies may have inserted into this list and
    // invalidated iterators. The sensor goes right after the last one it needs: with A, B, C
    // active and a need for A and B, it lands between B and C. UpdateAISensors walks this order,
    // so what it reads is from the same step.
    auto place = mActiveSensors.begin();
    for (const ObjectId id : sensor->SensorDependenciesIds())
        if (const auto dependency = std::ranges::find(mActiveSensors, id, &AISensor::Id);
            dependency != mActiveSensors.end())
            place = std::max(place, dependency + 1);
    mActiveSensors.insert(place, sensor);
    sensor->EnableSensor();
    return sensor;
}

void AIMind::DisableSensor(AISensor& sensor) {
    // The dictionary still holds the sensor, so the reference stays good for the lines below.
    std::erase(mActiveSensors, &sensor);
    ReleaseDependencies(sensor);
    sensor.DisableSensor();
}

// Drawn at the mind's own transform, not the vehicle's. Sizes of 4 by 4 give half extents of 2, 0
// and 2, a flat box. Decisions draw nothing here.
void AIMind::DrawDebug() const {
    const Transform& transform = GetTransform();
    DebugDraw::Box(transform.Position() + Math::Up, transform.Rotation(),
                   0.5f * Vec3(mConfig.mHorizontalSize, 0.0f, mConfig.mVerticalSize), Color::Green);
    for (const Ref<AISensor>& sensor : mActiveSensors)
        sensor->DrawDebug();
    for (const Ref<BaseAIBehaviour>& behaviour : mActiveBehaviours)
        behaviour->DrawDebug();
    for (const Ref<AIInputFilter>& filter : mActiveInputFilters)
        filter->DrawDebug();
}

} // namespace Orvo::Velmora

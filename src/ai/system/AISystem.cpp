/*
 * Shares out the fixed step among the riders' minds. Each layer gathers time until its period is
 * reached, then serves the next few minds in turn. The first layer to run in a step also refreshes
 * the race info and places of the whole field and the sensors of the minds it serves; later layers
 * of that step work with what is there. Minds, colliders and places are parallel lists, backed by
 * two maps, so registering and removing must change them all together.
 */
#include "ai/system/AISystem.h"

#include "ai/mind/AIMind.h"
#include "core/events/GameEvent.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Collider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/TrackManager.h"

namespace Orvo::Velmora {
namespace {

/// At most one call is due in a step; what is left over counts towards the next.
bool IsDue(float& gathered, float period, float fixedStep) {
    // With a step of 0.02 and a period of 0.045, the third step reaches 0.06 and is due, leaving
    // 0.015; the fifth reaches 0.055 and is due again.
    gathered += fixedStep;
    if (gathered < period)
        return false;
    gathered -= period;
    return true;
}

} // namespace

REFLECT(AISystem, RaceAI) {
    FIELD(mOpponentsConfigurator);
    FIELD(mOpponentsTimesGenerator);
    FIELD(mAIUpdateStrategicStepDeltaTime);
    FIELD(mAIUpdateTacticalStepDeltaTime);
    FIELD(mAIUpdateControlStepDeltaTime);
    FIELD(NumMindsUpdatePerStep);
    FIELD(RaceStartEvent);
}

Step<> AISystem::Init() {
    // The layers keep time from the race's set-up on, and again from its start: the system lives from the boot, and
    // the steps that a boot, a menu or the grid took before (the circuit's dressing, the intro that a player watches)
    // must not decide in which steps a race's riders think.
    ResetLayersTime();
    // A second Init without an Uninit between only restarts the layers' time; the handlers are not
    // registered twice.
    if (!mInited) {
        m_raceData = RaceGameState::Current()->GetRaceDataProvider<RaceDataProvider>();
        // Kept in a member so that Uninit unregisters from the very event used here.
        m_postRaceEvent = m_raceData->GameStatePostRaceEvent;
        GameEvent::Register(m_postRaceEvent, this, &AISystem::OnRaceEnd);
        GameEvent::Register(RaceStartEvent, this, &AISystem::ResetLayersTime);
        mInited = true;
    }
    co_await NextFrame();
}

Step<> AISystem::Uninit() {
    if (mInited) {
        GameEvent::Unregister(m_postRaceEvent, this, &AISystem::OnRaceEnd);
        GameEvent::Unregister(RaceStartEvent, this, &AISystem::ResetLayersTime);
        mInited = false;
    }
    co_await NextFrame();
}

void AISystem::ResetLayersTime() {
    // The turns start over as well, so each layer begins again with the mind registered first.
    mStrategicCurrentTime = mTacticCurrentTime = mControlCurrentTime = 0.0f;
    m_lastStrategicIdx = m_lastTacticalIdx = m_lastControlIdx = 0;
}

void AISystem::OnRaceEnd() {
    // The event alone is not enough: the minds are told only if the race state is PostRace by
    // then.
    if (m_raceData->GetRaceState() == RaceDataProvider::RaceState::PostRace)
        SetRaceFinishedToAllAI();
}

void AISystem::SetRaceFinishedToAllAI() {
    for (const Ref<AIMind>& mind : mMinds)
        mind->SetRaceFinished(true);
}

void AISystem::RegisterMind(AIMind& mind) {
    if (mMindToColliderDict.contains(mind))
        return;
    // The mind must already have its vehicle and data provider here, as both are dereferenced.
    const Ref<Collider> collider = mind.Vehicle()->GetVehicleDataProvider()->GetCollider();
    mMinds.emplace_back(mind);
    mColliders.push_back(collider);
    // A place starts out as not known, until the next ReadPlaces fills it.
    mPlaces.emplace_back();
    mMindToColliderDict[mind] = collider;
    mColliderToMindDict[collider] = mind;
}

void AISystem::DeregisterMind(AIMind& mind) {
    const auto entry = mMindToColliderDict.find(mind);
    if (entry == mMindToColliderDict.end())
        return;
    // One position serves all three lists, since they share their order.
    const auto place = std::ranges::find(mMinds, entry->first) - mMinds.begin();
    mMinds.erase(mMinds.begin() + place);
    mColliders.erase(mColliders.begin() + place);
    mPlaces.erase(mPlaces.begin() + place);
    // The entry goes last, because it names the collider to remove from the other map.
    mColliderToMindDict.erase(entry->second);
    mMindToColliderDict.erase(entry);
    // A turn kept from the longer list could point past its end: with four minds and a turn of 3,
    // removing one would make the at() in ServeMinds throw.
    m_lastStrategicIdx = m_lastTacticalIdx = m_lastControlIdx = 0;
}

Ref<Collider> AISystem::GetColliderByMind(Ref<AIMind> mind) const {
    const auto entry = mMindToColliderDict.find(mind);
    return entry == mMindToColliderDict.end() ? nullptr : entry->second;
}

Ref<AIMind> AISystem::GetMindByCollider(Ref<Collider> coll) const {
    const auto entry = mColliderToMindDict.find(coll);
    return entry == mColliderToMindDict.end() ? nullptr : entry->second;
}

void AISystem::OnFixedStep() {
    // Capped at the number of minds, so that no mind is served twice in one call. With no minds it
    // is 0, which also keeps ServeMinds from taking a remainder by zero.
    m_numMindUpdatePerStep = std::min(NumMindsUpdatePerStep, static_cast<int>(mMinds.size()));
    m_sensorUpdatedThisFrame = false;

    const float step = Time::Delta();
    // Tactical runs before control, so when both are due in a step, a mind served by both hands
    // over what it has just worked out.
    if (IsDue(mTacticCurrentTime, mAIUpdateTacticalStepDeltaTime, step))
        UpdateTacticLayerAI(std::max(mAIUpdateTacticalStepDeltaTime, step));
    if (IsDue(mControlCurrentTime, mAIUpdateControlStepDeltaTime, step))
        UpdateControlLayerAI(std::max(mAIUpdateControlStepDeltaTime, step));
    if (IsDue(mStrategicCurrentTime, mAIUpdateStrategicStepDeltaTime, step))
        UpdateStrategicLayerAI(std::max(mAIUpdateStrategicStepDeltaTime, step));
}

void AISystem::UpdateStrategicLayerAI(float step) {
    ServeMinds(&AIMind::UpdateStrategicLayerAI, step, m_lastStrategicIdx);
}

void AISystem::UpdateTacticLayerAI(float step) {
    ServeMinds(&AIMind::UpdateTacticalLayerAI, step, m_lastTacticalIdx);
}

void AISystem::UpdateControlLayerAI(float step) {
    ServeMinds(&AIMind::UpdateControlLayerAI, step, m_lastControlIdx);
}

// Only the first layer of a step has its riders collect their sensors.
void AISystem::ServeMinds(void (AIMind::*layer)(float), float step, size_t& next) {
    UpdateAISplineInfos();
    if (!m_sensorUpdatedThisFrame)
        ReadPlaces();
    // Lowers the flag on every way out, exceptions included, so SensedPlaces is empty again once
    // the call ends. Until then it stays up through the first layer's own work too, not just while
    // sensors collect.
    const struct Sensing {
        explicit Sensing(bool& flag, bool on) : Flag(flag) { Flag = on; }
        ~Sensing() { Flag = false; }
        bool& Flag;
    } sensing(mSensing, !m_sensorUpdatedThisFrame);
    for (int served = 0; served < m_numMindUpdatePerStep; ++served) {
        AIMind& mind = *mMinds.at(next);
        // Five minds at two a call are served as 0 and 1, then 2 and 3, then 4 and 0.
        next = (next + 1) % mMinds.size();
        if (!m_sensorUpdatedThisFrame)
            mind.UpdateAISensors(step);
        (mind.*layer)(step);
    }
    // Set only after the loop, which reads the flag for each mind it serves.
    m_sensorUpdatedThisFrame = true;
}

void AISystem::ReadPlaces() {
    for (size_t k = 0; k < mMinds.size(); ++k) {
        Place& place = mPlaces[k];
        // Cleared first, so that a mind skipped below does not keep its place from an earlier
        // step.
        place.Known = false;
        const AIMind* mind = mMinds[k].Get();
        const Ref<Vehicle> vehicle = mind ? mind->Vehicle() : nullptr;
        const Ref<SplineFollower> follower = vehicle ? vehicle->GetSplineFollower() : nullptr;
        if (!follower)
            continue;
        place = {mind->GetTransform().Position(), follower->CurrentPoint().DistanceOnSpline(), true};
    }
}

void AISystem::UpdateAISplineInfos() {
    // Later layers of the same step find this work done.
    if (m_sensorUpdatedThisFrame || mMinds.empty())
        return;
    // Built once per spline, and before any sensor collects, as the spline sensor reads the
    // curvature and suggested speed from these infos.
    if (const Asset<Spline>& spline = TrackManager::Instance()->Spline(); spline && !spline->HasInfos())
        spline->BuildInfos();
    UpdateVehicleOrderInSpline();
}

void AISystem::UpdateVehicleOrderInSpline() {
    // Covers the whole field, not only the minds whose turn it is.
    for (const Ref<AIMind>& mind : mMinds)
        mind->UpdateRaceInfo();
}

void AISystem::OnLateFrame() {
    if (DebugDraw::IsEnabled())
        for (const Ref<AIMind>& mind : mMinds)
            mind->DrawDebug();
}

} // namespace Orvo::Velmora

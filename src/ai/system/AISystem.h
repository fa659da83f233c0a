// The scheduler of the riders' minds. It runs their three layers, each on its own period, inside the fixed step:
//
//   tactical    sensors and behaviours work out throttle, brake and steer
//   control     the result is handed to the bike
//   strategic   the psyche drifts, and decisions move the rider's state machine on
//
// A layer serves a limited number of riders a call and takes them in turn, which bounds the cost of a step.
#pragma once

#include "ai/system/AIOpponents.h"
#include "race/session/cast/RaceAI.h"

#include <span>
#include <unordered_map>

namespace Platform {
class Collider;
}

namespace Orvo::Velmora {

class AIMind;
class GameEvent;
class RaceDataProvider;

class AISystem final : public RaceAI {
public:
    /// None before the system has woken and after its end.
    static Ref<AISystem> Instance() { return RaceAI::Instance().As<AISystem>(); }

    /// The race game mode runs these two, which listen for the end of its race.
    Step<> Init() override;
    Step<> Uninit() override;
    void OnFixedStep() override;
    void OnLateFrame() override;

    /// Not to be called from inside a layer.
    void RegisterMind(AIMind& mind);
    void DeregisterMind(AIMind& mind);
    /// In the order of their registration.
    const std::vector<Ref<AIMind>>& Minds() const { return mMinds; }
    /// Each mind's vehicle collider, at the mind's place in Minds().
    const std::vector<Ref<Collider>>& Colliders() const { return mColliders; }
    /// Where a mind's rider is as the step's sensors collect. Nothing moves a rider while they do, so each place is
    /// read once for the whole field rather than once for each rider that looks at it.
    struct Place {
        Vec3 Position;                 ///< Of the mind's own object.
        float DistanceOnSpline = 0.0f; ///< Of its vehicle's point on the vehicle's spline.
        bool Known = false;            ///< Not for a mind without a vehicle or a follower.
    };
    /// At the minds' places in Minds(), while the sensors of a step collect; empty at any other time.
    std::span<const Place> SensedPlaces() const {
        return mSensing ? std::span<const Place>(mPlaces) : std::span<const Place>();
    }
    /// These two give none for a stranger.
    Ref<Collider> GetColliderByMind(Ref<AIMind> mind) const;
    Ref<AIMind> GetMindByCollider(Ref<Collider> coll) const;

    void SetRaceFinishedToAllAI();

    bool IsInited() const { return mInited; }
    float AIUpdateStrategicStepDeltaTime() const { return mAIUpdateStrategicStepDeltaTime; }
    float AIUpdateTacticalStepDeltaTime() const { return mAIUpdateTacticalStepDeltaTime; }
    float AIUpdateControlStepDeltaTime() const { return mAIUpdateControlStepDeltaTime; }
    const AIOpponentsConfigurator& OpponentsConfigurator() const { return mOpponentsConfigurator; }
    Asset<AICompetitorConfigData> GetAICompetitorConfiguration(float desiredSkill, Vec2 aggressivityRange,
                                                               Vec2 errorRange, ObjectId trackId, ObjectId weatherId,
                                                               ObjectId vehicleId) const override {
        return mOpponentsConfigurator.GetAICompetitorConfiguration(desiredSkill, aggressivityRange, errorRange, trackId,
                                                                   weatherId, vehicleId);
    }
    const AIOpponentsTimesGenerator& OpponentsTimesGenerator() const { return mOpponentsTimesGenerator; }

    AIOpponentsConfigurator mOpponentsConfigurator;
    AIOpponentsTimesGenerator mOpponentsTimesGenerator;
    // The layers' periods, in seconds. One that is shorter than the fixed step means every step.
    float mAIUpdateStrategicStepDeltaTime = 0.0f;
    float mAIUpdateTacticalStepDeltaTime = 0.0f;
    float mAIUpdateControlStepDeltaTime = 0.0f;
    int NumMindsUpdatePerStep = 0;   ///< The most riders that one call of a layer serves.
    Asset<GameEvent> RaceStartEvent; ///< From which the layers keep time; may be unset.

private:
    void OnRaceEnd();
    void ResetLayersTime();
    void UpdateStrategicLayerAI(float step);
    void UpdateTacticLayerAI(float step);
    void UpdateControlLayerAI(float step);
    void ServeMinds(void (AIMind::*layer)(float), float step, size_t& next);
    void UpdateAISplineInfos();
    void ReadPlaces();
    void UpdateVehicleOrderInSpline();

    std::vector<Ref<AIMind>> mMinds;
    std::vector<Ref<Collider>> mColliders;
    std::vector<Place> mPlaces; ///< As many as there are minds.
    bool mSensing = false;
    std::unordered_map<Ref<Collider>, Ref<AIMind>> mColliderToMindDict;
    std::unordered_map<Ref<AIMind>, Ref<Collider>> mMindToColliderDict;

    // For each layer: whose turn is next, and the time gathered towards its next call.
    size_t m_lastStrategicIdx = 0;
    size_t m_lastTacticalIdx = 0;
    size_t m_lastControlIdx = 0;
    float mStrategicCurrentTime = 0.0f;
    float mTacticCurrentTime = 0.0f;
    float mControlCurrentTime = 0.0f;

    int m_numMindUpdatePerStep = 0;
    bool m_sensorUpdatedThisFrame = false;
    bool mInited = false;
    Ref<RaceDataProvider> m_raceData; ///< Of the race that Init saw.
    Asset<GameEvent> m_postRaceEvent;
};

} // namespace Orvo::Velmora

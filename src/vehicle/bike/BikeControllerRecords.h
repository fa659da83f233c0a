// The small records that a bike's controller is tuned with and works on.
#pragma once

#include "platform/physics/PhysicMaterial.h"
#include "vehicle/input/BikeControls.h"
#include "vehicle/wheel/FrictionPreset.h"

namespace Brightwhirl::Ibisco {

enum class BikeState { STARTING, SPAWNING, SPAWNED, RUNNING, FALLEN, REPLAY, REWIND };

/// Low and High limit wheelspin alike; High also keeps the rear from drifting.
enum class TcsAidLevelEnum { Off, Low, High };

/// A brake lets go as its wheel's slips near these limits.
struct BrakeSettings {
    float MaxLongitudinalSlip = 0.0f;
    float MaxLateralSlip = 0.0f;
    float BrakeTorqueTimeCoefficient = 0.0f;
};

/// When a bike falls: each limit, and the seconds for which it may be exceeded.
struct FallenCondition {
    float fallenAngleTreshold = 0.0f; ///< Degrees from upright.
    float fallenAngleTresholdTime = 0.0f;
    float fallenSlipTresholdFront = 0.0f; ///< Sideways slip.
    float fallenSlipTresholdRear = 0.0f;
    float fallenSlipTresholdTime = 0.0f;
    float sideSpeedMaxAngle = 0.0f; ///< Degrees between heading and travel.
    float sideSpeedMaxAngleTime = 0.0f;
    float maxImpactSpeed = 0.0f; ///< km/h of the whole relative velocity, however glancing the hit.
    float maxContactTime = 0.0f; ///< Against another bike.
};

/// The condition of the bike's parts, from 0 (worn out) to 1.
struct BikeControllerStats {
    float engine = 0.0f;
    float suspension = 0.0f; ///< Sets how fast the bike leans.
    float tires = 0.0f;
    float brakes = 0.0f;
    float exaustSystem = 0.0f;
};

/// The rider's controls for one step.
struct CachedInputData {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float prev_steer = 0.0f;
    float wheelie = 0.0f;
    float stoppie = 0.0f;
    float steer_speed = 0.0f; ///< Per second.
};

constexpr ControlMembers<CachedInputData> ControlMembersOf(const CachedInputData&) {
    return {&CachedInputData::throttle, &CachedInputData::brake, &CachedInputData::steer, &CachedInputData::wheelie,
            &CachedInputData::stoppie};
}

/// The body's motion as the latest step left it.
struct DynamicState {
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 acceleration;
};

/// How the bike rides on one ground material.
struct SurfaceHaptic {
    Asset<PhysicMaterial> material;
    bool Offroad = false;
    float EngineFrictionMultiplier = 1.0f;
    float ThrottleMultiplier = 1.0f;
    float DragMultiplier = 1.0f;
    Korrin::Rollvane::FrictionPresetEnum frictionPreset = Korrin::Rollvane::FrictionPresetEnum::TarmacDry;
};

} // namespace Brightwhirl::Ibisco

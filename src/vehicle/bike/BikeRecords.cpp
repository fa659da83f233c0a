/*
 * Lists the bike's enums and settings records, by name, for the reflection system; it holds no
 * behaviour.
 */
#include "vehicle/bike/BikeControllerRecords.h"

#include "platform/reflect/Reflect.h"

namespace Brightwhirl::Ibisco {

REFLECT_ENUM(BikeState, STARTING, SPAWNING, SPAWNED, RUNNING, FALLEN, REPLAY, REWIND);
REFLECT_ENUM(TcsAidLevelEnum, Off, Low, High);

REFLECT(BrakeSettings) {
    FIELD(MaxLongitudinalSlip);
    FIELD(MaxLateralSlip);
    FIELD(BrakeTorqueTimeCoefficient);
}

// BikeController::IsFallen holds the angle, slip and side speed times against one shared timer, so
// they are not independent delays. The impact limit is in km/h, and the contact time in seconds.
REFLECT(FallenCondition) {
    FIELD(fallenAngleTreshold);
    FIELD(fallenAngleTresholdTime);
    FIELD(fallenSlipTresholdFront);
    FIELD(fallenSlipTresholdRear);
    FIELD(fallenSlipTresholdTime);
    FIELD(sideSpeedMaxAngle);
    FIELD(sideSpeedMaxAngleTime);
    FIELD(maxImpactSpeed);
    FIELD(maxContactTime);
}

REFLECT(BikeControllerStats) {
    FIELD(engine);
    FIELD(suspension);
    FIELD(tires);
    FIELD(brakes);
    FIELD(exaustSystem);
}

REFLECT(SurfaceHaptic) {
    FIELD(material);
    FIELD(Offroad);
    FIELD(EngineFrictionMultiplier);
    FIELD(ThrottleMultiplier);
    FIELD(DragMultiplier);
    FIELD(frictionPreset);
}

} // namespace Brightwhirl::Ibisco

/*
 * Registers the preset's fields for the steering wheel, for digital steering, and for the
 * accelerometer and gyro, which have a curve each but share both times. The table adds no fields
 * of its own.
 */
#include "vehicle/input/SensitivityPresets.h"

namespace Orvo::Velmora {

REFLECT(DBInputControlSensitivityPreset, DBItem) {
    FIELD(PresetNameId);
    FIELD(SteeringWheelSensitivityCurve);
    FIELD(SteeringWheelTimeToSteer);
    FIELD(SteeringWheelTimeToSteerToZero);
    FIELD(SteeringWheelFingerExcursioninCM);
    FIELD(DigitalSteeringCurve);
    FIELD(DigitalTimeToSteer);
    FIELD(DigitalTimeToSteerToZero);
    FIELD(AccelerometerSensitivityCurve);
    FIELD(GyroSensitivityCurve);
    FIELD(AccelerometerGyroTimeToSteer);
    FIELD(AccelerometerGyroTimeToSteerToZero);
}

REFLECT(DBInputSensitivityPresetTable, DBTable<DBInputControlSensitivityPreset>) {}

} // namespace Orvo::Velmora

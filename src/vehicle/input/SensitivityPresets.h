// Database records that describe how each kind of steering control might respond. The input chain does not read them.
#pragma once

#include "db/DBTable.h"
#include "platform/math/Curve.h"

namespace Orvo::Velmora {

/// Each kind has a response curve, and the seconds to reach full steer and to come back.
class DBInputControlSensitivityPreset final : public DBItem {
public:
    ObjectId PresetNameId;

    Curve SteeringWheelSensitivityCurve = Curve::Linear(0, 0, 1, 1);
    float SteeringWheelTimeToSteer = 0.0f;
    float SteeringWheelTimeToSteerToZero = 0.0f;
    float SteeringWheelFingerExcursioninCM = 2.0f;

    Curve DigitalSteeringCurve = Curve::Linear(0, 0, 1, 1);
    float DigitalTimeToSteer = 0.0f;
    float DigitalTimeToSteerToZero = 0.0f;

    Curve AccelerometerSensitivityCurve = Curve::Linear(0, 0, 1, 1);
    Curve GyroSensitivityCurve = Curve::Linear(0, 0, 1, 1);
    float AccelerometerGyroTimeToSteer = 0.0f;
    float AccelerometerGyroTimeToSteerToZero = 0.0f;
};

class DBInputSensitivityPresetTable final : public DBTable<DBInputControlSensitivityPreset> {};

} // namespace Orvo::Velmora

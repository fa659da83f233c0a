/*
 * Holds what sensors, behaviours and decisions share: the ids of the sensors they need and the
 * sensors handed to them.
 */
#include "ai/mind/AIMindComponent.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISensor.h"

namespace Orvo::Velmora {

REFLECT(AIMindComponent, Component) {
    FIELD(mId);
}

REFLECT(AISensorsListener, AIMindComponent) {
    FIELD(mSensorsDependencyIds);
}

Ref<AISensor> FindSensor(std::span<const Ref<AISensor>> sensors, ObjectId id) {
    const auto found = std::ranges::find(sensors, id, &AISensor::Id);
    return found == sensors.end() ? nullptr : *found;
}

// Needs mMind set and the mind's sensor dictionary filled.
void AISensorsListener::CheckDependencies() const {
    for (const ObjectId sensorId : mSensorsDependencyIds)
        if (!mMind->HasSensor(sensorId))
            Log::Error("{0} {1} depend on {2} that is missing", KindName(), mId.ToString(), sensorId.ToString());
}

// Sensors aren't removed when the part is switched off, so switching it on again must not add them
// twice.
void AISensorsListener::AddSensor(Ref<AISensor> aiSensor) {
    AddIfAbsent(mSensors, aiSensor);
}

void AISensorsListener::AddDependency(ObjectId sensorId) {
    AddIfAbsent(mSensorsDependencyIds, sensorId);
}

} // namespace Orvo::Velmora

// The bases of a mind's parts. They sit on the mind's object or below it, and the mind finds them by id.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class AIMind;
class AISensor;

class AIMindComponent : public Component {
public:
    ObjectId Id() const { return mId; }
    /// Called on each frame while the part is active and debug drawing is on.
    virtual void DrawDebug() const {}

    ObjectId mId;
    Ref<AIMind> mMind;
};

/// Whatever needs sensors. The mind keeps those that it names active for as long as it is, and hands them in.
class IAISensorsListener {
public:
    virtual ~IAISensorsListener() = default;

    virtual const std::vector<ObjectId>& SensorDependenciesIds() const = 0;
    /// Logs an error for each sensor that the mind lacks.
    virtual void CheckDependencies() const = 0;
    virtual void AddSensor(Ref<AISensor> aiSensor) = 0;
};

/// The first sensor of that id, or none.
Ref<AISensor> FindSensor(std::span<const Ref<AISensor>> sensors, ObjectId id);

/// What sensors, behaviours, decisions and filters have in common.
class AISensorsListener : public AIMindComponent, public IAISensorsListener {
public:
    const std::vector<ObjectId>& SensorDependenciesIds() const override { return mSensorsDependencyIds; }
    void CheckDependencies() const override;
    void AddSensor(Ref<AISensor> aiSensor) override;

    void AddDependency(ObjectId sensorId);
    /// Room for every sensor that it depends on, so that being switched on later allocates nothing.
    void ReserveSensors() { mSensors.reserve(mSensorsDependencyIds.size()); }
    /// Among those handed in.
    Ref<AISensor> GetSensorById(ObjectId id) const { return FindSensor(mSensors, id); }

    std::vector<ObjectId> mSensorsDependencyIds;

protected:
    /// What messages call a part of this kind.
    virtual std::string_view KindName() const = 0;

    std::vector<Ref<AISensor>> mSensors;
};

/// From 0 at `none` to 1 at `full`, clamped; a step just above `none` when the two are equal.
inline float Ramp(float value, float none, float full) {
    if (none == full)
        return value > none ? 1.0f : 0.0f;
    return Math::Clamp01((value - none) / (full - none));
}

template<class T>
void AddIfAbsent(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

} // namespace Orvo::Velmora

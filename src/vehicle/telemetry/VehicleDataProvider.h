// A vehicle's telemetry, for cameras, audio, haptics, the rider, the race, the AI and the driving aids. It also keeps
// a few objects by id for components that don't know each other. Metres, seconds and degrees unless noted.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "vehicle/telemetry/TelemetryRecords.h"

#include <any>

namespace Platform {
class Collider;
class RigidBody;
} // namespace Platform

namespace Orvo::Velmora {

class VehicleDataProvider;

/// An event whose first argument is the provider that raises it.
template<class... Args>
class VehicleEventHandler {
public:
    void Register(auto* receiver, auto callable) { Event.Add(receiver, std::move(callable)); }
    void UnRegister(auto* receiver, auto method) { Event.Remove(receiver, method); }
    void Invoke(VehicleDataProvider& eventSource, Args... args) const { Event.Raise(eventSource, args...); }

private:
    Signal<VehicleDataProvider&, Args...> Event;
};

/// The contact point, the other's relative velocity, and what was hit.
using ImpactEventHandler = VehicleEventHandler<Vec3, Vec3, const VehicleCollisionState&>;
/// Whether the shift was up, and the new gear.
using GearChangeEventHandler = VehicleEventHandler<bool, int>;
using GearShiftingEventHandler = VehicleEventHandler<int>;

class VehicleDataProvider : public Component {
public:
    static constexpr size_t DEFAULT_DATA_TYPE_SIZE = 6;

    /// The simulated body's, which hides the provider's own.
    virtual Transform& GetTransform() const = 0;
    virtual Ref<RigidBody> GetRigidBody() const = 0;
    virtual Ref<Collider> GetCollider() const = 0;
    virtual GearData GetGearData() const = 0;
    /// The share of the top speed.
    virtual float GetNormalizedSpeed() const = 0;
    virtual float GetSpeed() const = 0;
    /// Negative in reverse.
    virtual float GetLongitudinalSpeed() const = 0;
    /// km/h.
    virtual float GetMaxSpeed() const = 0;
    virtual Vec3 GetVelocity() const = 0;
    /// These two are of the previous step.
    virtual Vec3 GetLastVelocity() const = 0;
    virtual Vec3 GetLastAngularVelocity() const = 0;
    virtual float GetAcceleration() const = 0;
    virtual float GetJerk() const = 0;
    /// The lever, 0 to 1.
    virtual float GetBrake() const = 0;
    virtual float GetBankingAngle() const = 0;
    virtual float GetMaxBankingAngle() const = 0;
    virtual float GetNormalizedBankingAngle() const = 0;
    virtual float GetMaxSteerAngle() const = 0;
    virtual float GetSteerAngle() const = 0;
    virtual float GetYawAngle() const = 0;
    virtual int GetWheelsCount() const = 0;
    virtual bool IsMovingBackwards() const = 0;
    /// Whether the nose points against that direction.
    virtual bool IsHeadedBackwards(Vec3 direction) const = 0;
    virtual Vec3 GetScrapeVelocity() const = 0;
    virtual Vec3 GetScrapePosition() const = 0;
    virtual VehicleCollisionState GetScrapeCollisionState() const = 0;
    virtual EngineData GetEngineData() const = 0;
    /// By CarWheelsVehicleIndex or BikeWheelsVehicleIndex. For a wheel that it lacks: false, and the state untouched.
    virtual bool GetWheelState(int index, WheelState& state) const = 0;
    virtual int GetNumGroundedWheels() const = 0;
    /// From km/h to the sideways g that the vehicle holds at full steer, as its own data gives it; none where it gives
    /// none.
    virtual const Platform::Curve* GetGripBySpeed() const { return nullptr; }

    ImpactEventHandler& ImpactEvent() { return impactEvent; }
    GearChangeEventHandler& GearChangeEvent() { return gearChangeEvent; }
    GearShiftingEventHandler& GearShiftingEvent() { return gearShiftingEvent; }

    /// Null when nothing is kept under the id, or something of another type.
    template<class T>
    std::shared_ptr<T> GetData(ObjectId dataId) const {
        const auto entry = std::ranges::find(CachedData, dataId.Id(), &CachedDataType::objId);
        const auto* data = entry == CachedData.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(&entry->data);
        return data ? *data : nullptr;
    }
    template<class T>
    void SetData(ObjectId dataId, std::shared_ptr<T> data) {
        EntryFor(dataId).data = std::move(data);
    }

private:
    struct CachedDataType {
        int objId = 0;
        std::any data;
    };

    CachedDataType& EntryFor(ObjectId dataId);

    ImpactEventHandler impactEvent;
    GearChangeEventHandler gearChangeEvent;
    GearShiftingEventHandler gearShiftingEvent;
    std::vector<CachedDataType> CachedData;
};

} // namespace Orvo::Velmora

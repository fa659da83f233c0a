// Gathers facts about a rider's surroundings before the behaviours and decisions that read them run. A sensor is
// active only while something depends on it, and may itself depend on others. Only its mind calls it.
#pragma once

#include "ai/mind/AIMindComponent.h"

namespace Orvo::Velmora {

class AIDecision;
class BaseAIBehaviour;
class VehicleDataProvider;

class AISensor : public AISensorsListener {
public:
    void Init(AIMind& mind, VehicleDataProvider& vehicleData);
    void EnableSensor() { OnSensorEnabled(); }
    void DisableSensor();
    /// Forgets its listeners, and the sensors that it listened to.
    void Reset();
    void CollectSensorInfos(float aiUpdateStep) { OnCollectSensorInfo(aiUpdateStep); }

    void AddSensorListener(AISensorsListener& listener);
    void RemoveListener(AISensorsListener& listener);
    /// Whether a behaviour, a decision or another sensor listens.
    bool HasDependentEntities() const;
    /// Room for that many listeners of each kind, so that gaining them later allocates nothing.
    void ReserveListeners(size_t count);
    const std::vector<Ref<AISensor>>& ParentSensors() const { return mSensors; }

protected:
    std::string_view KindName() const final { return "AI Sensor"; }

    virtual void OnSensorEnabled() {}
    virtual void OnSensorDisabled() {}
    virtual void OnSensorReset() {}
    virtual void OnInit() {}
    virtual void OnCollectSensorInfo(float /*aiUpdateStep*/) {}

    /// The speed as a share of one in km/h; never less than a tenth, so that a standing rider still looks about.
    float SpeedFactor(float fullSpeed) const;

    Ref<VehicleDataProvider> mVehicleController;

private:
    std::vector<Ref<AISensorsListener>> mListeners;
    std::vector<Ref<BaseAIBehaviour>> mDependendBehaviour;
    std::vector<Ref<AISensor>> mDependendSensors;
    std::vector<Ref<AIDecision>> mDependentDecisions;
};

} // namespace Orvo::Velmora

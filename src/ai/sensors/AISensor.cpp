/*
 * Keeps the bookkeeping between a sensor and those who depend on it. A listener enters one general
 * list and also the list of its own kind: behaviour, decision or sensor. Only the lists by kind
 * decide whether anything depends on the sensor. Init must come before SpeedFactor, which reads
 * the vehicle that Init stores.
 */
#include "ai/sensors/AISensor.h"

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/decisions/AIDecision.h"
#include "ai/mind/AIMind.h"
#include "core/math/MathUtils.h"

namespace Orvo::Velmora {
namespace {

template<class Kind>
void AddIfOfKind(std::vector<Ref<Kind>>& list, Ref<AISensorsListener> listener) {
    if (const Ref<Kind> match = listener.As<Kind>())
        AddIfAbsent(list, match);
}

} // namespace

REFLECT(AISensor, AISensorsListener) {}

void AISensor::Init(AIMind& mind, VehicleDataProvider& vehicleData) {
    // Both are set before OnInit, so a derived sensor may read its mind and vehicle there.
    mMind = mind;
    mVehicleController = vehicleData;
    OnInit();
}

void AISensor::DisableSensor() {
    // The listeners stay, so HasDependentEntities answers as before; only Reset drops them too.
    mSensors.clear();
    OnSensorDisabled();
}

void AISensor::Reset() {
    mDependendBehaviour.clear();
    mDependendSensors.clear();
    mDependentDecisions.clear();
    mSensors.clear();
    mListeners.clear();
    OnSensorReset();
}

void AISensor::AddSensorListener(AISensorsListener& listener) {
    AddIfAbsent(mListeners, listener);
    AddIfOfKind(mDependendBehaviour, listener);
    AddIfOfKind(mDependentDecisions, listener);
    AddIfOfKind(mDependendSensors, listener);
}

void AISensor::RemoveListener(AISensorsListener& listener) {
    const auto isListener = [&](const auto& entry) { return entry.Identity() == listener.Identity(); };
    std::erase_if(mListeners, isListener);
    std::erase_if(mDependendBehaviour, isListener);
    std::erase_if(mDependentDecisions, isListener);
    std::erase_if(mDependendSensors, isListener);
}

void AISensor::ReserveListeners(size_t count) {
    mListeners.reserve(count);
    mDependendBehaviour.reserve(count);
    mDependendSensors.reserve(count);
    mDependentDecisions.reserve(count);
}

bool AISensor::HasDependentEntities() const {
    return !mDependendBehaviour.empty() || !mDependendSensors.empty() || !mDependentDecisions.empty();
}

float AISensor::SpeedFactor(float fullSpeed) const {
    constexpr float Least = 0.1f;
    // At 25 m/s with a fullSpeed of 180 km/h this gives 0.5. Reversing counts like riding
    // forwards. fullSpeed must be above zero.
    return Math::Clamp(std::abs(mVehicleController->GetSpeed()) / (fullSpeed / MathUtils::MS_TO_KMH), Least, 1.0f);
}

} // namespace Orvo::Velmora

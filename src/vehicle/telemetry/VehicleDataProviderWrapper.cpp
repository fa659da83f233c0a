/*
 * Each reading is taken from the data provider at the moment of the call and put into a shared
 * record as a float. These readings go through Write, which accepts either a member function of
 * the provider or a lambda and holds the null checks, so the getters need none. The wipers answer
 * is a bool worked out from an event's weather, with checks of its own.
 */
#include "vehicle/telemetry/VehicleDataProviderWrapper.h"

#include "db/WeatherGameEvent.h"

namespace Orvo::Velmora {

REFLECT(VehicleDataProviderWrapper, Component) {
    FIELD(dataProvider);
    FIELD(wipersRequiredWeathers);
    METHOD(GetSpeed);
    METHOD(GetMaxSpeed);
    METHOD(GetNormalizedSpeed);
    METHOD(GetRpm);
    METHOD(GetMaxRpm);
    METHOD(GetNormalizedRpm);
    METHOD(GetSteering);
}

void VehicleDataProviderWrapper::Write(const FloatResult& result, auto read) const {
    if (result && dataProvider)
        result->Value = static_cast<float>(std::invoke(read, *dataProvider));
}

void VehicleDataProviderWrapper::GetSpeed(FloatResult result) {
    Write(result, &VehicleDataProvider::GetSpeed);
}

void VehicleDataProviderWrapper::GetMaxSpeed(FloatResult result) {
    Write(result, &VehicleDataProvider::GetMaxSpeed);
}

void VehicleDataProviderWrapper::GetNormalizedSpeed(FloatResult result) {
    Write(result, &VehicleDataProvider::GetNormalizedSpeed);
}

void VehicleDataProviderWrapper::GetRpm(FloatResult result) {
    Write(result, [](const VehicleDataProvider& provider) { return provider.GetEngineData().Rpm; });
}

void VehicleDataProviderWrapper::GetMaxRpm(FloatResult result) {
    Write(result, [](const VehicleDataProvider& provider) { return provider.GetEngineData().MaxRpm; });
}

// The casts keep the division in floating point whatever the fields' types: 3000 of 6000 gives
// 0.5.
void VehicleDataProviderWrapper::GetNormalizedRpm(FloatResult result) {
    Write(result, [](const VehicleDataProvider& provider) {
        const EngineData engine = provider.GetEngineData();
        return static_cast<float>(engine.Rpm) / static_cast<float>(engine.MaxRpm);
    });
}

void VehicleDataProviderWrapper::GetSteering(FloatResult result) {
    Write(result, &VehicleDataProvider::GetSteerAngle);
}

// True means that the weather is not in the list, so an empty list gives true for every weather.
// For another kind of event the cast yields null and the result keeps its value.
void VehicleDataProviderWrapper::GetWipersDisabled(const GameEvent& gameEvent, std::shared_ptr<WrappedBool> result) {
    const auto* event = dynamic_cast<const WeatherGameEvent*>(&gameEvent);
    if (event && result && dataProvider)
        result->Value = std::ranges::find(wipersRequiredWeathers, event->Weather) == wipersRequiredWeathers.end();
}

} // namespace Orvo::Velmora

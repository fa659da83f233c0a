// Offers a few of a vehicle's readings to calls wired in data. Each writes into the record that it is given, and leaves
// it alone when there is no provider.
#pragma once

#include "core/events/GameEvent.h"
#include "core/util/Wrapped.h"
#include "db/TrackRecords.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora {

class VehicleDataProviderWrapper final : public Component {
public:
    using FloatResult = std::shared_ptr<Wrapped<float>>;

    void GetSpeed(FloatResult result);
    void GetMaxSpeed(FloatResult result);
    void GetNormalizedSpeed(FloatResult result);
    void GetRpm(FloatResult result);
    void GetMaxRpm(FloatResult result);
    void GetNormalizedRpm(FloatResult result);
    void GetSteering(FloatResult result);
    /// Answers only for a WeatherGameEvent.
    void GetWipersDisabled(const GameEvent& gameEvent, std::shared_ptr<WrappedBool> result);

    const std::vector<Asset<DBWeather>>& WipersRequiredWeathers() const { return wipersRequiredWeathers; }

    Ref<VehicleDataProvider> dataProvider;
    std::vector<Asset<DBWeather>> wipersRequiredWeathers;

private:
    void Write(const FloatResult& result, auto read) const;
};

} // namespace Orvo::Velmora

// A sync works out something from a vehicle's telemetry on every frame, and keeps it in the vehicle's data provider
// under an id. Whoever knows the id can read it. Two syncs of one id and type share the object.
#pragma once

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

template<class DataType>
class VehicleDataSync : public Component {
public:
    REFLECT_INSIDE(VehicleDataSync, Component) {
        FIELD(Vehicle);
        FIELD(dataId);
    }

    void OnWake() override {
        VehicleDataProvider = Vehicle ? Vehicle->GetVehicleDataProvider() : nullptr;
        if (!VehicleDataProvider) {
            Log::Error("No VehicleDataProvider set on {0}", ObjectName());
            SetEnabled(false);
            return;
        }
        InitializeData(*GetOrCreateData());
    }
    void OnFrame() override {
        if (_Data)
            UpdateData(*_Data, Time::Delta());
        else
            GetOrCreateData();
    }
    void OnDestroy() override {
        if (_Data)
            TerminateData(*_Data);
    }

    /// Null without a provider.
    DataType* Data() { return GetOrCreateData(); }

    Ref<Velmora::Vehicle> Vehicle;
    ObjectId dataId;

protected:
    virtual void InitializeData(DataType& /*data*/) {}
    virtual void TerminateData(DataType& /*data*/) {}
    virtual void UpdateData(DataType& data, float elapsedTime) = 0;

    Ref<Velmora::VehicleDataProvider> VehicleDataProvider;

private:
    DataType* GetOrCreateData() {
        if (!_Data && VehicleDataProvider) {
            _Data = VehicleDataProvider->GetData<DataType>(dataId);
            if (!_Data) {
                _Data = std::make_shared<DataType>();
                VehicleDataProvider->SetData(dataId, _Data);
            }
        }
        return _Data.get();
    }

    std::shared_ptr<DataType> _Data;
};

} // namespace Orvo::Velmora

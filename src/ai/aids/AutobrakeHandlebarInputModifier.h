// Shuts the throttle and brakes while the bike is faster than its AI mind would ride there, then lets go by degrees.
// The chain runs on frames and on fixed steps, so the letting go takes half its nominal time.
#pragma once

#include "vehicle/VKZBike.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::Velmora {
class AIMind;
}

namespace Orvo::VKZ {

class AutobrakeHandlebarInputModifier final : public HandlebarInputModifier {
public:
    void Initialize() override;
    void ModifyInput(float deltaTime, VehicleInput& input) override;
    /// The work of ModifyInput, for a speed that is this share above the target.
    void Correct(float overspeed, float deltaTime, VehicleInput& input);

    /// See AutobrakeSettingsConfigPair.
    void SetAutoBrakeParameters(float ratio, float minSpeedDelta, float maxSpeedDelta, float threshold);
    void SetAutoBrakeLevel(float ratio) { m_fAutoBrakeLevel = ratio; }

    Ref<VKZBike> Bike;
    float ThrottleCorrectionTimeToZero = 0.2f;
    float BrakeCorrectionTimeToZero = 0.2f;

private:
    void Release(float deltaTime);

    Ref<VKZBikeVehicleDataProvider> m_VehicleDataProvider;
    Ref<AIMind> m_AIMind;

    float m_fAutoBrakeLevel = 0.0f;
    float m_fMinSpeedDeltaNormalized = 0.0f;
    float m_fMaxSpeedDeltaNormalized = 0.0f;
    float m_fSpeedDeltaThreshold = 0.0f;

    float m_fThrottleAdjust = 0.0f; ///< -1 to 0.
    float m_fBrakeAdjust = 0.0f;    ///< 0 to 1.
    float throttleCorrectionReleaseCurrentTime = 0.0f;
    float brakeCorrectionReleaseCurrentTime = 0.0f;
    bool applyingCorrection = false;
};

} // namespace Orvo::VKZ

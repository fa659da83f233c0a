// Shuts the throttle and brakes while the bike is faster than a share of what its AI mind would ride there, then lets
// go by degrees. It brakes for a player who does not: one who lifts or brakes himself rides that corner as he sees fit,
// and after it the aid only saves a corner that he is about to miss, until it has had to brake for him.
// The chain runs on frames and on fixed steps, so the letting go and the player's time take half their nominal time.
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
    /// The share of the mind's target speed that the overspeed is measured from now.
    float CurrentTargetShare() const {
        return m_bPlayerRides && RidersTargetShare > 0.0f ? RidersTargetShare : TargetShare;
    }

    Ref<VKZBike> Bike;
    float ThrottleCorrectionTimeToZero = 0.2f;
    float BrakeCorrectionTimeToZero = 0.2f;
    float TargetShare = 1.0f; ///< Of the mind's target speed, the speed that the overspeed is measured from.
    /// The share for a player who brakes for himself, taken to be one from the start: it holds until the aid has to
    /// brake for him, and again from his next lift or brake. None: TargetShare throughout.
    float RidersTargetShare = 0.0f;
    float PlayersCornerSeconds = 0.0f; ///< How long the aid stands aside once the player lifts or brakes; none: never.
    float EasedThrottle = 0.95f;       ///< A throttle falling below this is lifting.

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
    float m_fPlayersThrottle = 0.0f; ///< At the last update.
    float m_fSincePlayerEased = Math::Infinity;
    bool m_bPlayerRides = true; ///< Has not needed the aid since he last eased, or since the start.
};

} // namespace Orvo::VKZ

// The four syncs by which a vehicle is found to be stuck: its collisions, its average speed, how much its controls
// are worked, and how long it has been upside down.
#pragma once

#include "core/util/Wrapped.h"
#include "vehicle/telemetry/VehicleDataSync.h"

namespace Orvo::Velmora {

/// Times are on the sync's own clock.
struct ImpactData {
    static constexpr float MaxCollisionElapsed = 0.1f; ///< A collision ends this long after its last report.

    float ElapsedSinceCollision() const { return std::max(CurrentTimeStamp - CollisionTimeStamp, 0.0f); }

    float CollisionTimeStamp = 0.0f;
    float CurrentTimeStamp = 0.0f;
    float CollisionDuration = 0.0f; ///< Of the present collision.
    bool IsColliding = false;
    Vec3 ImpactPosition;
    Vec3 ImpactVelocity;
    VehicleCollisionState CollisionState;
};

class VehicleImpactSync final : public VehicleDataSync<ImpactData> {
public:
    using DataClass = ImpactData;

private:
    void InitializeData(DataClass& data) override;
    void TerminateData(DataClass& data) override;
    void UpdateData(DataClass& data, float elapsedTime) override;
    void OnImpact(Velmora::VehicleDataProvider& eventSource, Vec3 position, Vec3 velocity,
                  const VehicleCollisionState& collisionState);
};

struct AverageSpeedData {
    /// Not a number until there is a sample, so that no comparison holds.
    float AverageSpeedKmH() const;

    float TempSpeedThisSecond = 0.0f; ///< Metres.
    float TempElapsedThisSecond = 0.0f;
    std::vector<float> speeds; ///< The metres of each second, oldest first.
};

class VehicleAverageSpeedSync final : public VehicleDataSync<AverageSpeedData> {
public:
    using DataClass = AverageSpeedData;

    int maxDataLength = 0; ///< Seconds.

private:
    void UpdateData(DataClass& data, float elapsedTime) override;
};

/// One count for each control in use on each frame, so the figures grow with the frame rate.
struct InputCountData {
    float TotalInputCount() const;

    int TempInputCountThisSecond = 0;
    float TempElapsedThisSecond = 0.0f;
    std::vector<int> inputCounts; ///< Of each second, oldest first.
};

class VehicleInputCountSync final : public VehicleDataSync<InputCountData> {
public:
    using DataClass = InputCountData;

    void OnWake() override;

    int maxDataLength = 0; ///< Seconds.
    bool isCountingSteer = false;
    bool isCountingThrottle = false;
    bool isCountingBrake = false;
    float deadzone = 0.0f;

private:
    void UpdateData(DataClass& data, float elapsedTime) override;

    Ref<IVehicleInputController> VehicleInputController;
};

/// Its data is the seconds for which the vehicle has been upside down.
class VehicleUpendedSync final : public VehicleDataSync<Wrapped<float>> {
public:
    float angleRangeDegrees = 0.0f; ///< Either side of a roll of 180.

private:
    void UpdateData(Wrapped<float>& data, float elapsedTime) override;
};

} // namespace Orvo::Velmora

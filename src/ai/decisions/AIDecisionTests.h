// The conditions that decisions combine: time spent in a state, off the track or stuck, speed, the respawn, the start,
// a fall, and whether to overtake or the overtake is over. Each is checked once per strategic step while its decision
// is active, and the timers count only the checks that reach them. Speeds m/s unless named in km/h, times seconds.
#pragma once

#include "ai/decisions/AIDecision.h"
#include "platform/math/Math.h"

namespace Orvo::Velmora {

class AINearbyVehiclesSensor;
class AISplineInfoCollectorSensor;

/// Holds once more than the time has passed since the decision was enabled.
class AIElapsedTimeDecisionTest final : public AIDecisionTest {
public:
    float mMaxTime = 5.0f;

private:
    void OnEnableTest(Sensors sensors) override;
    bool OnDoTest(float deltaTime, Sensors sensors) override;

    float mTime = 0.0f;
};

/// Holds once the bike has been off the track, by its own follower, for longer than the time.
class AIOutOfTrackTest final : public AIDecisionTest {
public:
    float mMaxOutOfTrackTime = 0.5f;
    float mVehicleHalfSize = 0.25f; ///< Metres of the bike that may hang over the edge.

private:
    void OnEnableTest(Sensors sensors) override;
    bool OnDoTest(float deltaTime, Sensors sensors) override;
    void OnReset() override;

    float mOutOfTrackTime = 0.0f;
};

class AIOverMinSpeedTest final : public AIDecisionTest {
public:
    float mMinSpeed = 50.0f; ///< km/h

private:
    void OnInit() override;
    bool OnDoTest(float deltaTime, Sensors sensors) override;

    float mMinSpeedMs = 0.0f;
};

/// Holds once the bike has crawled for longer than the time, counting only while the throttle is open if so asked.
class AIStuckTest final : public AIDecisionTest {
public:
    float mStuckTime = 1.0f;
    float mStuckMinSpeed = 1.0f;
    bool mOnlyIfThrottleActive = true;

private:
    void OnInit() override { mCurrentTime = 0.0f; }
    void OnEnableTest(Sensors /*sensors*/) override { mCurrentTime = 0.0f; }
    bool OnDoTest(float deltaTime, Sensors sensors) override;

    float mCurrentTime = 0.0f;
};

/// Holds once the bike has stayed within a few centimetres of where it was for the time, or at once after a forced
/// time when that is asked for.
class AIRespawnDecisionTest final : public AIDecisionTest {
public:
    float mRespawnTimerResetMinDistance = 0.1f; ///< Metres moved that restart the count.
    float mRespawnOnStuckMaxTime = 4.0f;
    bool mForceRespawnAfter = false;
    float mForceRespawnMaxTime = 4.0f;

private:
    void OnEnableTest(Sensors sensors) override;
    bool OnDoTest(float deltaTime, Sensors sensors) override;

    float mRespawnTime = 0.0f;
    float mForceRespawnTime = 0.0f;
    Vec3 mOldPosition; ///< Kept over a disable.
};

/// Holds once the respawn behaviour has put the bike back.
class AIRespawnDoneDecisionTest final : public AIDecisionTest {
private:
    bool OnDoTest(float deltaTime, Sensors sensors) override;
};

/// Holds for a rider that starts from the grid rather than already running.
class AIStartOnGridTest final : public AIDecisionTest {
private:
    bool OnDoTest(float deltaTime, Sensors sensors) override;
};

/// Holds when the nearest rider straight ahead that is on the track is clearly slower than the rider, or than the
/// line's reference speed; it then names that rider on the whiteboard as the one to overtake.
class AIShouldOvertakeTest final : public AIDecisionTest {
public:
    ObjectId mNearbyVehiclesSensorID;
    ObjectId mSplineInfoCollectorSensorID;
    float mMaxForwardDistanceToCheck = 10.0f; ///< Metres.
    float mDeltaSpeedForOvertakeMul = 1.0f;
    /// The reference speed is km/h and is compared with m/s as it is; this is tuned to that.
    float mDeltaSpeedVsReferenceSpeedForOvertakeMul = 1.0f;
    float mOvertakeCheckConeCosAngle = 0.9f;

private:
    void OnInit() override;
    void OnEnableTest(Sensors sensors) override;
    void OnDisableTest() override { DropSensors(); }
    void OnReset() override { DropSensors(); }
    bool OnDoTest(float deltaTime, Sensors sensors) override;
    void DropSensors();
    Ref<AIMind> FindCandidate() const;

    Ref<AINearbyVehiclesSensor> mNearByVehiclesSensor;
    Ref<AISplineInfoCollectorSensor> mSplineInfoCollectorSensor;
};

/// Holds when no overtake is being timed, or once the rider to overtake is behind.
class AIOvertakeFinishedTest final : public AIDecisionTest {
public:
    ObjectId mNearbyVehicleSensorId;

private:
    void OnInit() override { AddDependency(mNearbyVehicleSensorId); }
    void OnEnableTest(Sensors sensors) override;
    void OnDisableTest() override { m_nearByVehiclesSensor = nullptr; }
    void OnReset() override { m_nearByVehiclesSensor = nullptr; }
    bool OnDoTest(float deltaTime, Sensors sensors) override;

    Ref<AINearbyVehiclesSensor> m_nearByVehiclesSensor;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Holds while the bike lies fallen.
class AIFallRespawnDecisionTest final : public Velmora::AIDecisionTest {
private:
    bool OnDoTest(float deltaTime, Sensors sensors) override;
};

} // namespace Orvo::VKZ

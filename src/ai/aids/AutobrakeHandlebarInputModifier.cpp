/*
 * Adds brake and takes away throttle while the bike is too fast for the mind's target speed.
 * ModifyInput turns the speed into an overspeed; Correct weighs it against what the player is
 * doing and sets two adjustments, which Release fades out over later calls. The adjustments and
 * timers persist between calls, so the result depends on earlier input. The level starts at 0,
 * which adds nothing until a setter raises it.
 */
#include "ai/aids/AutobrakeHandlebarInputModifier.h"

#include "ai/mind/AIMind.h"
#include "core/math/MathUtils.h"

namespace Orvo::VKZ {

REFLECT(AutobrakeHandlebarInputModifier, HandlebarInputModifier) {
    FIELD(Bike);
    FIELD(ThrottleCorrectionTimeToZero);
    FIELD(BrakeCorrectionTimeToZero);
    FIELD(PlayersCornerSeconds);
    FIELD(EasedThrottle);
    FIELD(TargetShare);
    FIELD(RidersTargetShare);
}

namespace {

/// The next size of a correction, on a ramp from 1 to 0. It never grows.
float RampDown(float size, float& time, float timeToZero, float deltaTime) {
    if (size <= 0.0f)
        return size;
    // With a time to zero of 0.2, a time of 0.05 gives 0.75. A time to zero of 0 ends the
    // correction at once, without dividing.
    const float ramp = time < timeToZero ? 1.0f - time / timeToZero : 0.0f;
    time += deltaTime;
    return std::min(size, ramp);
}

} // namespace

void AutobrakeHandlebarInputModifier::Initialize() {
    m_VehicleDataProvider = Bike->VehicleDataProvider;
    m_AIMind = Bike->GetComponentInChildren<AIMind>();
    if (m_AIMind && !m_AIMind->Spline())
        Log::Error("Missing Spline in AI Follower.");
}

void AutobrakeHandlebarInputModifier::SetAutoBrakeParameters(float ratio, float minSpeedDelta, float maxSpeedDelta,
                                                             float threshold) {
    m_fAutoBrakeLevel = ratio;
    m_fMinSpeedDeltaNormalized = minSpeedDelta;
    m_fMaxSpeedDeltaNormalized = maxSpeedDelta;
    m_fSpeedDeltaThreshold = threshold;
}

void AutobrakeHandlebarInputModifier::ModifyInput(float deltaTime, VehicleInput& input) {
    if (!m_AIMind)
        return;
    const float kmh = m_VehicleDataProvider->GetSpeed() * MathUtils::MS_TO_KMH;
    // The share follows m_bPlayerRides as the previous call left it. The lower bound keeps a
    // target speed of 0 from dividing by zero.
    const float targetKmh =
        std::max(CurrentTargetShare() * m_AIMind->CurrentTargetInfo().mTargetSpeed, MathUtils::EPS4);
    // 120 km/h against a target of 100 gives 0.2; at or below the target it is 0.
    Correct(Math::Clamp01(kmh / targetKmh - 1.0f), deltaTime, input);
}

void AutobrakeHandlebarInputModifier::Correct(float overspeed, float deltaTime, VehicleInput& input) {
    // Lifting is a throttle that falls below the mark, not one that rises through it from a standstill.
    const float throttle = input.GetThrottleStrength();
    const bool eased = input.GetBrakeValue() > 0.0f || (throttle < EasedThrottle && throttle < m_fPlayersThrottle);
    // Has to follow the test above, which compares with the previous throttle. A throttle held
    // steady at 0.5 is therefore not easing.
    m_fPlayersThrottle = throttle;
    m_fSincePlayerEased = eased ? 0.0f : m_fSincePlayerEased + deltaTime;
    // Zeroing the overspeed leads to the release branch, so a correction under way fades instead
    // of stopping dead. The timer starts at infinity, so the aid is not held back at the start.
    if (m_fSincePlayerEased < PlayersCornerSeconds)
        overspeed = 0.0f;
    if (eased)
        m_bPlayerRides = true;
    else if (m_fAutoBrakeLevel > 0.0f && overspeed > m_fSpeedDeltaThreshold)
        m_bPlayerRides = false;

    if (m_fAutoBrakeLevel <= 0.0f) {
        m_fThrottleAdjust = m_fBrakeAdjust = 0.0f;
    } else if (overspeed > m_fSpeedDeltaThreshold) {
        // With limits of 0.05 and 0.25, an overspeed of 0.15 gives a share of 0.5, and a level of
        // 0.8 then adds 0.4 brake.
        const float share = Math::InverseLerp(m_fMinSpeedDeltaNormalized, m_fMaxSpeedDeltaNormalized, overspeed);
        m_fThrottleAdjust = -Math::Clamp01(input.ThrottleStrength);
        m_fBrakeAdjust = Math::Clamp01(m_fAutoBrakeLevel * share);
        applyingCorrection = true;
    } else {
        Release(deltaTime);
    }
    input.AccumulateBrake(m_fBrakeAdjust);
    input.AccumulateThrottle(m_fThrottleAdjust);
}

void AutobrakeHandlebarInputModifier::Release(float deltaTime) {
    // A correction joins its ramp at a time equal to its size: a strong one is dropped at once.
    if (std::exchange(applyingCorrection, false)) {
        // A brake of 0.1 with 0.2 to zero starts at time 0.1, where the ramp is 0.5; it holds at
        // 0.1 until the ramp falls below that, after time 0.18.
        throttleCorrectionReleaseCurrentTime = -m_fThrottleAdjust;
        brakeCorrectionReleaseCurrentTime = m_fBrakeAdjust;
    }
    m_fThrottleAdjust =
        -RampDown(-m_fThrottleAdjust, throttleCorrectionReleaseCurrentTime, ThrottleCorrectionTimeToZero, deltaTime);
    m_fBrakeAdjust = RampDown(m_fBrakeAdjust, brakeCorrectionReleaseCurrentTime, BrakeCorrectionTimeToZero, deltaTime);
}

} // namespace Orvo::VKZ

// A preset of collision avoidance: how far and how quickly a rider moves aside, and how early and hard it brakes for a
// rider in its way. The early stages of a race swap in a more careful one. Speeds km/h, distances metres.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"

namespace Orvo::Velmora {

/// The values that a preset sets, shared by the preset and the behaviour.
struct CollisionAvoidPresetValues {
    // The most the rider moves aside in a step, before the look-ahead scales it: at the top speed of the curve, at
    // its middle speed, and standing.
    float mMaxSideCorrectionAtMaxSpeed = 1.0f;
    float mMaxSideCorrectionAtMinSpeed = 5.0f;
    float mMaxSideCorrectionAt0Speed = 5.0f;
    float mSideCorrectionMaxSpeed = 180.0f;
    float mSideCorrectionMinSpeed = 60.0f;
    float mObstacleBreakAreaDeltaSize = 1.1f; ///< The margins within a blocking span where the rider does not brake.
    float mBreakOnTimeToReach = 1.1f;         ///< Seconds: the rider brakes for what it would reach sooner.
    float mBrakePowFactorByTTR = 2.5f;        ///< How steeply the braking urgency rises as the time shrinks.
    float mCorrectionIterpolationFactor = 1.0f;
    float mCorrectionReductionFactor = 1.0f; ///< m/s at which the rider drifts back once nothing blocks.
};

class AICollisionAvoidBhConfigData final : public DataAsset, public CollisionAvoidPresetValues {
public:
    float MaxSideCorrectionAtMaxSpeed() const { return mMaxSideCorrectionAtMaxSpeed; }
    float MaxSideCorrectionAtMinSpeed() const { return mMaxSideCorrectionAtMinSpeed; }
    float MaxSideCorrectionAt0Speed() const { return mMaxSideCorrectionAt0Speed; }
    float SideCorrectionMaxSpeed() const { return mSideCorrectionMaxSpeed; }
    float SideCorrectionMinSpeed() const { return mSideCorrectionMinSpeed; }
    float ObstacleBreakAreaDeltaSize() const { return mObstacleBreakAreaDeltaSize; }
    void SetObstacleBreakAreaDeltaSize(float size) { mObstacleBreakAreaDeltaSize = size; }
    float BreakOnTimeToReach() const { return mBreakOnTimeToReach; }
    void SetBreakOnTimeToReach(float seconds) { mBreakOnTimeToReach = seconds; }
    float BrakePowFactorByTTR() const { return mBrakePowFactorByTTR; }
    void SetBrakePowFactorByTTR(float factor) { mBrakePowFactorByTTR = factor; }
    float CorrectionIterpolationFactor() const { return mCorrectionIterpolationFactor; }
    float CorrectionReductionFactor() const { return mCorrectionReductionFactor; }
};

} // namespace Orvo::Velmora

/*
 * Names the preset's ten tunables to the reflection layer; they are all inherited from
 * CollisionAvoidPresetValues, so that struct's defaults stand for whatever a preset leaves unset.
 */
#include "ai/data/AICollisionAvoidBhConfigData.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(AICollisionAvoidBhConfigData, DataAsset) {
    FIELD(mMaxSideCorrectionAtMaxSpeed);
    FIELD(mMaxSideCorrectionAtMinSpeed);
    FIELD(mMaxSideCorrectionAt0Speed);
    FIELD(mSideCorrectionMaxSpeed);
    FIELD(mSideCorrectionMinSpeed);
    FIELD(mObstacleBreakAreaDeltaSize);
    FIELD(mBreakOnTimeToReach);
    FIELD(mBrakePowFactorByTTR);
    FIELD(mCorrectionIterpolationFactor);
    FIELD(mCorrectionReductionFactor);
}

} // namespace Orvo::Velmora

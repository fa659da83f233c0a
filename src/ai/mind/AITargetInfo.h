// Where a rider wants to be, and how fast. Its behaviours rewrite it in turn on every tactical step.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"

namespace Orvo::Velmora {

struct AITargetInfo {
    void Clear() { *this = {}; }
    /// All but the respawn request.
    void CopyValues(const AITargetInfo& other) {
        const bool respawn = mRespawn;
        *this = other;
        mRespawn = respawn;
    }

    float mTargetPositionDistance = 1.0f; ///< Metres along the track.
    Vec3 mTargetPosition;
    Vec3 mTargetDirection = Math::Forward;
    float mTargetSpeed = 1.0f;            ///< km/h
    float mTargetSpeedDistance = 0.0f;    ///< Metres to where that speed applies.
    float mTargetSpeedChangeSpeed = 1.0f; ///< Scales how quickly the brake comes on.
    bool mRespawn = false;
    float mLeftBorder = 0.0f; ///< Metres from the target to the edges of the track.
    float mRightBorder = 0.0f;
};

} // namespace Orvo::Velmora

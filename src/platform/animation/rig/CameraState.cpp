/*
 * Mixes two camera states value by value, then aims the mix afresh if both have a point to look
 * at.
 */
#include "platform/animation/rig/CameraState.h"

namespace Platform {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
    CameraState state{.Position = Math::Lerp(from.Position, to.Position, t),
                      .Rotation = Math::Slerp(from.Rotation, to.Rotation, t),
                      .FieldOfView = Math::Lerp(from.FieldOfView, to.FieldOfView, t),
                      .PositionCorrection = Math::Lerp(from.PositionCorrection, to.PositionCorrection, t),
                      .OrientationCorrection = Math::Slerp(from.OrientationCorrection, to.OrientationCorrection, t)};
    // This replaces the slerped rotation, which ignores the mixed position. Halfway from (0, 0, 0)
    // to (10, 0, 0), the view is aimed from (5, 0, 0).
    if (from.LookAtPoint && to.LookAtPoint) {
        state.LookAtPoint = Math::Lerp(*from.LookAtPoint, *to.LookAtPoint, t);
        state.Rotation = Math::LookRotation(*state.LookAtPoint - state.Position);
    }
    return state;
}

} // namespace Platform

// Where a virtual camera wants the real one to be.
#pragma once

#include "platform/math/Math.h"

#include <optional>

namespace Platform {

/// The steps in which a virtual camera builds its state: its place, its direction, and last touches.
enum class CameraStage { Body = 0, Aim = 1, Finalize = 2 };

struct CameraState {
    Vec3 FinalPosition() const { return Position + PositionCorrection; }
    Quat FinalRotation() const { return Rotation * OrientationCorrection; }

    /// When both look at something, so does every state between them, and the subject stays in the picture.
    static CameraState Blend(const CameraState& from, const CameraState& to, float t);

    Vec3 Position;
    Quat Rotation;
    std::optional<Vec3> LookAtPoint;
    float FieldOfView = 60.0f;  ///< Vertical, in degrees.
    Vec3 PositionCorrection;    ///< In the world's axes.
    Quat OrientationCorrection; ///< In the view's axes.
};

} // namespace Platform

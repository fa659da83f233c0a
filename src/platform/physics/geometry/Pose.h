// A position and a rotation, without scale.
#pragma once

#include "platform/math/Math.h"

namespace Platform {

struct Pose {
    Vec3 Position;
    Quat Rotation = Math::Identity;

    Vec3 ToWorld(Vec3 localPoint) const { return Position + Rotation * localPoint; }
    // The offset from Position is taken before turning back, because ToWorld turns first and
    // shifts last. With Position 5 and no turn, 7 becomes 2, and ToWorld gives 7 again.
    Vec3 ToLocal(Vec3 point) const { return Math::Inverse(Rotation) * (point - Position); }
    // The local rotation stands on the right, so it acts first.
    Pose ToWorld(const Pose& local) const { return {ToWorld(local.Position), Rotation * local.Rotation}; }
    Pose ToLocal(const Pose& pose) const { return {ToLocal(pose.Position), Math::Inverse(Rotation) * pose.Rotation}; }

    bool operator==(const Pose&) const = default;
};

} // namespace Platform

// Lines that authoring components draw to show their data, in a colour and a space that the drawer sets and puts
// back. They reach the screen through DebugDraw, for this frame, and only while it is on.
#pragma once

#include "platform/graphics/DebugDraw.h"

namespace Platform {

class Gizmos {
public:
    static inline Color color = Color::White;
    static inline Mat4 matrix{1.0f}; ///< From the space in which gizmos are given to the world.

    static void DrawLine(const Vec3& from, const Vec3& to) {
        DebugDraw::Line(Math::TransformPoint(matrix, from), Math::TransformPoint(matrix, to), color);
    }
    static void DrawRay(const Vec3& from, const Vec3& direction) { DrawLine(from, from + direction); }
    static void DrawWireCube(const Vec3& center, const Vec3& size);
};

} // namespace Platform

// Lines that show what code is thinking. They are off until somebody turns them on, and then cost one test a call.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

namespace Platform {

class DebugDraw {
public:
    static bool IsEnabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

    /// Shown for `seconds` of game time, and at least for this frame.
    static void Line(const Vec3& from, const Vec3& to, const Color& color = Color::White, float seconds = 0.0f) {
        if (s_enabled) [[unlikely]]
            Add(from, to, color, seconds);
    }
    static void Ray(const Vec3& from, const Vec3& vector, const Color& color = Color::White, float seconds = 0.0f) {
        Line(from, from + vector, color, seconds);
    }
    static void Box(const Vec3& center, const Quat& rotation, const Vec3& extents, const Color& color = Color::White,
                    float seconds = 0.0f);
    static void Sphere(const Vec3& center, float radius, const Color& color = Color::White, float seconds = 0.0f);

private:
    static void Add(const Vec3& from, const Vec3& to, const Color& color, float seconds);

    static inline bool s_enabled = false;
};

} // namespace Platform

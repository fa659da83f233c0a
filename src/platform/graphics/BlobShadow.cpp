/*
 * Lays the shadow quad flat under its object, from the transform as it stands at each call.
 */
#include "platform/graphics/BlobShadow.h"

namespace Platform {

REFLECT(BlobShadow, Renderer) {
    FIELD(Anchor);
    FIELD(Size);
    FIELD(Height);
}

Mat4 BlobShadow::Placement() const {
    constexpr float Clearance = 0.04f; // Keeps the edges above a cambered road.
    const Transform& transform = GetTransform();
    const Quat upright = Math::LookRotation(transform.Forward());
    const Vec3 up = upright * Math::Up;
    // At Height 0.6 a roll of 30 degrees gives 0.3, which shifts the patch and also widens it.
    const Vec3 overhang = Math::ProjectOnPlane(transform.Up() * Height, up);
    return Math::Compose(transform.TransformPoint(Anchor) + overhang + up * Clearance,
                         upright * Math::Euler(90.0f, 0.0f, 0.0f), {Size.x + Math::Length(overhang), Size.y, 1.0f});
}

} // namespace Platform

/*
 * Setters store only the local pose and mark the world pose stale; a world setter first converts
 * its value into the parent's space. A world value is read through World(), which calls Resolve
 * when the pose is stale. Resolve asks the parent for its world pose first, so a chain is worked
 * out from the top down. Whatever changes a local field must end in Invalidate, or readers keep
 * the old pose.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

/// A flattened axis stays flat, instead of turning into infinity.
Vec3 Reciprocal(const Vec3& scale) {
    const auto invert = [](float factor) { return factor == 0.0f ? 0.0f : 1.0f / factor; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

} // namespace

Vec3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(m_localRotation);
}

void Transform::SetLocalPosition(const Vec3& position) {
    m_localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    m_localRotation = Math::Normalized(rotation);
    Invalidate();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation) {
    // Needs no Invalidate of its own: SetLocalRotation does it for both fields.
    m_localPosition = position;
    SetLocalRotation(rotation);
}

void Transform::SetLocalScale(const Vec3& scale) {
    m_localScale = scale;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

Vec3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // The conjugate is the inverse only of a unit quaternion, so this relies on SetLocalRotation
    // normalising what it stores.
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Math::Euler(degrees));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    if (const Vec3 direction = target - Position(); Math::Length(direction) > Math::TinyLength)
        SetRotation(Math::LookRotation(direction, up));
}

void Transform::RotateAround(const Vec3& worldPoint, const Vec3& worldAxis, float degrees) {
    const Quat turn = Math::AngleAxis(degrees, worldAxis);
    // Both arguments are worked out from the old pose before SetPose changes it. With 180 degrees
    // about y through the origin, an object at (1, 0, 0) lands at (-1, 0, 0).
    SetPose(worldPoint + turn * (Position() - worldPoint), turn * Rotation());
}

Vec3 Transform::InverseTransformVector(const Vec3& vector) const {
    // Most objects are not scaled, and a product by one changes nothing: the three divisions are spared.
    const Vec3 direction = InverseTransformDirection(vector);
    const Vec3 scale = Scale();
    return scale == Vec3(1.0f) ? direction : direction * Reciprocal(scale);
}

Transform::Inverse Transform::Inverted() const {
    Inverse inverse;
    inverse.m_position = Position();
    inverse.m_back = glm::conjugate(Rotation());
    inverse.m_scaled = Scale() != Vec3(1.0f);
    inverse.m_reciprocal = Reciprocal(Scale());
    return inverse;
}

Mat4 Transform::LocalToWorld() const {
    const WorldPose& world = World();
    return Math::Compose(world.Position, world.Rotation, world.Scale);
}

Mat4 Transform::WorldToLocal() const {
    const Quat back = glm::conjugate(Rotation());
    // A point is moved and turned back first and unscaled last, so the reciprocal scale needs a
    // matrix of its own on the left.
    return Math::Compose(Math::Zero, Math::Identity, Reciprocal(Scale())) * Math::Compose(back * -Position(), back);
}

void Transform::Resolve() const {
    if (m_parent) {
        const WorldPose& parent = m_parent->World();
        m_world.Position = parent.Position + parent.Rotation * (parent.Scale * m_localPosition);
        m_world.Rotation = parent.Rotation * m_localRotation;
        m_world.Scale = parent.Scale * m_localScale;
    } else {
        m_world.Position = m_localPosition;
        m_world.Rotation = m_localRotation;
        m_world.Scale = m_localScale;
    }
    ++m_world.Version;
    m_stale = false;
}

void Transform::Invalidate() {
    // A child becomes fresh only by resolving its parent first, so below a stale transform
    // everything is stale already and the walk can stop.
    if (m_stale)
        return;
    m_stale = true;
    // Counted only on the step from fresh to stale: further changes do not count until the world
    // pose has been read again.
    if (m_watched)
        ++s_watchedChanges;
    for (SceneObject& child : m_owner.Children())
        child.m_transform.Invalidate();
}

} // namespace Platform

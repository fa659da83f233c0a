/*
 * Switches a figure between its animator and its physics bodies. Both setters end in Refresh,
 * which acts only when the figure's limpness changes, and then calls GoLimp or Recover. Until the
 * fall, each fixed step keeps a smoothed velocity of the carrier for GoLimp to pass on. GoLimp
 * also records the parent and the local poses, and Recover needs both to put the figure back.
 */
#include "platform/animation/figure/Ragdoll.h"

#include "platform/animation/animator/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/world/PhysicsWorld.h"

namespace Platform {

REFLECT(Ragdoll, Component) {
    FIELD(VelocityMemorySeconds);
}

// A figure falls mid-race, and finds ready the room for the poses to restore and for its moving solids.
void Ragdoll::OnWake() {
    size_t bodies = 0;
    ForEachComponentInChildren<RigidBody>(true, [&](RigidBody&) { ++bodies; });
    // One more for the figure's own transform, which need not have a body.
    m_posesBeforeFall.reserve(bodies + 1);
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>())
        ForEachComponentInChildren<Collider>(true, [&](Collider& collider) {
            world->Solids().PrepareToMove(collider);
            ++m_preparedColliders;
        });
}

void Ragdoll::OnDestroy() {
    const size_t prepared = std::exchange(m_preparedColliders, 0);
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>())
        world->Solids().ForgetPrepared(prepared);
}

void Ragdoll::SetMode(Mode mode) {
    m_mode = mode;
    Refresh();
}

void Ragdoll::SetPinWeight(float weight) {
    m_pinWeight = Math::Clamp01(weight);
    Refresh();
}

void Ragdoll::Refresh() {
    const bool isLimp = m_mode == Mode::Active && m_pinWeight < 1.0f;
    if (isLimp == m_isLimp)
        return;
    m_isLimp = isLimp;
    if (const Ref<Animator> animator = GetComponent<Animator>())
        animator->HoldPose(isLimp);
    if (isLimp)
        GoLimp();
    else
        Recover();
}

void Ragdoll::OnFixedStep() {
    if (!m_isLimp) {
        FollowCarrier();
        // With a memory of 0.1 and a step of 0.02 the share is 0.2, so a carrier stopped dead from
        // 10 is still remembered at 8 one step later. The max keeps the share from passing 1.
        const float share = Time::Delta() / std::max(VelocityMemorySeconds, Time::Delta());
        m_carriedVelocity = Math::Lerp(m_carriedVelocity, m_carrier ? m_carrier->Velocity() : Math::Zero, share);
    } else if (m_parent && !*m_parent) {
        Owner().Destroy(); // As it would have been, had it stayed a child.
    }
}

void Ragdoll::FollowCarrier() {
    const Ref<SceneObject> parent = Owner().Parent();
    const Ref<Transform> root = Owner().Root().GetTransform();
    // The root is compared as well, because an ancestor may have been moved under another carrier
    // while the direct parent stayed the same.
    if (parent == m_parent.value_or(nullptr) && root == m_root)
        return;
    // No value means that there was no parent; a value that tests null means that the parent has
    // since been destroyed.
    m_parent = parent ? std::optional(parent) : std::nullopt;
    m_root = root;
    m_carrier = parent ? parent->GetComponentInParent<RigidBody>() : nullptr;
    m_carriedVelocity = m_carrier ? m_carrier->Velocity() : Math::Zero;
}

void Ragdoll::Remember(Transform& transform) {
    m_posesBeforeFall.push_back({transform, transform.LocalPosition(), transform.LocalRotation()});
}

void Ragdoll::GoLimp() {
    // Must come before the figure leaves its parent, through which the carrier is found.
    FollowCarrier();
    const Vec3 present = m_carrier ? m_carrier->Velocity() : Math::Zero;
    const Vec3 velocity = Math::Length(present) > Math::Length(m_carriedVelocity) ? present : m_carriedVelocity;

    m_posesBeforeFall.clear();
    // Taken while still attached, as the pose is relative to the parent.
    Remember(GetTransform());
    Owner().SetParent(nullptr);
    ForEachComponentInChildren<RigidBody>(true, [&](RigidBody& body) {
        // A second entry for the figure itself would hold its pose after leaving, and would win
        // when the poses are restored in order.
        if (&body.Owner() != &Owner())
            Remember(body.GetTransform());
        body.SetEnabled(true);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(m_carrier ? m_carrier->AngularVelocity() : Math::Zero);
    });
}

void Ragdoll::Recover() {
    ForEachComponentInChildren<RigidBody>(true, [](RigidBody& body) { body.SetEnabled(false); });
    // The parent comes back before the poses, which are local to it. A figure that was given
    // another parent while limp keeps that one.
    if (m_parent && !Owner().Parent())
        Owner().SetParent(*m_parent);
    for (const LocalPose& pose : m_posesBeforeFall)
        if (pose.Of)
            pose.Of->SetLocalPose(pose.Position, pose.Rotation);
    m_carriedVelocity = m_carrier ? m_carrier->Velocity() : Math::Zero;
}

} // namespace Platform

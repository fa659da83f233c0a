/*
 * Carries one body through simulated time and keeps its scene transform in step. ApplyForces notes
 * the starting pose and turns the gathered forces into velocities, Move turns velocities into a
 * new pose, and Show writes a blend of the two poses to the transform. The remembered transform
 * version tells the body's own writes from outside ones: when it differs, FollowTransform puts the
 * body where the transform was moved. Mass properties are worked out from the solids only when
 * asked for while stale.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/world/PhysicsWorld.h"

namespace Platform {

REFLECT(RigidBody, Component) {
    FIELD(Mass);
    FIELD(LinearDrag);
    FIELD(AngularDrag);
    FIELD(MaxAngularSpeed);
    FIELD(UseGravity);
    FIELD(IsKinematic);
    FIELD(FreezeRotation);
    FIELD(CanSleep);
}

namespace {

constexpr float RestingSpeed = 0.1f;
constexpr float RestingSpin = 0.2f;

/// A change of parent rewrites a transform with nothing but rounding.
bool AreAlike(const Pose& a, const Pose& b) {
    constexpr float Tolerance = 1e-6f;
    // Float rounding grows with distance from the origin, so the slack does too: 1000 m out it is
    // about 1 mm.
    const float slack = Tolerance * (1.0f + Math::Length(a.Position));
    return Math::Distance(a.Position, b.Position) <= slack && glm::length(a.Rotation - b.Rotation) <= Tolerance;
}

// Stops at zero so that strong drag cannot reverse the motion: a rate of 60 over 0.02 s would give
// -0.2.
float DragFactor(float rate, float seconds) {
    return std::max(1.0f - rate * seconds, 0.0f);
}

float VolumeOf(const Aabb& box) {
    const Vec3 size = box.Size();
    return size.x * size.y * size.z;
}

} // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnLoaded() {
    if (!(Mass > 0.0f))
        throw std::invalid_argument("Mass must be above zero");
}

void RigidBody::OnWake() {
    // Room for the solids, so that enabling the body mid-race, as a figure that falls does, allocates none here.
    size_t colliders = 0;
    ForEachComponentInChildren<Collider>(true, [&](Collider&) { ++colliders; });
    m_solids.reserve(colliders);
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>())
        world->Expect(*this);
}

void RigidBody::OnDestroy() {
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>())
        world->Unexpect(*this);
}

void RigidBody::OnEnable() {
    if (!m_native) {
        m_native = std::make_unique<btRigidBody>(0.0f, nullptr, nullptr);
        m_native->setFlags(0); // No gyroscopic term.
    }
    m_depth = 0;
    for (Ref<SceneObject> parent = Owner().Parent(); parent; parent = parent->Parent())
        ++m_depth;

    Place({GetTransform().Position(), GetTransform().Rotation()});
    // Drops forces added while the body was disabled. Velocities are kept.
    ClearForces();
    PhysicsWorld::Get().Add(*this);
    ForEachComponentInChildren<Collider>(false, [&](Collider& collider) {
        if (collider.AttachedBody() == this)
            collider.Rebuild();
    });
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>()) {
        world->Remove(*this);
        // Ends only because each Rebuild takes its solid out of m_solids, so the list must not be
        // walked by iterator here.
        while (!m_solids.empty())
            m_solids.back()->Owner.Rebuild();
    }
}

void RigidBody::Teleport(Vec3 position, Quat rotation) {
    const Pose pose{position, Math::Normalized(rotation)};
    // The transform is written first because Place records its version; the other way round, this
    // write would look like an outside one.
    GetTransform().SetPose(pose.Position, pose.Rotation);
    Place(pose);
}

void RigidBody::FollowTransform() {
    const Transform& transform = GetTransform();
    const Pose written{transform.Position(), Math::Normalized(transform.Rotation())};
    m_transformVersion = transform.Version();
    // Compared with the shown pose, not the simulated one, since a blend is what the transform
    // last held. A mere rounding difference neither moves nor wakes the body.
    if (!AreAlike(written, m_shownPose))
        Place(written);
}

void RigidBody::Place(const Pose& pose) {
    m_pose = m_previousPose = m_shownPose = pose;
    m_transformVersion = GetTransform().Version();
    WakeUp();
}

void RigidBody::SetVelocity(Vec3 velocity) {
    m_velocity = velocity;
    WakeUp();
}

void RigidBody::SetAngularVelocity(Vec3 angularVelocity) {
    m_angularVelocity = angularVelocity;
    WakeUp();
}

void RigidBody::Sleep() {
    m_restSeconds = SecondsToSleep;
    // Written directly, as SetVelocity would wake the body again.
    m_velocity = m_angularVelocity = Math::Zero;
}

Vec3 RigidBody::CenterOfMass() {
    if (m_massIsStale) [[unlikely]]
        ComputeMassProperties();
    return m_centerOfMass;
}

void RigidBody::SetCenterOfMass(Vec3 center) {
    m_centerOfMass = center;
    m_centerIsGiven = true;
}

Vec3 RigidBody::WorldCenterOfMass() {
    return CurrentPose().ToWorld(CenterOfMass());
}

Vec3 RigidBody::InertiaTensor() {
    if (m_massIsStale) [[unlikely]]
        ComputeMassProperties();
    // Kept per kilogram, so a change of Mass needs no recomputing. An inertia that was set does
    // not scale with Mass.
    return m_givenInertia.value_or(Mass * m_inertiaPerKilogram);
}

void RigidBody::SetInertiaTensor(Vec3 inertia) {
    if (!(inertia.x > 0.0f && inertia.y > 0.0f && inertia.z > 0.0f))
        throw std::invalid_argument("An inertia tensor must be above zero on every axis");
    m_givenInertia = inertia;
}

// Each collider counts as the box around it, and all are equally dense.
void RigidBody::ComputeMassProperties() {
    PhysicsWorld::Get().Solids().Update({});
    m_massIsStale = false;

    float volume = 0.0f;
    Vec3 moment;
    Vec3 secondMoment;
    for (const Solid* solid : m_solids) {
        if (solid->IsTrigger)
            continue;
        const Aabb box = PlaceBox(solid->Convex->LocalBox(), solid->InBody);
        volume += VolumeOf(box);
        moment += VolumeOf(box) * box.Center();
        // The mean square offset within a box is its size squared over 12, plus its centre
        // squared. One box of size (2, 1, 4) at the origin spreads (0.33, 0.08, 1.33), which gives
        // (1.42, 1.67, 0.42) per kilogram.
        secondMoment += VolumeOf(box) * (box.Center() * box.Center() + box.Size() * box.Size() / 12.0f);
    }
    if (volume <= 0.0f)
        return;

    const Vec3 center = moment / volume;
    const Vec3 spread = secondMoment / volume - center * center;
    m_inertiaPerKilogram = {spread.y + spread.z, spread.x + spread.z, spread.x + spread.y};
    if (!m_centerIsGiven)
        m_centerOfMass = center;
}

void RigidBody::AddForceAt(Vec3 force, Vec3 point) {
    m_force += force;
    m_torque += Math::Cross(point - WorldCenterOfMass(), force);
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (!IsKinematic)
        SetVelocity(m_velocity + impulse / Mass);
}

void RigidBody::AddImpulseAt(Vec3 impulse, Vec3 point) {
    AddImpulse(impulse);
    if (!IsKinematic && !FreezeRotation)
        m_angularVelocity += SpinFrom(Math::Cross(point - WorldCenterOfMass(), impulse));
}

Vec3 RigidBody::SpinFrom(Vec3 angularImpulse) {
    const Quat rotation = Rotation();
    // The tensor is diagonal only in the body's axes, so the impulse is turned into them, divided
    // axis by axis and turned back.
    return rotation * (Math::Inverse(rotation) * angularImpulse / InertiaTensor());
}

void RigidBody::ApplyForces(Vec3 gravity, float seconds) {
    // Comes before IsMovable, because CurrentPose may pick up an outside write and wake the body.
    // Bodies that stay put need it too, or Show would blend from an old pose.
    m_previousPose = CurrentPose();
    if (IsMovable()) {
        const Vec3 acceleration = m_force / Mass + (UseGravity ? gravity : Math::Zero);
        const Vec3 spin = m_angularVelocity * DragFactor(AngularDrag, seconds) + SpinFrom(m_torque * seconds);
        m_velocity = m_velocity * DragFactor(LinearDrag, seconds) + acceleration * seconds;
        m_angularVelocity = FreezeRotation ? Math::Zero : spin;
    }
    // Also for sleeping and kinematic bodies, so that ignored forces do not pile up and burst out
    // later.
    ClearForces();
}

void RigidBody::ClearForces() {
    m_force = m_torque = Math::Zero;
}

void RigidBody::Move(float seconds) {
    if (!IsMovable())
        return;
    if (!Math::IsFinite(m_velocity) || !Math::IsFinite(m_angularVelocity)) [[unlikely]] {
        Log::Error("{0}: stopped, because its velocity is not finite", Describe());
        m_velocity = m_angularVelocity = Math::Zero;
        m_pose = m_previousPose;
        return;
    }

    m_angularVelocity = Math::ClampLength(m_angularVelocity, MaxAngularSpeed);
    // A first-order turn, close while the angle per step is small: 10 rad/s over 0.02 s turns
    // 0.1993 rad instead of 0.2. The speed limit above bounds the error.
    const Quat turn(1.0f, 0.5f * seconds * m_angularVelocity);
    const Quat rotation = Math::Normalized(turn * m_pose.Rotation);
    // The body turns about its centre of mass. The small terms are summed first, to spare the large one's precision.
    const Vec3 center = CenterOfMass();
    m_pose = {m_pose.Position + (m_velocity * seconds + m_pose.Rotation * center - rotation * center), rotation};

    const bool rests =
        CanSleep && Math::Length(m_velocity) < RestingSpeed && Math::Length(m_angularVelocity) < RestingSpin;
    // One faster step starts the count again. At 0.02 s a step, falling asleep takes about 50
    // restful steps in a row.
    m_restSeconds = rests ? m_restSeconds + seconds : 0.0f;
    if (IsSleeping())
        Sleep();
}

void RigidBody::Show(float blend) {
    m_shownPose = blend == 1.0f ? m_pose
                                : Pose{Math::Lerp(m_previousPose.Position, m_pose.Position, blend),
                                       Math::Lerp(m_previousPose.Rotation, m_pose.Rotation, blend)};
    Transform& transform = GetTransform();
    transform.SetPose(m_shownPose.Position, m_shownPose.Rotation);
    // Read after SetPose, so that the body does not take its own blended pose for a teleport.
    m_transformVersion = transform.Version();
}

} // namespace Platform

/*
 * Simulates particles on the processor and turns them into camera-facing quads. While playing,
 * each frame goes through Advance, which moves the particles, removes the dead and emits new ones;
 * Geometry then builds the quads for one eye from what is left. The playing state and the emitting
 * flag are separate, so a stopped system can play on until its last particle dies. Particles live
 * in world space and do not follow the object once emitted.
 */
#include "platform/graphics/ParticleSystem.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/PipelineSettings.h"

namespace Platform {

REFLECT(ParticleSystem::EmissionModule) {
    FIELD(Enabled);
    FIELD(RateOverTime);
    FIELD(RateOverTimeMultiplier);
}
REFLECT(ParticleSystem::ShapeModule) {
    FIELD(Radius);
    FIELD(Position);
    FIELD(Direction);
    FIELD(Angle);
}
REFLECT(ParticleSystem::VelocityOverLifetimeModule) {
    FIELD(Enabled);
    FIELD(Velocity);
}
REFLECT(ParticleSystem, Renderer) {
    FIELD(MaxParticles);
    FIELD(PlayOnAwake);
    FIELD(StartLifetime);
    FIELD(StartSpeed);
    FIELD(StartSize);
    FIELD(EndSize);
    FIELD(StartColor);
    FIELD(FadeIn);
    FIELD(GravityModifier);
    FIELD(Drag);
    FIELD(Stretch);
    FIELD(Emission);
    FIELD(Shape);
    FIELD(VelocityOverLifetime);
}

namespace {

constexpr float Gravity = 9.81f;
constexpr float LongestStep = 0.05f; ///< Seconds: a catch-up is cut into steps no longer than this.

} // namespace

void ParticleSystem::OnWake() {
    // Emit replaces the oldest particle when the system is full, which needs room for at least
    // one.
    MaxParticles = std::max(MaxParticles, 1);
    m_particles.reserve(static_cast<size_t>(MaxParticles));
    MeshData& quads = m_quads->Edit();
    quads.Vertices.reserve(4 * static_cast<size_t>(MaxParticles));
    quads.Indices.reserve(6 * static_cast<size_t>(MaxParticles));
    // Each system draws its own sequence, the same in every run.
    m_random = RandomGenerator(std::hash<std::string>()(Describe()));
    // Starts this system alone, without its children.
    if (PlayOnAwake)
        Play(false);
}

template<class F>
void ParticleSystem::ForEach(bool withChildren, F&& call) {
    if (withChildren)
        Owner().ForEachComponentInChildren<ParticleSystem>(true, call); // this one among them
    else
        call(*this);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Children() const {
    std::vector<Ref<ParticleSystem>> children = Owner().GetComponentsInChildren<ParticleSystem>(true);
    // The search returns this system too.
    std::erase_if(children, [&](const Ref<ParticleSystem>& system) { return system.Get() == this; });
    return children;
}

// Particles that are alive stay, so this also resumes a paused system.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_state = State::Playing;
        system.m_emitting = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A stopped system stays stopped rather than becoming paused.
        if (system.m_state == State::Playing)
            system.m_state = State::Paused;
    });
}

// Particles that are not cleared keep the state as it is; if it is Playing, Advance sets it to
// Stopped after the last one dies. The fraction of a particle still owed is dropped.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        system.m_emitting = false;
        system.m_toEmit = 0.0f;
        if (behavior == StopBehavior::StopEmittingAndClear)
            system.m_particles.clear();
        if (system.m_particles.empty())
            system.m_state = State::Stopped;
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system.m_particles.clear();
            system.m_emitting = true;
        }
        // What is older than the longest life has died: simulate only what can still be seen.
        float left = std::min(std::max(seconds, 0.0f), std::max(system.StartLifetime.x, system.StartLifetime.y));
        while (left > 0.0f) {
            const float step = std::min(left, LongestStep);
            system.Advance(step);
            left -= step;
        }
        // Paused, so that the frames do not carry on from here until Play is called. A stopped
        // system that got no particles remains stopped.
        if (system.m_state != State::Stopped || !system.m_particles.empty())
            system.m_state = State::Paused;
    });
}

void ParticleSystem::OnFrame() {
    if (m_state == State::Playing)
        Advance(Time::Delta());
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f)
        return;
    // The floor at 0 keeps strong drag from reversing the motion: a drag of 30 over 0.05 seconds
    // would give -0.5.
    const float keep = std::max(0.0f, 1.0f - Drag * seconds);
    const Vec3 pull = Vec3(0.0f, -Gravity * GravityModifier, 0.0f) * seconds;
    // Kept apart from the particles' own velocity, so that drag and gravity do not act on it.
    // Geometry adds it again to find the direction of streaks.
    m_carried = VelocityOverLifetime.Enabled ? GetTransform().Rotation() * VelocityOverLifetime.Velocity : Vec3(0.0f);
    const Vec3 carried = m_carried;
    for (Particle& particle : m_particles) {
        particle.Age += seconds;
        particle.Velocity = particle.Velocity * keep + pull;
        particle.Position += (particle.Velocity + carried) * seconds;
    }
    // The dead go before new ones are emitted, which frees their places under the limit.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });

    if (m_emitting && Emission.Enabled) {
        // The level's share of the particles.
        const Graphics* graphics = Runtime::Find<Graphics>();
        const PipelineSettings* level = graphics ? graphics->LoadedSettings() : nullptr;
        const float share = level ? level->ParticleEmission : 1.0f;
        // The fraction carries over to later steps: 30 a second at 60 frames a second adds 0.5
        // each time, so one particle appears every second frame.
        m_toEmit += std::max(0.0f, Emission.RateOverTime * Emission.RateOverTimeMultiplier * share) * seconds;
        for (; m_toEmit >= 1.0f; m_toEmit -= 1.0f)
            Emit();
    }
    // A system that still emits keeps playing even while it has no particles.
    if (!m_emitting && m_particles.empty())
        m_state = State::Stopped;
}

void ParticleSystem::Emit() {
    // The oldest makes way, so a new particle appears even at the limit.
    if (m_particles.size() >= static_cast<size_t>(MaxParticles))
        m_particles.erase(std::ranges::max_element(m_particles, {}, &Particle::Age));
    const Transform& transform = GetTransform();
    const Vec2 disc = m_random.InsideUnitCircle() * Shape.Radius;
    // The disc lies in the object's xz plane.
    const Vec3 local = Shape.Position + Vec3(disc.x, 0.0f, disc.y);
    const Vec3 axis = Math::Normalized(Shape.Direction);
    // A direction within the cone around the axis: tilt it by a random share of the angle, about a random side.
    const Vec3 across = Math::Normalized(Math::Cross(axis, std::abs(axis.y) < 0.9f ? Math::Up : Math::Right));
    const Quat spin = Math::AngleAxis(m_random.Range(0.0f, 360.0f), axis);
    // The angle is drawn evenly, which puts more particles near the axis than near the rim of the
    // cone.
    const Quat tilt = Math::AngleAxis(m_random.Range(0.0f, Shape.Angle), spin * across);
    const Vec3 direction = transform.TransformDirection(tilt * axis);
    // Position and direction are transformed once, here. The lifetime has a lower bound because
    // Geometry divides by it.
    m_particles.push_back({.Position = transform.TransformPoint(local),
                           .Velocity = direction * m_random.Range(StartSpeed.x, StartSpeed.y),
                           .Lifetime = std::max(m_random.Range(StartLifetime.x, StartLifetime.y), 0.01f),
                           .Size = m_random.Range(StartSize.x, StartSize.y)});
}

const Mesh* ParticleSystem::Geometry(const Vec3& eye) {
    if (m_particles.empty())
        return nullptr;
    // The quads depend on the eye, so they are built anew at each call. Edit also changes the
    // mesh's version.
    MeshData& quads = m_quads->Edit();
    quads.Clear();
    for (const Particle& particle : m_particles) {
        // Stays below 1, as Advance removes particles that have reached their lifetime.
        const float life = particle.Age / particle.Lifetime;
        const float half = 0.5f * particle.Size * Math::Lerp(1.0f, EndSize, life);
        // Rises over the first FadeIn share of the life while falling evenly towards its end. With
        // FadeIn at 0.1, a particle at 0.05 of its life has 0.5 * 0.95 = 0.475 of the start
        // colour's alpha.
        const float alpha = StartColor.A * Math::Clamp01(life / std::max(FadeIn, 0.001f)) * (1.0f - life);
        const uint32_t color = StartColor.WithAlpha(alpha).Packed();
        const Vec3 facing = Math::Normalized(eye - particle.Position);
        const Vec3 motion = particle.Velocity + m_carried;
        // Turned to the eye; a streak keeps its length along its motion and turns about it.
        const bool isStreak = Stretch > 0.0f && Math::Length(motion) > 0.01f;
        const Vec3 along = isStreak ? Math::Normalized(motion) : Math::Up;
        const Vec3 sideways = Math::Cross(along, facing);
        // Seen straight along its motion, or from right above or below, a particle has no sideways
        // direction, so a fixed one stands in.
        const Vec3 right = Math::Length(sideways) > 0.01f ? Math::Normalized(sideways) : Math::Right;
        // In units of half the size, since the corners are multiplied by it below. For a size of
        // 0.2, a stretch of 0.1 and a speed of 4, this is 1 + 0.2 / 0.1 = 3, so the streak is 0.6
        // long: its size plus 0.4.
        const Vec3 up =
            isStreak ? along * (1.0f + 0.5f * Stretch * Math::Length(motion) / half) : Math::Cross(facing, right);
        const Vec3 a = particle.Position + (-right - up) * half;
        const Vec3 b = particle.Position + (-right + up) * half;
        const Vec3 c = particle.Position + (right + up) * half;
        const Vec3 d = particle.Position + (right - up) * half;
        quads.AddQuad({a, facing, {0, 0}, color}, {b, facing, {0, 1}, color}, {c, facing, {1, 1}, color},
                      {d, facing, {1, 0}, color});
    }
    return m_quads.Get();
}

} // namespace Platform

// Particles simulated on the CPU, in world space, and drawn as soft squares that face the camera. Smoke, dust, spray
// and rain are made of these. Without a material it uses "materials/particle".
//
// A system plays, pauses or stops; a stopped one that still has particles lets them live out, and counts as playing
// until the last has gone. Play, Pause, Stop and Simulate reach the systems on child objects too unless told not to.
// The particles live in a pool of MaxParticles that is made once, so a running system allocates nothing; the oldest
// particle gives way when the pool is full. Seconds and metres throughout; velocities in m/s.
#pragma once

#include "platform/graphics/Renderer.h"
#include "platform/math/Random.h"

namespace Platform {

class ParticleSystem final : public Renderer {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct EmissionModule {
        bool Enabled = true;
        float RateOverTime = 10.0f; ///< Particles a second.
        float RateOverTimeMultiplier = 1.0f;
    };
    /// Where particles are born: a disc of Radius around Position, in the object's xz plane, and which way they go.
    struct ShapeModule {
        float Radius = 0.1f;
        Vec3 Position;             ///< Local.
        Vec3 Direction = Math::Up; ///< Local.
        float Angle = 25.0f;       ///< Degrees of spread around Direction.
    };
    /// A velocity added to each particle's own, for its whole life.
    struct VelocityOverLifetimeModule {
        bool Enabled = false;
        Vec3 Velocity; ///< Local: it turns with the object.
    };

    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 1.0f;
    };

    ParticleSystem() { CastShadows = ShadowCastingMode::Off; }

    void OnWake() override;
    void OnFrame() override;
    const Mesh* Geometry(const Vec3& eye) override;
    Mat4 Placement() const override { return Mat4(1.0f); }

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Runs the simulation on by that many seconds at once and leaves the system paused. Only the last of a long time
    /// is simulated: particles older than the longest life would be gone by then anyway.
    void Simulate(float seconds, bool withChildren = true, bool restart = false);

    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return m_state == State::Stopped; }
    bool IsEmitting() const { return m_emitting && m_state != State::Stopped; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> Particles() const { return m_particles; }
    /// The systems on the descendants of this object.
    std::vector<Ref<ParticleSystem>> Children() const;

    int MaxParticles = 200;
    bool PlayOnAwake = false;
    Vec2 StartLifetime{1.0f, 2.0f}; ///< The least and the most.
    Vec2 StartSpeed{0.5f, 1.5f};
    Vec2 StartSize{0.3f, 0.6f};
    float EndSize = 2.0f; ///< What a particle's size has grown to by its end, as a multiple.
    Color StartColor = Color::White;
    float FadeIn = 0.1f;          ///< The share of a life over which a particle comes in.
    float GravityModifier = 0.0f; ///< Of the standard 9.81 m/s², downwards.
    float Drag = 0.0f;            ///< The share of its own velocity that a particle loses a second.
    float Stretch = 0.0f;         ///< Seconds of its motion that a particle is drawn out along: streaks of rain.
    EmissionModule Emission;
    ShapeModule Shape;
    VelocityOverLifetimeModule VelocityOverLifetime;

private:
    enum class State { Stopped, Playing, Paused };

    std::string_view DefaultMaterial() const override { return "materials/particle"; }
    void Advance(float seconds);
    void Emit();
    template<class F>
    void ForEach(bool withChildren, F&& call);

    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_toEmit = 0.0f; ///< Shares of a particle that are due.
    std::vector<Particle> m_particles;
    Vec3 m_carried; ///< The velocity over lifetime in the world, as of the last advance.
    RandomGenerator m_random;
    Asset<Mesh> m_quads = MakeAsset<Mesh>();
};

} // namespace Platform

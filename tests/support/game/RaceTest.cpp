/*
 * Takes a test from the menu to the start of a race through RaceScript, and can move a bike along
 * the track's median line without riding it. Carry puts a Carrier on the bike, which sets
 * position, rotation and velocity anew in each fixed step, until Release destroys it.
 */
#include "support/game/RaceTest.h"

#include "career/menu/VKZMainGameState.h"
#include "core/travel/SceneSystem.h"
#include "platform/physics/RigidBody.h"
#include "race/track/TrackManager.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

/// Puts its bike in place before each fixed step.
class Carrier final : public Component {
public:
    void OnWake() override {
        m_body = GetComponent<RigidBody>();
        // The nearest point on the line becomes the fixed origin; m_ridden is the distance from
        // there, not from the start of the lap.
        Line().GetClosestPointInterpolated(m_body->Position(), m_point);
    }

    void OnFixedStep() override {
        // Slightly lifted, so that no bump counts as a crash.
        constexpr float Clearance = 0.05f;
        const float lap = Line().Length();
        // fmod keeps the sign of its first operand, so a lap is added for bikes going backwards:
        // from 0 on a lap of 1000 m, a step of -0.4 m gives 999.6. This holds while a step is
        // shorter than a lap.
        m_ridden = std::fmod(m_ridden + Speed * Time::Delta() + lap, lap);
        SplinePoint point;
        Line().GetNextPointByDistanceInterpolated(m_point, m_ridden, point);

        const Vec3 tangent = Math::Normalized(point.Tangent());
        const Vec3 heading = tangent * (Speed < 0.0f ? -1.0f : 1.0f);
        // Taken from the tangent, not the heading, so a bike that is turned round stays on the
        // same side of the track.
        const Vec3 left = Math::Normalized(Math::Cross(tangent, Math::Up));
        m_body->Teleport(point.Position() + Side * left + Clearance * Math::Up, Math::LookRotation(heading));
        // The heading already carries the sign of the speed, so only its size is used here; the
        // sign twice would push the bike backwards.
        m_body->SetVelocity(heading * std::abs(Speed));
        m_body->SetAngularVelocity({});
    }

    float Speed = 0.0f;
    float Side = 0.0f;

private:
    static const Spline& Line() { return *TrackManager::Instance()->MedianSpline(); }

    Ref<RigidBody> m_body;
    SplinePoint m_point; ///< Where it was picked up.
    float m_ridden = 0.0f;
};

} // namespace

EventCounter::EventCounter(std::string_view address) {
    // Registered with this object as the owner; raises before this point are not counted.
    Assets().Load<GameEvent>(address)->Register(this, [this] { ++Count; });
}

void RaceTest::GoToRace(const RaceSetup& setup) {
    ConfigureRace(setup);
    LeaveMenu();
    SkipIntro();
}

void RaceTest::ConfigureRace(const RaceSetup& setup) {
    // A game that is already in the menu is not booted again, so a test can boot in its own way
    // first.
    if (!SceneSystem::Instance() || !VKZMainGameState::Current())
        BootToMenu();
    RaceScript::ConfigureRace(setup);
}

void RaceTest::Carry(Ref<VKZBike> bike, float speed, float side) {
    Ref<Carrier> carrier = bike->GetComponent<Carrier>();
    // A bike that is already carried keeps its Carrier, with its origin and distance, so a new
    // speed continues from where it is.
    if (!carrier)
        carrier = bike->Owner().AddComponent<Carrier>();
    carrier->Speed = speed;
    carrier->Side = side;
}

void RaceTest::Release(Ref<VKZBike> bike) {
    // Expects a bike that Carry has been called for, as the Carrier is used without a test for
    // null.
    bike->GetComponent<Carrier>()->DestroyComponent();
}

} // namespace Orvo::VKZ

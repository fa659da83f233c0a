/*
 * Reduces a step's patches to one touch for each pair of bodies, a static collider standing for
 * itself, and tells both sides how it compares with the step before. Record moves the last touches
 * aside and notes the new ones; Tell then reads both lists, so each Tell needs exactly one Record
 * before it.
 */
#include "platform/physics/world/ContactTracker.h"

#include "platform/physics/RigidBody.h"
#include "platform/physics/world/Listeners.h"

namespace Platform {

namespace {

constexpr size_t UsualTouchLimit = 256;

Vec3 VelocityOf(const Solid& solid) {
    return solid.Body ? solid.Body->Velocity() : Math::Zero;
}

} // namespace

ContactTracker::ContactTracker() {
    m_current.reserve(UsualTouchLimit);
    m_previous.reserve(UsualTouchLimit);
}

void ContactTracker::Record(std::span<const ContactPatch> patches) {
    std::swap(m_current, m_previous);
    m_current.clear();
    for (const ContactPatch& patch : patches) {
        // Needs at least one point in the patch, which those from ContactFinder::Find have.
        const btManifoldPoint& point = patch.Points.getContactPoint(0);
        const Touch touch{PartyOf(*patch.First), PartyOf(*patch.Second), FromBullet(point.m_positionWorldOnB),
                          FromBullet(point.m_normalWorldOnB), VelocityOf(*patch.Second) - VelocityOf(*patch.First)};
        // Bodies with several colliders can share several patches; only the first of them counts.
        if (!Holds(m_current, touch))
            m_current.push_back(touch);
    }
}

void ContactTracker::Tell() {
    for (const Touch& touch : m_current)
        TellBoth(touch, Holds(m_previous, touch) ? &ContactListener::OnContactStay : &ContactListener::OnContactBegin);
    for (const Touch& touch : m_previous)
        if (!Holds(m_current, touch))
            TellBoth(touch, &ContactListener::OnContactEnd);
}

ContactTracker::Party ContactTracker::PartyOf(const Solid& solid) {
    return {solid.Body ? Ref<Component>(*solid.Body) : Ref<Component>(solid.Owner), solid.Owner, solid.Body};
}

// Either order matches, so a pair that changes places between steps neither ends nor begins anew.
bool ContactTracker::Holds(const std::vector<Touch>& touches, const Touch& touch) {
    return std::ranges::any_of(touches, [&](const Touch& other) {
        return (other.First.Whole == touch.First.Whole && other.Second.Whole == touch.Second.Whole) ||
               (other.First.Whole == touch.Second.Whole && other.Second.Whole == touch.First.Whole);
    });
}

void ContactTracker::TellBoth(const Touch& touch, Message message) {
    const auto tell = [&](const Party& own, const Party& other, float sign) {
        if (!own.Whole)
            return;
        const Contact contact{other.Collider, other.Body, touch.Point, sign * touch.Normal,
                              sign * touch.RelativeVelocity};
        // The other collider is checked before each listener, since an earlier one may have
        // destroyed it.
        TellListeners<ContactListener>(own.Whole->Owner(), [&](ContactListener& listener) {
            if (other.Collider)
                (listener.*message)(contact);
        });
    };
    // The stored normal and velocity suit the first party, so the second gets them reversed: -3
    // for one is 3 for the other.
    tell(touch.First, touch.Second, 1.0f);
    tell(touch.Second, touch.First, -1.0f);
}

} // namespace Platform

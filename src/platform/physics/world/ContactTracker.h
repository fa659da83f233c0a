// Turns the contact patches of each step into the begin, stay and end of a touch between two bodies.
#pragma once

#include "platform/physics/Contact.h"
#include "platform/physics/world/ContactFinder.h"

namespace Platform {

class ContactTracker {
public:
    ContactTracker();

    /// Before the solver changes the velocities.
    void Record(std::span<const ContactPatch> patches);
    /// After the step.
    void Tell();

private:
    using Message = void (ContactListener::*)(const Contact&);

    struct Party {
        Ref<Component> Whole; ///< The body, or else the static collider.
        Ref<Platform::Collider> Collider;
        Ref<RigidBody> Body;
    };
    struct Touch {
        Party First;
        Party Second;
        // As the first party sees them.
        Vec3 Point;
        Vec3 Normal;
        Vec3 RelativeVelocity;
    };

    static Party PartyOf(const Solid& solid);
    static bool Holds(const std::vector<Touch>& touches, const Touch& touch);
    static void TellBoth(const Touch& touch, Message message);

    std::vector<Touch> m_current;
    std::vector<Touch> m_previous;
};

} // namespace Platform

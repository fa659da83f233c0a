// Follows which moving colliders are inside which triggers, and tells the triggers' objects.
#pragma once

#include "platform/physics/Contact.h"
#include "platform/physics/world/LayerMatrix.h"
#include "platform/physics/world/SolidIndex.h"

namespace Platform {

class TriggerTracker {
public:
    TriggerTracker();

    /// Once the bodies have moved.
    void Record(const SolidIndex& index, const LayerMatrix& layers);
    void Tell();

private:
    using Message = void (TriggerListener::*)(Collider&);

    struct Visit {
        Ref<Collider> Trigger;
        Ref<Collider> Visitor;

        bool operator==(const Visit&) const = default;
    };

    void Test(const Solid& trigger, const Solid& visitor);
    static bool Holds(const std::vector<Visit>& visits, const Visit& visit);
    static void TellTrigger(const Visit& visit, Message message);

    std::vector<Visit> m_current;
    std::vector<Visit> m_previous;
};

} // namespace Platform

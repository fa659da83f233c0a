// Lets data wire calls to what enters, stays in and leaves the trigger on the same object.
#pragma once

#include "core/Namespaces.h"
#include "platform/physics/Contact.h"
#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class ColliderTriggerEvents final : public Component, public TriggerListener {
public:
    using ColliderEvent = CallList;

    void OnTriggerEnter(Collider&) override { OnTriggerEnterEvents.Invoke(); }
    void OnTriggerStay(Collider&) override { OnTriggerStayEvents.Invoke(); }
    void OnTriggerExit(Collider&) override { OnTriggerExitEvents.Invoke(); }

    ColliderEvent OnTriggerEnterEvents;
    ColliderEvent OnTriggerStayEvents; ///< In every physics step.
    ColliderEvent OnTriggerExitEvents;
};

} // namespace Orvo::Velmora

/*
 * Both actions do their work as the state is entered and raise through the shared event asset,
 * whose handlers run before Finish is called.
 */
#include "core/events/EventActions.h"

namespace Orvo::Velmora {

REFLECT(RaiseGameEventFsmAction, FsmAction) {
    FIELD(EventToRaise);
}

REFLECT(RaiseObjectIdEventFSMAction, FsmAction) {
    FIELD(ObjectIdEventToInvoke);
    FIELD(ObjectIdToSend);
}

void RaiseGameEventFsmAction::OnEnter() {
    GameEvent::RaiseIfSet(EventToRaise);
    Finish();
}

void RaiseObjectIdEventFSMAction::OnEnter() {
    if (!ObjectIdEventToInvoke)
        return;
    const std::string& name = ObjectIdToSend.Value();
    // Written before the raise, since handlers read the id from the event. An empty text is mapped
    // to null here because ObjectId("") would make an id that is not null.
    ObjectIdEventToInvoke->id = name.empty() ? ObjectId() : ObjectId(name);
    ObjectIdEventToInvoke->Raise();
    Finish();
}

} // namespace Orvo::Velmora

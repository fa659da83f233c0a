/*
 * Connects the graphs to the stored consent flags: one action writes the asked flag, the other two
 * read a flag and finish with the event chosen by it.
 */
#include "online/analytics/ConsentActions.h"

#include "core/settings/VKZPrefs.h"

namespace Orvo::VKZ {

REFLECT(SetGdprPermissionAskedFsmAction, FsmAction) {
    FIELD(Value);
}
REFLECT(EvaluateGdprPermissionAskedFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}
REFLECT(EvaluateGdprPermissionGrantedFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

void SetGdprPermissionAskedFsmAction::OnEnter() {
    VKZPrefs::SetGdprPermissionAsked(Value);
    Finish();
}

void EvaluateGdprPermissionAskedFsmAction::OnEnter() {
    // The flag is read on each entry, so entering the state again after a change takes the other
    // branch.
    Finish(VKZPrefs::GdprPermissionAsked() ? TrueEvent : FalseEvent);
}

void EvaluateGdprPermissionGrantedFsmAction::OnEnter() {
    Finish(VKZPrefs::GdprPermissionGranted() ? TrueEvent : FalseEvent);
}

} // namespace Orvo::VKZ

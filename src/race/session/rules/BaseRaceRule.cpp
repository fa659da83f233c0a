/*
 * Latches a rule's report: the flag is set before listeners run, so a nested call stays silent.
 */
#include "race/session/rules/BaseRaceRule.h"

namespace Orvo::Velmora {

REFLECT(BaseRaceRule, Component) {}

void BaseRaceRule::Reset() {
    isVerified = false;
    OnReset();
}

void BaseRaceRule::Verified() {
    if (!std::exchange(isVerified, true))
        RuleVerifiedEvent.Raise(*this);
}

} // namespace Orvo::Velmora

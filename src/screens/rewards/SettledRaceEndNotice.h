// The word on a race whose end reached the backend late: the race was ridden while the server was away, its end
// kept on the device, and a later start, or the flow before the next race's session, has sent it and been paid
// (VKZSettleRaceEndFSMAction). The notice gives what the race, its level-ups and its quests paid, since the profile's
// balances alone would not say why they grew.
#pragma once

#include "core/Namespaces.h"
#include "ui/views/actions/ViewActions.h"

namespace Orvo::VKZ {

struct SessionRewards;

/// Shows the notice once, when a kept end was sent, and finishes once it is answered and gone, so that a flow may go on
/// to another dialog; at once when there is none. The menu gives it, and the race between the races of a series.
class ShowSettledRaceEndFsmAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;

    FsmAsset<Template> PageGOPrefab;
    /// Its main text is a pattern of the soft currency {0}, the hard currency {1} and the experience {2} paid.
    Asset<DBDialog> Dialog;

    /// The three sums: the race's, its level-ups' and its quests'.
    static std::string PaidText(const SessionRewards& paid, ObjectId patternId);

private:
    void Answered();

    Ref<ViewController> m_dialog;
};

} // namespace Orvo::VKZ

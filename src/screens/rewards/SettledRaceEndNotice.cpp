/*
 * Shows a dialog with the sums of a reward that was paid late, and holds its flow until that
 * dialog is hidden. Entering takes the pending reward out of UnsettledRaceEnd, and either answer
 * leads to the same ending.
 */
#include "screens/rewards/SettledRaceEndNotice.h"

#include "career/session/UnsettledRaceEnd.h"
#include "screens/common/ScreenText.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/HUD.h"

namespace Orvo::VKZ {

REFLECT(ShowSettledRaceEndFsmAction, BaseViewFsmAction) {
    FIELD(PageGOPrefab);
    FIELD(Dialog);
}

// Items are not counted, and level-ups add no experience. A race of 100 soft currency and 40
// experience, a level-up of 50 soft and 2 hard, and a quest of 20 soft and 30 experience give 170,
// 2 and 70.
std::string ShowSettledRaceEndFsmAction::PaidText(const SessionRewards& paid, ObjectId patternId) {
    std::int64_t soft = paid.raceReward ? paid.raceReward->SoftCurrency : 0;
    std::int64_t hard = 0;
    std::int64_t xp = paid.raceReward ? paid.raceReward->XP : 0;
    for (const LevelUpReward& levelUp : paid.levelUpRewards) {
        soft += levelUp.softCurrency;
        hard += levelUp.hardCurrency;
    }
    for (const QuestReward& quest : paid.questRewards) {
        soft += quest.SoftCurrency;
        hard += quest.HardCurrency;
        xp += quest.XP;
    }
    return FormatLocalized(patternId, soft, hard, xp);
}

void ShowSettledRaceEndFsmAction::Answered() {
    if (IsActive())
        FinishWhen(std::exchange(m_dialog, nullptr), ViewController::ViewState::Hidden);
}

void ShowSettledRaceEndFsmAction::OnEnter() {
    std::optional<SessionRewards>& pending = UnsettledRaceEnd::PaidLate();
    if (!pending || !Dialog)
        return Finish();
    // Emptying the shared value here is what makes the notice appear once: the next entry finds
    // nothing pending and finishes.
    const SessionRewards paid = *std::exchange(pending, std::nullopt);
    const Ref<HUD> hud = FindHudFor(PageGOPrefab);
    if (!hud)
        return;
    const Ref<DialogViewController> dialog = hud->ShowDialog(
        Dialog, PageGOPrefab.Value(), nullptr, {this, [this] { Answered(); }}, {this, [this] { Answered(); }});
    m_dialog = dialog;
    if (dialog && dialog->mainText) {
        // The label shows the sums rather than its pattern, and keeps them when the language changes.
        dialog->mainText->SetTextId(ObjectId());
        dialog->mainText->SetText(PaidText(paid, Dialog->MainTextId));
    }
}

} // namespace Orvo::VKZ

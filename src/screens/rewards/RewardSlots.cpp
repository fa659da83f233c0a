/*
 * Fades the reward panels and turns rewards into text, pictures and visible slots. A panel keeps
 * the handle of its running fade, so that a new fade can replace it. A level-up's reward is first
 * reduced to a plain LevelUpRewardData, which the other level-up functions hand out or display,
 * while a quest's reward goes straight into a row of slots from the first one on. Labels, images
 * and slots that a layout leaves empty are skipped, but a panel that fades must have a canvas
 * group.
 */
#include "screens/rewards/RewardSlots.h"

#include "career/store/DBOnlineStoreItem.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "db/VKZGameDBSystem.h"
#include "platform/ui/Canvas.h"
#include "screens/common/ScreenText.h"
#include "ui/views/UINavigationSystem.h"

#include <fmt/format.h>

namespace Orvo::VKZ {

REFLECT(RaceRewardsBasePanel, Component) {
    FIELD(_fadeDuration);
    FIELD(_autoContinue);
}

REFLECT(RewardsItemController, RaceRewardsBasePanel) {
    FIELD(valueText);
    FIELD(itemIcon);
    FIELD(bg1);
    FIELD(bg2);
    FIELD(bg3);
}

void RaceRewardsBasePanel::Show(bool show, bool forced) {
    // Touches change over at once and only the alpha takes time, so a panel that is still fading
    // out takes no more touches.
    if (const Ref<UI::Raycaster> touches = GetComponent<UI::Raycaster>())
        touches->SetEnabled(show);
    Fade(show ? 1.0f : 0.0f, forced);
}

void RaceRewardsBasePanel::Fade(float targetAlpha, bool forced) {
    const Ref<UI::CanvasGroup> group = GetComponent<UI::CanvasGroup>();
    if (!group)
        throw MissingReference(Describe() + ": a rewards panel needs a canvas group");
    // The old fade ends before either branch: two fades would write the same alpha, and a running
    // one would undo a forced value on its next frame.
    m_fade.Stop();
    if (forced || _fadeDuration <= 0.0f)
        group->SetAlpha(targetAlpha);
    else
        m_fade = StartStep(FadeStep(group->Alpha, targetAlpha));
}

void RaceRewardsBasePanel::StopSteps() {
    m_fade.Stop();
}

Step<> RaceRewardsBasePanel::FadeStep(float from, float to) {
    const Ref<UI::CanvasGroup> group = GetComponent<UI::CanvasGroup>();
    float elapsed = 0.0f;
    while (elapsed < _fadeDuration) {
        co_await NextFrame();
        elapsed += Time::Delta();
        // With a duration of 0.35 and frames of 0.1 seconds the share grows to 0.29, 0.57 and
        // 0.86; the fourth frame's 1.14 is held at 1, so a late frame cannot carry the alpha past
        // its target.
        if (group)
            group->SetAlpha(Math::Lerp(from, to, std::min(elapsed / _fadeDuration, 1.0f)));
    }
    if (group)
        group->SetAlpha(to);
}

void RewardsItemController::OnEnable() {
    SetText(valueText, "x2"); // whatever fills the slot overwrites it
}

void RewardsItemController::OnFrame() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: a frame of 0.02
    // seconds turns one ring by 0.2 degrees and the other by -0.2.
    const float turn = RingDegreesPerSecond * Time::Delta();
    for (const auto& [ring, sign] : {std::pair{bg1, 1.0f}, std::pair{bg2, -1.0f}})
        if (ring)
            ring->GetTransform().Rotate(Math::AngleAxis(sign * turn, Vec3(0, 0, 1)));
}

Step<float> FirstFrameTime() {
    float seconds = 0.0f;
    while (seconds <= 0.0f) { // a frame of time scale 0 would leave the bar standing for ever
        co_await NextFrame();
        seconds = Time::Delta();
    }
    co_return seconds;
}

std::string LevelText(int level) {
    return fmt::format("LV {}", level);
}

void SetText(const Ref<UI::Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void ShowFocused(const Ref<SceneObject>& button) {
    if (!button)
        return;
    button->SetActive(true);
    if (const Ref<UINavigationSystem> navigation = UINavigationSystem::Instance())
        navigation->SetFocusTo(button);
}

Asset<Sprite> StoreItemPicture(const std::string& remoteId) {
    const Ref<GameDBSystem> db = GameDBSystem::Instance();
    const Asset<DBOnlineStoreItem> item = db ? db->OnlineStoreItemsTable()->GetItemById(ObjectId(remoteId)) : nullptr;
    return item ? item->Image() : nullptr;
}

LevelUpRewardData GetLevelUpRewardData(const LevelUpReward& reward, const Asset<Sprite>& softCurrencySprite,
                                       const Asset<Sprite>& hardCurrencySprite) {
    // The first kind with an amount above zero wins and the rest are not shown: 50 soft and 2 hard
    // currency give "+50" alone.
    if (reward.softCurrency > 0)
        return {.IsEmpty = false,
                .Id = "softCurrency",
                .Text = fmt::format("+{}", reward.softCurrency),
                .Icon = softCurrencySprite};
    if (reward.hardCurrency > 0)
        return {.IsEmpty = false,
                .Id = "hardCurrency",
                .Text = fmt::format("+{}", reward.hardCurrency),
                .Icon = hardCurrencySprite};
    if (!reward.Items.empty()) {
        const ItemReward& first = reward.Items.front();
        const Ref<GameDBSystem> db = GameDBSystem::Instance();
        const Asset<DBOnlineStoreItem> item =
            db ? db->OnlineStoreItemsTable()->GetItemById(ObjectId(first.id)) : nullptr;
        std::string name;
        if (item)
            Localized(item->DisplayName, name);
        // An item counts as a reward even when the table does not know it: IsEmpty is false and Id
        // is the reward's own, only without a picture.
        return {.IsEmpty = false,
                .Id = first.id,
                .Text = fmt::format("{} x{}", name, first.amount),
                .Icon = item ? item->Image() : nullptr};
    }
    return {};
}

bool GetLevelUpRewardData(const LevelUpReward& reward, const Asset<Sprite>& softCurrencySprite,
                          const Asset<Sprite>& hardCurrencySprite, std::string& id, UI::Image& icon,
                          std::string& text) {
    const LevelUpRewardData data = GetLevelUpRewardData(reward, softCurrencySprite, hardCurrencySprite);
    // Id and text are overwritten in either case, with empty strings for an empty reward, while
    // the icon then keeps the sprite it had.
    id = data.Id;
    text = data.Text;
    if (!data.IsEmpty)
        icon.SetSprite(data.Icon);
    return data.IsEmpty;
}

bool ShowLevelUpReward(const LevelUpReward& reward, RewardsItemController& slot,
                       const Asset<Sprite>& softCurrencySprite, const Asset<Sprite>& hardCurrencySprite) {
    const LevelUpRewardData data = GetLevelUpRewardData(reward, softCurrencySprite, hardCurrencySprite);
    if (slot.itemIcon) {
        slot.itemIcon->SetSprite(data.Icon);
        slot.itemIcon->Owner().SetActive(!data.IsEmpty);
    }
    // The ring takes the picture's place: it shows exactly when the icon's object is hidden.
    if (slot.bg3)
        slot.bg3->Owner().SetActive(data.IsEmpty);
    SetText(slot.valueText, data.Text);
    return data.IsEmpty;
}

void FillQuestRewardSlots(const QuestReward& reward, std::span<const Ref<SceneObject>> slots,
                          const RewardSprites& sprites, bool itemPictures, std::string_view itemPrefix) {
    for (const Ref<SceneObject>& slot : slots)
        SetActive(slot, false);
    // Slots are taken in order, with no gap for a kind that pays nothing. For 120 experience, 50
    // soft currency, no hard currency and items of 1, 3 and 2, four slots with the prefix "x" show
    // "120", "50", "x1" and "x3", and the last item is dropped.
    size_t next = 0;
    const auto fill = [&](std::string text, const Asset<Sprite>* sprite) {
        constexpr size_t LastSlot = 3;
        if (next > LastSlot || next >= slots.size())
            return;
        const Ref<SceneObject>& slot = slots[next++];
        if (!slot)
            return;
        // The picture and the amount are among the slot's children; its own image, if any, is its plate.
        for (SceneObject& child : slot->Children()) {
            if (const Ref<UI::Label> label = child.GetComponentInChildren<UI::Label>())
                label->SetText(text);
            if (const Ref<UI::Image> image = child.GetComponentInChildren<UI::Image>(); image && sprite)
                image->SetSprite(*sprite);
        }
        slot->SetActive(true);
    };
    if (reward.XP > 0)
        fill(fmt::format("{}", reward.XP), &sprites.Xp);
    if (reward.SoftCurrency > 0)
        fill(fmt::format("{}", reward.SoftCurrency), &sprites.SoftCurrency);
    if (reward.HardCurrency > 0)
        fill(fmt::format("{}", reward.HardCurrency), &sprites.HardCurrency);
    for (const ItemReward& item : reward.Items) {
        const Asset<Sprite> picture = itemPictures ? StoreItemPicture(item.id) : nullptr;
        // A null pointer leaves the slot's present picture alone, while a pointer to an empty
        // sprite replaces it with none, as for an item whose picture has not come.
        fill(fmt::format("{}{}", itemPrefix, item.amount), itemPictures ? &picture : nullptr);
    }
}

void FillQuestRewardItems(const QuestReward& reward, std::span<const Ref<RewardsItemController>> slots,
                          const Asset<Sprite>& softCurrencySprite, const Asset<Sprite>& hardCurrencySprite,
                          bool itemPictures) {
    // Experience gets no slot here, and the number of slots is the only limit. With 50 soft
    // currency, two items and four slots, the currency takes the first, the items the next two,
    // and the fourth is hidden.
    size_t next = 0;
    const auto fill = [&](std::string text, bool ring, const Asset<Sprite>* icon) {
        if (next >= slots.size())
            return;
        const Ref<RewardsItemController>& slot = slots[next++];
        if (!slot)
            return;
        if (slot->bg3)
            slot->bg3->Owner().SetActive(ring);
        // The slot is activated before its text is set, because OnEnable writes "x2" into the
        // label and would otherwise replace the amount.
        slot->Owner().SetActive(true);
        SetText(slot->valueText, text);
        if (slot->itemIcon && icon)
            slot->itemIcon->SetSprite(*icon);
    };
    if (reward.SoftCurrency > 0)
        fill(fmt::format("{}", reward.SoftCurrency), false, &softCurrencySprite);
    if (reward.HardCurrency > 0)
        fill(fmt::format("{}", reward.HardCurrency), false, &hardCurrencySprite);
    for (const ItemReward& item : reward.Items) {
        const Asset<Sprite> picture = itemPictures ? StoreItemPicture(item.id) : nullptr;
        fill(fmt::format("x{}", item.amount), true, itemPictures ? &picture : nullptr);
    }
    for (; next < slots.size(); ++next)
        if (slots[next])
            slots[next]->Owner().SetActive(false);
}

} // namespace Orvo::VKZ

// What the rewards screens share: the slot that shows one reward, the text and picture of a level-up's reward, and
// the filling of a row of slots from a quest's reward. Amounts follow the menus' habit: "+" before won currency, "x"
// before quantities, "LV " before levels.
#pragma once

#include "career/rewards/SessionRewards.h"
#include "core/Namespaces.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"

namespace Orvo::VKZ {

/// The base of every panel of the race rewards screen: it fades its canvas group in and out and, while it is hidden,
/// takes no touch.
class RaceRewardsBasePanel : public Component {
public:
    void SetAutocontinue(bool autoContinue) { _autoContinue = autoContinue; }
    /// Blocks touches while shown, and fades to 1 or to 0.
    void Show(bool show, bool forced);
    /// Forced sets the alpha at once; otherwise the fade runs from the present alpha over `_fadeDuration`.
    void Fade(float targetAlpha, bool forced);
    /// Stops the panel's fade and every step of its own, for a screen that opens again.
    virtual void StopSteps();

    float _fadeDuration = 0.35f; ///< Seconds of game time.
    bool _autoContinue = true;

private:
    Step<> FadeStep(float from, float to);

    StepHandle m_fade;
};

/// One reward slot: a picture over two rings that turn against each other, and an amount.
class RewardsItemController final : public RaceRewardsBasePanel {
public:
    void OnEnable() override;
    void OnFrame() override;

    Ref<UI::Label> valueText;
    Ref<UI::Image> itemIcon;
    Ref<UI::Image> bg1;
    Ref<UI::Image> bg2;
    Ref<UI::Image> bg3; ///< For item rewards, and for an empty level-up reward.

    static constexpr float RingDegreesPerSecond = 10.0f;
};

/// What a level-up's reward shows in its slot: its first kind of reward only.
struct LevelUpRewardData {
    bool IsEmpty = true;
    std::string Id;
    std::string Text;
    Asset<Sprite> Icon; ///< None when the picture is the store item's and it has none yet.
};
/// Soft currency, else hard currency, else the first item (its store item's picture and localized name, " x", the
/// amount), else nothing.
LevelUpRewardData GetLevelUpRewardData(const LevelUpReward& reward, const Asset<Sprite>& softCurrencySprite,
                                       const Asset<Sprite>& hardCurrencySprite);
/// The same, handed out as the level-up views' GetLevelUpRewardData hands it: the icon is set only for a reward that
/// holds something, and the result is true when it holds nothing.
bool GetLevelUpRewardData(const LevelUpReward& reward, const Asset<Sprite>& softCurrencySprite,
                          const Asset<Sprite>& hardCurrencySprite, std::string& id, UI::Image& icon, std::string& text);
/// Fills the slot's picture, ring and amount from the level-up's reward; true when it holds nothing.
bool ShowLevelUpReward(const LevelUpReward& reward, RewardsItemController& slot,
                       const Asset<Sprite>& softCurrencySprite, const Asset<Sprite>& hardCurrencySprite);

/// A store item's picture, none when the item is unknown or its picture has not come yet.
Asset<Sprite> StoreItemPicture(const std::string& remoteId);

/// The sprites of a slotted reward's kinds.
struct RewardSprites {
    Asset<Sprite> Xp;
    Asset<Sprite> SoftCurrency;
    Asset<Sprite> HardCurrency;
};

/// A quest's reward into slots of an image and a label each (children of the slot objects): experience, soft and hard
/// currency, then its items, as far as the fourth slot. Every slot is hidden first, and each filled one shown.
/// `itemPictures` shows the store item's picture for an item; `itemPrefix` comes before an item's amount.
void FillQuestRewardSlots(const QuestReward& reward, std::span<const Ref<SceneObject>> slots,
                          const RewardSprites& sprites, bool itemPictures, std::string_view itemPrefix);

/// A quest's currencies and items into reward slots, for its detail: soft and hard currency without the ring, each item
/// with the ring, its picture when `itemPictures`, and "x" and the amount. The slots that follow are hidden.
void FillQuestRewardItems(const QuestReward& reward, std::span<const Ref<RewardsItemController>> slots,
                          const Asset<Sprite>& softCurrencySprite, const Asset<Sprite>& hardCurrencySprite,
                          bool itemPictures);

/// The time of the next frame that moves at all, which the rewards' bars add on every frame.
Step<float> FirstFrameTime();

/// "LV " and the level.
std::string LevelText(int level);
void SetText(const Ref<UI::Label>& label, std::string_view text);
void SetActive(const Ref<SceneObject>& object, bool active);
/// Shows a button that a screen holds back until its moment, and gives it the focus, so that one press of the confirm
/// key or button takes it.
void ShowFocused(const Ref<SceneObject>& button);

} // namespace Orvo::VKZ

// The quests as lists: the status of each quest of the day (from the menu), and the same list after a race, where the
// quest whose reward comes next plays its completion and then asks for its detail. The items are neither clickable
// nor selectable.
#pragma once

#include "career/quests/VKZQuestDBItem.h"
#include "core/events/PayloadEvents.h"
#include "core/settings/SettingsVariable.h"
#include "screens/rewards/RewardSlots.h"
#include "ui/views/lists/ListViewController.h"

namespace Platform {
class Animator;
}
namespace Platform::UI {
class CanvasGroup;
class Slider;
} // namespace Platform::UI

namespace Orvo::VKZ {

class QuestItemController : public BaseListItemViewController {
public:
    /// A quest that no progress record came for shows as not begun.
    void Setup(Asset<IModel> data, int index) override;
    void SetClickDelegate(OnGenericListItemClicked) override {}
    void SetSelected(bool) override {}
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return m_Item; }

    Asset<VKZQuestDBItem> m_Item;
    Ref<UI::Label> m_TitleText;
    Ref<UI::Label> m_DescriptionText;
    Ref<UI::Label> m_DifficultyText;
    Ref<UI::Image> m_Effort; ///< Filled by the difficulty.
    Ref<UI::Slider> m_ProgressBar;
    Ref<UI::CanvasGroup> m_CanvasGroupCompleted;
    Ref<UI::Label> m_CompletionText;
    std::vector<ObjectId> m_QuestStrings;        ///< Title text ids by list position.
    Asset<ObjectIdSettingsVariable> unitSetting; ///< For the lengths of the description.
    Ref<UI::Image> m_RewardImage;                ///< The size of the reward.
    Asset<Sprite> RewardSmallImg;
    Asset<Sprite> RewardMedImg;
    Asset<Sprite> RewardLargeImg;
    int m_Index = 0;
};

/// An item of the list after a race: a quest that this session completed shows its reward in slots.
class VKZQuestRewardItemViewController final : public QuestItemController {
public:
    void Setup(Asset<IModel> data, int index) override;
    void SetupReward(const QuestReward& reward);
    /// Plays the animator's state "QuestCompleted".
    void Animate();

    Ref<Animator> m_Animator;
    std::vector<Ref<SceneObject>> rewardGameObjects; ///< Slots of an image and a label each.
    Asset<Sprite> xpSprite;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
};

/// The quests after a race, for the quest reward that comes next.
class VKZQuestRewardsViewController final : public ListViewController {
public:
    /// Plays the quest's completion, waits AnimationTime of real time and raises GotoQuestDetail. A quest that the list
    /// does not hold plays nothing, and the wait and the event still come, so the walk goes on.
    Step<> AnimateCurrentItem(QuestReward reward);

    Asset<UIEvent> GotoQuestDetail;
    float AnimationTime = 2.0f; ///< Seconds of real time.

protected:
    void OnInit() override;
};

class QuestsStatusViewController final : public ListViewController {
protected:
    void OnInit() override;
};

/// The localized description with its arguments, each itself a text id; empty when the description has no text. A
/// single argument of 1 takes the description's singular form, its id with ".One", where there is one. A placeholder
/// written `{0:km}` takes its argument as kilometres, and shows them in whole units of the system that the setting
/// names, with the unit, rounded up so that riding what it says meets the target (unnamed kilometres without one).
std::string QuestDescription(const QuestDefinition& definition, const Asset<ObjectIdSettingsVariable>& unitSetting);

} // namespace Orvo::VKZ

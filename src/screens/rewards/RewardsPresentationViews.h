// The rewards walk as one view a step, which the rewards graph shows in turn: the race's experience bar, a level-up,
// and one quest's reward with its own bar. Each reads the step that the graph's actions prepared in the game state's
// RewardsPresentationState, once, as it opens, and goes on by raising its UI events: the level-up one when the step
// ends in a level-up, or its continue button's, which the layout binds to Continue.
#pragma once

#include "career/rewards/RewardsPresentationState.h"
#include "core/events/PayloadEvents.h"
#include "screens/rewards/RewardSlots.h"
#include "ui/views/ViewContainerController.h"

namespace Platform::UI {
class Slider;
}

namespace Orvo::VKZ {

/// A bar from the start to the end progress: a second's wait, then by the first frame's time on every frame (clamped
/// to the end), and a second's wait again. In game time.
Step<> AnimateLevelBar(Ref<UI::Slider> bar, float startProgress, float endProgress);
inline constexpr float LevelBarWaitSeconds = 1.0f;

class VKZRaceRewardsViewController final : public ViewController {
public:
    using OnAnimationEndDelegate = std::function<void()>;

    void ShowRaceReward();
    void SetupInitialState(int startLevel, float progress);
    Step<> AnimateXp(float startProgress, float endProgress, OnAnimationEndDelegate onAnimationEnd);
    /// Once a view: a second press would move the graph on past the next view.
    void Continue();

    Ref<UI::Slider> ProgressBar;
    Ref<UI::Label> xpValueText;
    Ref<UI::Label> softCurrencyValue;
    Ref<UI::Label> levelLeftText;
    Ref<UI::Label> levelRightText;
    const RaceRewardsState* m_State = nullptr;
    Ref<SceneObject> ContinueButton;
    Asset<UIEvent> ContinueEvent;
    Asset<UIEvent> GotoLevelupRewardsEvent;

protected:
    void OnInit() override;

private:
    std::shared_ptr<RewardsPresentationState> m_presentation; ///< Holds m_State.
    bool m_continued = false;
};

class VKZLevelUpViewController final : public ViewContainerController {
public:
    void UpdateLevel();
    /// True when the reward holds nothing, and the text is then empty.
    bool GetLevelUpRewardData(const LevelUpReward& reward, std::string& id, UI::Image& icon, std::string& text) const;
    void Continue();
    const Ref<RewardsItemController>& RewardItem() const { return rewardItem; }

    Ref<UI::Label> LevelText;
    Ref<RewardsItemController> rewardItem;
    Asset<UIEvent> ContinueEvent;
    Ref<SceneObject> ContinueButton;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    std::shared_ptr<RewardsPresentationState> m_State;

protected:
    void OnInit() override;

private:
    bool m_continued = false;
};

class VKZQuestRewardDetailViewController final : public ViewController {
public:
    /// The experience, and the quest that earned it by its description; a quest that the quests table does not hold,
    /// or that has no description, hides the line.
    void ShowQuestReward();
    void SetupItems();
    void SetupInitialState(int startLevel, float progress);
    Step<> AnimateXp(float startProgress, float endProgress,
                     VKZRaceRewardsViewController::OnAnimationEndDelegate onEnd);
    void Continue();
    const Ref<UI::Label>& XpValueText() const { return xpValueText; }

    Ref<UI::Slider> ProgressBar;
    Ref<UI::Label> xpValueText;
    Ref<UI::Label> questText; ///< Which quest was completed.
    Ref<UI::Label> levelLeftText;
    Ref<UI::Label> levelRightText;
    Ref<SceneObject> ContinueButton;
    Asset<UIEvent> ContinueEvent;
    Asset<UIEvent> GotoLevelupRewardsEvent;
    std::vector<Ref<RewardsItemController>> rewardItems;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    const QuestRewardsState* m_State = nullptr;
    const QuestReward* m_QuestReward = nullptr;

protected:
    void OnInit() override;

private:
    std::shared_ptr<RewardsPresentationState> m_presentation; ///< Holds m_State and m_QuestReward.
    bool m_continued = false;
};

/// The game state's presentation cursor; throws when there is none.
std::shared_ptr<RewardsPresentationState> CurrentRewardsPresentation();

} // namespace Orvo::VKZ

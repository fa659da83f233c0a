// The rewards walk as one view a step, which the rewards graph shows in turn: the race's experience bar, a level-up,
// and one quest's reward with its own bar. Each reads the step that the graph's actions prepared in the game state's
// RewardsPresentationState, once, as it opens, and goes on by raising its UI events: the level-up one when the step
// ends in a level-up, or its continue button's, which the layout binds to Continue.
#pragma once

#include "career/rewards/RewardsPresentationState.h"
#include "core/events/PayloadEvents.h"
#include "core/settings/SettingsVariable.h"
#include "screens/rewards/RewardSlots.h"
#include "ui/views/ViewContainerController.h"

namespace Platform::UI {
class Slider;
}

namespace Orvo::VKZ {

/// A bar from the start to the end progress: `delaySeconds`' wait, then by the first frame's time on every frame
/// (clamped to the end), so that it takes as many frames as that frame's rate. In game time.
Step<> AnimateLevelBar(Ref<UI::Slider> bar, float startProgress, float endProgress, float delaySeconds);
/// The bar at a progress within a level, with that level at its left end and the next at its right.
void SetupLevelBar(const Ref<UI::Slider>& bar, const Ref<UI::Label>& left, const Ref<UI::Label>& right, int level,
                   float progress);
inline constexpr float LevelBarWaitSeconds = 1.0f;

/// What the race's and a quest's view share: the experience bar of their step, which opens at the step's start,
/// moves to its end with a second's wait on either side, and then either raises the level-up event or shows the
/// continue button.
class RewardsLevelBarViewController : public ViewController {
public:
    using OnAnimationEndDelegate = std::function<void()>;

    void SetupInitialState(int startLevel, float progress);
    Step<> AnimateXp(float startProgress, float endProgress, OnAnimationEndDelegate onAnimationEnd);
    /// Once a view: a second press would move the graph on past the next view.
    void Continue();

    Ref<UI::Slider> ProgressBar;
    Ref<UI::Label> xpValueText;
    Ref<UI::Label> levelLeftText;
    Ref<UI::Label> levelRightText;
    Ref<SceneObject> ContinueButton;
    Asset<UIEvent> ContinueEvent;
    Asset<UIEvent> GotoLevelupRewardsEvent;

protected:
    /// Hides the continue button and plays the bar of the step.
    void PlayLevelBar(const LevelProgress& progression, bool mustShowLevelUp);

private:
    bool m_continued = false;
};

class VKZRaceRewardsViewController final : public RewardsLevelBarViewController {
public:
    void ShowRaceReward();

    Ref<UI::Label> softCurrencyValue;
    const RaceRewardsState* m_State = nullptr;

protected:
    void OnInit() override;

private:
    std::shared_ptr<RewardsPresentationState> m_presentation; ///< Holds m_State.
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

class VKZQuestRewardDetailViewController final : public RewardsLevelBarViewController {
public:
    /// The experience, and the quest that earned it by its description; a quest that the quests table does not hold,
    /// or that has no description, hides the line.
    void ShowQuestReward();
    void SetupItems();
    const Ref<UI::Label>& XpValueText() const { return xpValueText; }

    Ref<UI::Label> questText;                    ///< Which quest was completed.
    Asset<ObjectIdSettingsVariable> unitSetting; ///< For the lengths of its description.
    std::vector<Ref<RewardsItemController>> rewardItems;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    const QuestRewardsState* m_State = nullptr;
    const QuestReward* m_QuestReward = nullptr;

protected:
    void OnInit() override;

private:
    std::shared_ptr<RewardsPresentationState> m_presentation; ///< Holds m_State and m_QuestReward.
};

/// The game state's presentation cursor; throws when there is none.
std::shared_ptr<RewardsPresentationState> CurrentRewardsPresentation();

} // namespace Orvo::VKZ

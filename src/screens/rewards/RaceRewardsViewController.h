// The race rewards on one screen: congratulations with the race's experience bar, a level-up panel for each level
// gained, the completed quests, and the reward of each complete quest with its own bar and level-ups. It reads the
// session's rewards from the game state as it opens, and the panels fade into each other as their callbacks come.
// The continue buttons' presses are bound in the layout data; leaving is the binding of ContinueButton.
#pragma once

#include "screens/rewards/RaceRewardsPanels.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

class RaceRewardsViewController final : public ViewController {
public:
    RaceRewardsViewController();

    void OnEnable() override;
    void OnDisable() override;

    void InitSessionReward();
    void ShowCongratulations(bool show, bool forced);
    void ShowLevelUp(bool show, bool forced);
    void ShowQuestCompleted(bool show, bool forced);
    void ShowQuestReward(bool show, bool forced);
    void GoToQuestCompletedPanel();

    Ref<RewardsCongratulationsController> rewardCongratulationsController;
    Ref<RewardsLevelUpController> rewardsLevelUpController;
    Ref<RewardsQuestCompletedController> rewardsQuestCompletedController;
    Ref<RewardsQuestRewardController> rewardsQuestRewardController;
    Ref<SceneObject> ContinueButton;
    Ref<SceneObject> GoToQuestButton;
    bool AutoContinue = false;
    std::shared_ptr<SessionRewards> _sessionRewards;
    int _currentReward = 0; ///< The next level-up to show, of the session's or of the current quest's.
    int _currentQuest = 0;  ///< The quest whose reward shows.

    static constexpr float GoToQuestsDelaySeconds = 3.0f;

protected:
    void OnInit() override;

private:
    /// Runs in OnInit, and again whenever the screen is enabled with AutoContinue; it stops what the last one started.
    void Open();
    void StopSteps();
    const SessionRewards& Rewards() const { return *_sessionRewards; }
    const QuestReward& CurrentQuestReward() const;

    void LevelBarAnimationFinished();
    void LevelUp();
    void LevelUpContinue();
    void QuestCompleted(int index);
    void NoQuestCompleted();
    void GoBackToQuestCompleted();
    void QuestLevelUp();
    void QuestLevelUpContinue();
    Step<> GoToQuestCompletedPanelDelayed();

    StepHandle m_goToQuests;
};

} // namespace Orvo::VKZ

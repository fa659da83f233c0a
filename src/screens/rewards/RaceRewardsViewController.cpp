#include "screens/rewards/RaceRewardsViewController.h"

#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::VKZ {

REFLECT(RaceRewardsViewController, ViewController) {
    FIELD(rewardCongratulationsController);
    FIELD(rewardsLevelUpController);
    FIELD(rewardsQuestCompletedController);
    FIELD(rewardsQuestRewardController);
    FIELD(ContinueButton);
    FIELD(GoToQuestButton);
    FIELD(AutoContinue);
    METHOD(GoToQuestCompletedPanel);
}

namespace {

template<class Panel>
void ShowPanel(const Ref<Panel>& panel, bool show, bool forced) {
    if (!panel)
        throw MissingReference("A panel of the race rewards screen is not set");
    if (show && !panel->Owner().IsActiveSelf())
        panel->Owner().SetActive(true);
    panel->Show(show, forced);
}

} // namespace

RaceRewardsViewController::RaceRewardsViewController() : _sessionRewards(std::make_shared<SessionRewards>()) {}

void RaceRewardsViewController::OnEnable() {
    RewardsCongratulationsController::onAnimationFinished.Add(this,
                                                              &RaceRewardsViewController::LevelBarAnimationFinished);
    RewardsCongratulationsController::onLevelUp.Add(this, &RaceRewardsViewController::LevelUp);
    RewardsLevelUpController::onContinuePressed.Add(this, &RaceRewardsViewController::LevelUpContinue);
    RewardsLevelUpController::onContinueQuestPressed.Add(this, &RaceRewardsViewController::QuestLevelUpContinue);
    RewardsQuestCompletedController::onQuestCompleted.Add(this, &RaceRewardsViewController::QuestCompleted);
    RewardsQuestCompletedController::onNoQuestCompleted.Add(this, &RaceRewardsViewController::NoQuestCompleted);
    RewardsQuestRewardController::onContinue.Add(this, &RaceRewardsViewController::GoBackToQuestCompleted);
    RewardsQuestRewardController::onLevelUp.Add(this, &RaceRewardsViewController::QuestLevelUp);
    if (AutoContinue)
        Open();
}

void RaceRewardsViewController::OnDisable() {
    RewardsCongratulationsController::onAnimationFinished.RemoveAll(this);
    RewardsCongratulationsController::onLevelUp.RemoveAll(this);
    RewardsLevelUpController::onContinuePressed.RemoveAll(this);
    RewardsLevelUpController::onContinueQuestPressed.RemoveAll(this);
    RewardsQuestCompletedController::onQuestCompleted.RemoveAll(this);
    RewardsQuestCompletedController::onNoQuestCompleted.RemoveAll(this);
    RewardsQuestRewardController::onContinue.RemoveAll(this);
    RewardsQuestRewardController::onLevelUp.RemoveAll(this);
}

void RaceRewardsViewController::OnInit() {
    ViewController::OnInit();
    Open();
}

void RaceRewardsViewController::InitSessionReward() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<GameState> state = scenes ? scenes->CurrentGameState : nullptr;
    if (!state || !state->Rewards() || !state->Rewards()->IsValid())
        throw MissingReference(Describe() + ": the game state holds no rewards of a race");
    _sessionRewards = state->Rewards();
}

void RaceRewardsViewController::StopSteps() {
    m_goToQuests.Stop();
    for (RaceRewardsBasePanel* panel : std::initializer_list<RaceRewardsBasePanel*>{
             rewardCongratulationsController.Get(), rewardsLevelUpController.Get(),
             rewardsQuestCompletedController.Get(), rewardsQuestRewardController.Get()})
        if (panel)
            panel->StopSteps();
}

void RaceRewardsViewController::Open() {
    StopSteps(); // with AutoContinue the screen opens on enabling and in OnInit, and only the last may run
    InitSessionReward();
    ShowCongratulations(true, true);
    ShowLevelUp(false, true);
    ShowQuestCompleted(false, true);
    ShowQuestReward(false, true);
    SetActive(ContinueButton, false);
    SetActive(GoToQuestButton, false);
    for (RaceRewardsBasePanel* panel : std::initializer_list<RaceRewardsBasePanel*>{
             rewardCongratulationsController.Get(), rewardsLevelUpController.Get(),
             rewardsQuestCompletedController.Get(), rewardsQuestRewardController.Get()})
        panel->SetAutocontinue(AutoContinue);
    _currentReward = 0;
    _currentQuest = 0;
    const SessionRewards& rewards = Rewards();
    const LevelProgress& progression = rewards.cumulatedLevelProgression;
    rewardCongratulationsController->Init(*rewards.raceReward, progression);
    if (!rewards.levelUpRewards.empty())
        rewardCongratulationsController->UpdateXp(progression.startLevel.CurrentLevelProgress,
                                                  rewards.levelUpRewards[0]);
    else
        rewardCongratulationsController->UpdateXp(progression.startLevel.Level,
                                                  progression.startLevel.CurrentLevelProgress,
                                                  progression.endLevel.CurrentLevelProgress);
}

void RaceRewardsViewController::ShowCongratulations(bool show, bool forced) {
    ShowPanel(rewardCongratulationsController, show, forced);
}

void RaceRewardsViewController::ShowLevelUp(bool show, bool forced) {
    ShowPanel(rewardsLevelUpController, show, forced);
}

void RaceRewardsViewController::ShowQuestCompleted(bool show, bool forced) {
    ShowPanel(rewardsQuestCompletedController, show, forced);
}

void RaceRewardsViewController::ShowQuestReward(bool show, bool forced) {
    ShowPanel(rewardsQuestRewardController, show, forced);
}

const QuestReward& RaceRewardsViewController::CurrentQuestReward() const {
    const std::vector<QuestReward>& quests = Rewards().questRewards;
    if (_currentQuest < 0 || _currentQuest >= std::ssize(quests))
        throw MissingReference(fmt::format("{}: there is no quest reward {}", Describe(), _currentQuest));
    return quests[_currentQuest];
}

// The race's level-ups.

void RaceRewardsViewController::LevelUp() {
    const std::vector<LevelUpReward>& levelUps = Rewards().levelUpRewards;
    if (_currentReward >= std::ssize(levelUps))
        throw MissingReference(fmt::format("{}: there is no level-up {}", Describe(), _currentReward));
    ShowCongratulations(false, false);
    ShowLevelUp(true, false);
    rewardsLevelUpController->UpdateLevel(levelUps[_currentReward], false);
    ++_currentReward;
}

void RaceRewardsViewController::LevelUpContinue() {
    ShowCongratulations(true, false);
    ShowLevelUp(false, false);
    const SessionRewards& rewards = Rewards();
    if (_currentReward < std::ssize(rewards.levelUpRewards))
        rewardCongratulationsController->UpdateXp(0.0f, rewards.levelUpRewards[_currentReward]);
    else
        rewardCongratulationsController->UpdateXp(rewards.cumulatedLevelProgression.endLevel.Level, 0.0f,
                                                  rewards.cumulatedLevelProgression.endLevel.CurrentLevelProgress);
}

void RaceRewardsViewController::LevelBarAnimationFinished() {
    const bool quests = !Rewards().questRewards.empty();
    SetActive(ContinueButton, false);
    SetActive(GoToQuestButton, false);
    ShowFocused(quests ? GoToQuestButton : ContinueButton);
    m_goToQuests.Stop();
    if (quests && AutoContinue)
        m_goToQuests = StartStep(GoToQuestCompletedPanelDelayed());
}

Step<> RaceRewardsViewController::GoToQuestCompletedPanelDelayed() {
    co_await WaitSeconds(GoToQuestsDelaySeconds);
    GoToQuestCompletedPanel();
}

// The quests.

void RaceRewardsViewController::GoToQuestCompletedPanel() {
    m_goToQuests.Stop(); // a press and the pending step would both open the quests
    ShowCongratulations(false, false);
    ShowQuestCompleted(true, false);
    SetActive(ContinueButton, false);
    SetActive(GoToQuestButton, false);
    _currentQuest = 0;
    rewardsQuestCompletedController->Init(Rewards().questRewards);
}

void RaceRewardsViewController::NoQuestCompleted() {
    ShowFocused(ContinueButton); // no quest reward follows, and the screen must still be left
}

void RaceRewardsViewController::QuestCompleted(int index) {
    ShowQuestCompleted(false, false);
    ShowQuestReward(true, false);
    _currentReward = 0;
    _currentQuest = index;
    const bool last = rewardsQuestCompletedController->LastQuest(index);
    const QuestReward& reward = CurrentQuestReward();
    rewardsQuestRewardController->Init(reward, last);
    const LevelProgress& progression = reward.LevelProgression;
    if (!reward.LevelUps.empty()) {
        rewardsQuestRewardController->UpdateXp(progression.startLevel.CurrentLevelProgress, reward.LevelUps[0]);
    } else {
        rewardsQuestRewardController->UpdateXp(progression.startLevel.Level,
                                               progression.startLevel.CurrentLevelProgress,
                                               progression.endLevel.CurrentLevelProgress);
        if (last)
            ShowFocused(ContinueButton);
    }
}

void RaceRewardsViewController::QuestLevelUp() {
    const QuestReward& reward = CurrentQuestReward();
    if (_currentReward >= std::ssize(reward.LevelUps))
        throw MissingReference(
            fmt::format("{}: quest {} has no level-up {}", Describe(), _currentQuest, _currentReward));
    ShowQuestReward(false, false);
    ShowLevelUp(true, false);
    rewardsLevelUpController->UpdateLevel(reward.LevelUps[_currentReward], true);
    ++_currentReward;
}

void RaceRewardsViewController::QuestLevelUpContinue() {
    ShowQuestReward(true, false);
    ShowLevelUp(false, false);
    const QuestReward& reward = CurrentQuestReward();
    if (_currentReward < std::ssize(reward.LevelUps)) {
        rewardsQuestRewardController->UpdateXp(0.0f, reward.LevelUps[_currentReward]);
    } else {
        rewardsQuestRewardController->UpdateXp(reward.LevelProgression.endLevel.Level, 0.0f,
                                               reward.LevelProgression.endLevel.CurrentLevelProgress);
        if (rewardsQuestCompletedController->LastQuest(_currentQuest))
            ShowFocused(ContinueButton);
    }
}

void RaceRewardsViewController::GoBackToQuestCompleted() {
    ShowQuestCompleted(true, false);
    ShowQuestReward(false, false);
    rewardsQuestCompletedController->NextQuest();
}

} // namespace Orvo::VKZ

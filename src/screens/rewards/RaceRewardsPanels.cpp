#include "screens/rewards/RaceRewardsPanels.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/controls/Slider.h"
#include "screens/rewards/RewardsPresentationViews.h"

#include <fmt/format.h>

namespace Orvo::VKZ {

REFLECT(RewardsLevelBarPanel, RaceRewardsBasePanel) {
    FIELD(ProgressBar);
    FIELD(xpValueText);
    FIELD(levelLeftText);
    FIELD(levelRightText);
}

REFLECT(RewardsCongratulationsController, RewardsLevelBarPanel) {
    FIELD(softCurrencyValue);
}

REFLECT(RewardsLevelUpController, RaceRewardsBasePanel) {
    FIELD(LevelText);
    FIELD(rewardItem);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
    METHOD(continuePressed);
}

REFLECT(RewardsQuestCompletedPanelController, RaceRewardsBasePanel) {
    FIELD(nameText);
    FIELD(difficultyText);
    FIELD(descriptionText);
    FIELD(progressText);
    FIELD(ProgressBar);
    FIELD(progressImage);
    FIELD(frameImage);
    FIELD(checkImage);
    FIELD(rewards);
    FIELD(difficultyImage);
    FIELD(xpSprite);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
    FIELD(easyBarSprite);
    FIELD(mediumBarSprite);
    FIELD(hardBarSprite);
}

REFLECT(RewardsQuestCompletedController, RaceRewardsBasePanel) {
    FIELD(rewardPanels);
}

REFLECT(RewardsQuestRewardController, RewardsLevelBarPanel) {
    FIELD(ContinueButton);
    FIELD(rewardItems);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
    METHOD(continuePressed);
}

namespace {

void SetGroupAlpha(const Ref<UI::Image>& image, float alpha) {
    if (!image)
        return;
    if (const Ref<UI::CanvasGroup> group = image->GetComponent<UI::CanvasGroup>())
        group->SetAlpha(alpha);
}

void SetImageAlpha(const Ref<UI::Image>& image, float alpha) {
    if (image)
        image->SetColor(image->GetColor().WithAlpha(alpha));
}

} // namespace

// The level bar.

void RewardsLevelBarPanel::UpdateXp(float startProgress, const LevelUpReward& levelUp) {
    StartBar(levelUp.progression.startLevel.Level, startProgress, 1.0f, true);
}

void RewardsLevelBarPanel::UpdateXp(int level, float startProgress, float endProgress) {
    StartBar(level, startProgress, endProgress, false);
}

void RewardsLevelBarPanel::StopSteps() {
    RaceRewardsBasePanel::StopSteps();
    m_bar.Stop();
}

void RewardsLevelBarPanel::SetBar(float value) {
    if (ProgressBar)
        ProgressBar->SetValueSilently(value);
}

void RewardsLevelBarPanel::StartBar(int level, float start, float target, bool newLevel) {
    m_bar.Stop();
    _currentProgress = start;
    _progress = target;
    _newLevel = newLevel;
    SetupLevelBar(ProgressBar, levelLeftText, levelRightText, level, start);
    OnBarStarted();
    m_bar = StartStep(Animate());
}

Step<> RewardsLevelBarPanel::Animate() {
    co_await AnimateLevelBar(ProgressBar, _currentProgress, _progress, BarDelaySeconds);
    _currentProgress = 0.0f;
    OnBarEnded();
}

// Congratulations.

void RewardsCongratulationsController::OnEnable() {
    SetBar(0.0f);
    _currentProgress = 0.0f;
    _progress = 0.0f;
    _newLevel = false;
}

void RewardsCongratulationsController::Init(const RaceReward& reward, const LevelProgress&) {
    SetText(xpValueText, fmt::format("{}", reward.XP));
    SetText(softCurrencyValue, fmt::format("+ {}", reward.SoftCurrency));
}

void RewardsCongratulationsController::OnBarEnded() {
    if (_newLevel)
        onLevelUp.Raise();
    else
        onAnimationFinished.Raise();
}

// Level-up.

void RewardsLevelUpController::UpdateLevel(const LevelUpReward& reward, bool fromQuest) {
    _fromQuest = fromQuest;
    SetText(LevelText, fmt::format("{}", reward.progression.endLevel.Level));
    if (rewardItem)
        ShowLevelUpReward(reward, *rewardItem, softCurrencySprite, hardCurrencySprite);
    m_autoContinue.Stop();
    if (_autoContinue)
        m_autoContinue = StartStep([this]() -> Step<> {
            co_await WaitSeconds(AutoContinueSeconds);
            continuePressed();
        });
}

bool RewardsLevelUpController::GetLevelUpRewardData(const LevelUpReward& reward, std::string& id, UI::Image& icon,
                                                    std::string& text) const {
    return VKZ::GetLevelUpRewardData(reward, softCurrencySprite, hardCurrencySprite, id, icon, text);
}

void RewardsLevelUpController::continuePressed() {
    m_autoContinue.Stop(); // a press and the pending step would both move the screen on
    if (_fromQuest)
        onContinueQuestPressed.Raise();
    else
        onContinuePressed.Raise();
}

void RewardsLevelUpController::StopSteps() {
    RaceRewardsBasePanel::StopSteps();
    m_autoContinue.Stop();
}

// One quest's panel.

void RewardsQuestCompletedPanelController::Init(const QuestReward& reward, const QuestDBItemDataManga& record) {
    StopSteps();
    SetGroupAlpha(frameImage, 0.0f);
    SetText(nameText, record.name);
    SetText(difficultyText, record.level);
    SetText(descriptionText, record.description);
    SetText(progressText, "0%");
    _currentProgress = 0.0f;
    _progress = record.progress;
    if (ProgressBar)
        ProgressBar->SetValueSilently(0.0f);
    if (difficultyImage)
        difficultyImage->SetSprite(record.level == "EASY"     ? easyBarSprite
                                   : record.level == "MEDIUM" ? mediumBarSprite
                                                              : hardBarSprite);
    FillQuestRewardSlots(reward, rewards, {xpSprite, softCurrencySprite, hardCurrencySprite}, false, "x");
    FadeToCompleted(false, true);
}

void RewardsQuestCompletedPanelController::Animate() {
    m_progress.Stop();
    m_progress = StartStep(AnimateProgress());
}

void RewardsQuestCompletedPanelController::FadeToCompleted(bool completed, bool forced) {
    m_completed.Stop();
    if (!completed) {
        SetGroupAlpha(frameImage, 0.0f);
        SetGroupAlpha(progressImage, 1.0f);
    } else if (forced) {
        SetGroupAlpha(frameImage, 1.0f);
        SetGroupAlpha(progressImage, 0.0f);
        SetImageAlpha(checkImage, 1.0f);
    } else {
        m_completed = StartStep(AnimateCompleted());
    }
}

void RewardsQuestCompletedPanelController::StopSteps() {
    RaceRewardsBasePanel::StopSteps();
    m_progress.Stop();
    m_completed.Stop();
}

void RewardsQuestCompletedPanelController::SetProgress(float percent) {
    if (ProgressBar)
        ProgressBar->SetValueSilently(percent / 100.0f);
    SetText(progressText, fmt::format("{}%", static_cast<int>(percent)));
}

Step<> RewardsQuestCompletedPanelController::AnimateProgress() {
    co_await WaitSeconds(ProgressDelaySeconds);
    const float step = 100.0f * co_await FirstFrameTime(); // read once, as the level bars do
    while (_currentProgress < _progress) {
        _currentProgress += step;
        if (_currentProgress >= _progress)
            break;
        SetProgress(_currentProgress);
        co_await NextFrame();
    }
    SetProgress(_progress);
    _currentProgress = 0.0f;
    if (IsCompleted())
        FadeToCompleted(true, false);
    else
        onAnimationFinished.Raise();
}

Step<> RewardsQuestCompletedPanelController::AnimateCompleted() {
    SetImageAlpha(checkImage, 0.0f);
    for (float elapsed = 0.0f; elapsed < FrameFadeSeconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        const float share = std::min(elapsed / FrameFadeSeconds, 1.0f);
        SetGroupAlpha(frameImage, share);
        SetGroupAlpha(progressImage, 1.0f - share);
    }
    for (float elapsed = 0.0f; elapsed < CheckFadeSeconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        SetImageAlpha(checkImage, std::min(elapsed / CheckFadeSeconds, 1.0f));
    }
    SetImageAlpha(checkImage, 1.0f);
    co_await WaitSeconds(CheckFadeSeconds);
    onQuestCompleted.Raise();
}

// The quests.

void RewardsQuestCompletedController::OnEnable() {
    RewardsQuestCompletedPanelController::onAnimationFinished.Add(this,
                                                                  &RewardsQuestCompletedController::AnimationFinished);
    RewardsQuestCompletedPanelController::onQuestCompleted.Add(this, &RewardsQuestCompletedController::QuestCompleted);
}

void RewardsQuestCompletedController::OnDisable() {
    RewardsQuestCompletedPanelController::onAnimationFinished.Remove(
        this, &RewardsQuestCompletedController::AnimationFinished);
    RewardsQuestCompletedPanelController::onQuestCompleted.Remove(this,
                                                                  &RewardsQuestCompletedController::QuestCompleted);
}

void RewardsQuestCompletedController::Init(const std::vector<QuestReward>& questRewards) {
    StopSteps();
    _questRewards = questRewards;
    _currentQuest = -1;
    _questCompletedCount = 0;
    // Placeholders by position: the quests' own difficulty, description and progress are not shown here.
    static const QuestDBItemDataManga Placeholders[] = {
        {.level = "EASY",
         .description = "WIN GOLD IN A QUICK RACE AT SKARVEN ON A CORVANE BIKE, 1 TIME",
         .progress = 75},
        {.level = "MEDIUM", .description = "DO 5 WHEELIES", .progress = 100},
        {.level = "HARD", .description = "OBTAIN 60 POINTS IN CHAMPIONSHIP", .progress = 60},
    };
    for (int i = 0; i < std::ssize(rewardPanels); ++i) {
        const Ref<RewardsQuestCompletedPanelController>& panel = rewardPanels[i];
        if (!panel)
            continue;
        const bool shown = i < std::ssize(questRewards) && i < std::ssize(Placeholders);
        panel->Owner().SetActive(shown);
        if (!shown)
            continue;
        QuestDBItemDataManga record = Placeholders[i];
        record.name = "QUEST " + questRewards[i].questId;
        panel->Init(questRewards[i], record);
        if (record.progress >= 100.0f)
            ++_questCompletedCount;
    }
    int first = FindPanel(0, false);
    if (first < 0)
        first = FindPanel(0, true);
    if (first >= 0)
        Start(first);
}

bool RewardsQuestCompletedController::IsShown(int index) const {
    return index >= 0 && index < std::ssize(rewardPanels) && index < std::ssize(_questRewards) && rewardPanels[index] &&
           rewardPanels[index]->Owner().IsActiveSelf();
}

int RewardsQuestCompletedController::FindPanel(int from, bool complete) const {
    for (int i = std::max(from, 0); i < std::ssize(rewardPanels); ++i)
        if (IsShown(i) && rewardPanels[i]->IsCompleted() == complete)
            return i;
    return -1;
}

void RewardsQuestCompletedController::Start(int index) {
    _currentQuest = index;
    rewardPanels[index]->Animate();
}

void RewardsQuestCompletedController::AnimationFinished() {
    ++_currentQuest;
    if (const int next = FindPanel(_currentQuest, false); next >= 0)
        return Start(next);
    _currentQuest = 0;
    if (const int complete = FindPanel(0, true); complete >= 0)
        return Start(complete);
    onNoQuestCompleted.Raise();
}

void RewardsQuestCompletedController::QuestCompleted() {
    onQuestCompleted.Raise(_currentQuest);
}

void RewardsQuestCompletedController::NextQuest() {
    ++_currentQuest;
    if (const int next = FindPanel(_currentQuest, true); next >= 0)
        Start(next);
}

bool RewardsQuestCompletedController::LastQuest(int index) const {
    int last = -1;
    for (int i = 0; i < std::ssize(rewardPanels); ++i)
        if (IsShown(i) && rewardPanels[i]->IsCompleted())
            last = i;
    return last >= 0 && index == last;
}

void RewardsQuestCompletedController::StopSteps() {
    RaceRewardsBasePanel::StopSteps();
    for (const Ref<RewardsQuestCompletedPanelController>& panel : rewardPanels)
        if (panel)
            panel->StopSteps();
}

// One quest's reward.

void RewardsQuestRewardController::Init(const QuestReward& reward, bool lastQuest) {
    StopSteps();
    _lastQuest = lastQuest;
    SetActive(ContinueButton, false);
    SetText(xpValueText, fmt::format("{}", reward.XP));
    SetBar(reward.LevelProgression.startLevel.CurrentLevelProgress);
    FillQuestRewardItems(reward, rewardItems, softCurrencySprite, hardCurrencySprite, false);
}

void RewardsQuestRewardController::OnBarStarted() {
    m_autoContinue.Stop();
    const bool button = !_newLevel && !_lastQuest;
    SetActive(ContinueButton, false);
    if (button)
        ShowFocused(ContinueButton);
    if (button && _autoContinue)
        m_autoContinue = StartStep([this]() -> Step<> {
            co_await WaitSeconds(AutoContinueSeconds);
            continuePressed();
        });
}

void RewardsQuestRewardController::OnBarEnded() {
    if (_newLevel)
        onLevelUp.Raise();
}

void RewardsQuestRewardController::continuePressed() {
    m_autoContinue.Stop(); // a press and the pending step would both move the screen on
    onContinue.Raise();
}

void RewardsQuestRewardController::StopSteps() {
    RewardsLevelBarPanel::StopSteps();
    m_autoContinue.Stop();
}

} // namespace Orvo::VKZ

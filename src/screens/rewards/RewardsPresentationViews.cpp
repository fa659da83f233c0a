#include "screens/rewards/RewardsPresentationViews.h"

#include "core/game/db/VKZGameDBSystem.h"
#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"
#include "platform/ui/controls/Slider.h"
#include "screens/rewards/QuestListViews.h"

#include <fmt/format.h>

namespace Orvo::VKZ {

REFLECT(VKZRaceRewardsViewController, ViewController) {
    FIELD(ProgressBar);
    FIELD(xpValueText);
    FIELD(softCurrencyValue);
    FIELD(levelLeftText);
    FIELD(levelRightText);
    FIELD(ContinueButton);
    FIELD(ContinueEvent);
    FIELD(GotoLevelupRewardsEvent);
    METHOD(Continue);
}

REFLECT(VKZLevelUpViewController, ViewContainerController) {
    FIELD(LevelText);
    FIELD(rewardItem);
    FIELD(ContinueEvent);
    FIELD(ContinueButton);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
    METHOD(Continue);
}

REFLECT(VKZQuestRewardDetailViewController, ViewController) {
    FIELD(ProgressBar);
    FIELD(xpValueText);
    FIELD(questText);
    FIELD(levelLeftText);
    FIELD(levelRightText);
    FIELD(ContinueButton);
    FIELD(ContinueEvent);
    FIELD(GotoLevelupRewardsEvent);
    FIELD(rewardItems);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
    METHOD(Continue);
}

namespace {

void SetupBar(const Ref<UI::Slider>& bar, const Ref<UI::Label>& left, const Ref<UI::Label>& right, int level,
              float progress) {
    SetText(left, LevelText(level));
    SetText(right, LevelText(level + 1));
    if (bar)
        bar->SetValueSilently(progress);
}

void RaiseOnce(bool& raised, const Asset<UIEvent>& event) {
    if (std::exchange(raised, true) || !event)
        return;
    event->Raise();
}

} // namespace

std::shared_ptr<RewardsPresentationState> CurrentRewardsPresentation() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<GameState> state = scenes ? scenes->CurrentGameState : nullptr;
    if (!state || !state->RewardsPresentationState)
        throw MissingReference("The game state holds no presentation of rewards");
    return state->RewardsPresentationState;
}

Step<> AnimateLevelBar(Ref<UI::Slider> bar, float startProgress, float endProgress) {
    co_await WaitSeconds(LevelBarWaitSeconds);
    const float step = co_await FirstFrameTime();
    for (float value = startProgress; value < endProgress;) {
        value += step;
        if (bar)
            bar->SetValueSilently(std::clamp(value, 0.0f, std::max(endProgress, 0.0f)));
        co_await NextFrame();
    }
    co_await WaitSeconds(LevelBarWaitSeconds);
}

// The race's bar.

void VKZRaceRewardsViewController::OnInit() {
    ViewController::OnInit();
    m_presentation = CurrentRewardsPresentation();
    if (!m_presentation->RaceRewardState)
        throw MissingReference(Describe() + ": no step of the race's reward was prepared");
    m_State = &*m_presentation->RaceRewardState;
    SetActive(ContinueButton, false);
    ShowRaceReward();
    const LevelProgress& progression = m_State->CurrentLevelProgression;
    SetupInitialState(progression.startLevel.Level, progression.startLevel.CurrentLevelProgress);
    StartStep(AnimateXp(progression.startLevel.CurrentLevelProgress, progression.endLevel.CurrentLevelProgress, [this] {
        if (m_State->MustShowLevelUp)
            RaiseOnce(m_continued, GotoLevelupRewardsEvent);
        else
            ShowFocused(ContinueButton);
    }));
}

void VKZRaceRewardsViewController::ShowRaceReward() {
    SetText(xpValueText, fmt::format("{}", m_State->Xp));
    SetText(softCurrencyValue, fmt::format("+ {}", m_State->Sc));
}

void VKZRaceRewardsViewController::SetupInitialState(int startLevel, float progress) {
    SetupBar(ProgressBar, levelLeftText, levelRightText, startLevel, progress);
}

Step<> VKZRaceRewardsViewController::AnimateXp(float startProgress, float endProgress,
                                               OnAnimationEndDelegate onAnimationEnd) {
    co_await AnimateLevelBar(ProgressBar, startProgress, endProgress);
    if (onAnimationEnd)
        onAnimationEnd();
}

void VKZRaceRewardsViewController::Continue() {
    RaiseOnce(m_continued, ContinueEvent);
}

// A level-up.

void VKZLevelUpViewController::OnInit() {
    ViewContainerController::OnInit();
    m_State = CurrentRewardsPresentation();
    UpdateLevel();
    SetActive(ContinueButton, true);
}

void VKZLevelUpViewController::UpdateLevel() {
    if (!m_State->CurrentLevelUpReward)
        throw MissingReference(Describe() + ": no level-up was prepared");
    const LevelUpReward& reward = *m_State->CurrentLevelUpReward;
    SetText(LevelText, fmt::format("{}", reward.progression.endLevel.Level));
    if (rewardItem)
        ShowLevelUpReward(reward, *rewardItem, softCurrencySprite, hardCurrencySprite);
}

bool VKZLevelUpViewController::GetLevelUpRewardData(const LevelUpReward& reward, std::string& id, UI::Image& icon,
                                                    std::string& text) const {
    const LevelUpRewardData data = VKZ::GetLevelUpRewardData(reward, softCurrencySprite, hardCurrencySprite);
    id = data.Id;
    text = data.Text;
    if (!data.IsEmpty)
        icon.SetSprite(data.Icon);
    return data.IsEmpty;
}

void VKZLevelUpViewController::Continue() {
    RaiseOnce(m_continued, ContinueEvent);
}

// A quest's reward.

void VKZQuestRewardDetailViewController::OnInit() {
    ViewController::OnInit();
    m_presentation = CurrentRewardsPresentation();
    if (!m_presentation->QuestRewardState || !m_presentation->QuestRewardState->CurrentQuestReward)
        throw MissingReference(Describe() + ": no quest reward was taken");
    m_State = &*m_presentation->QuestRewardState;
    m_QuestReward = &*m_State->CurrentQuestReward;
    SetActive(ContinueButton, false);
    ShowQuestReward();
    SetupItems();
    const LevelProgress& progression = m_State->CurrentLevelProgression;
    SetupInitialState(progression.startLevel.Level, progression.startLevel.CurrentLevelProgress);
    StartStep(AnimateXp(progression.startLevel.CurrentLevelProgress, progression.endLevel.CurrentLevelProgress, [this] {
        if (m_State->MustShowLevelUp)
            RaiseOnce(m_continued, GotoLevelupRewardsEvent);
        else
            ShowFocused(ContinueButton);
    }));
}

void VKZQuestRewardDetailViewController::ShowQuestReward() {
    SetText(xpValueText, fmt::format("{}", m_QuestReward->XP));
    if (!questText)
        return;
    const Ref<GameDBSystem> db = GameDBSystem::Instance();
    const Asset<VKZQuestsDBTable> quests = db ? db->QuestsTable() : nullptr;
    const Asset<VKZQuestDBItem> quest = quests ? quests->GetItem(m_QuestReward->GetId()) : nullptr;
    const std::string description = quest ? QuestDescription(quest->Definition) : std::string();
    questText->Owner().SetActive(!description.empty());
    questText->SetText(description);
}

void VKZQuestRewardDetailViewController::SetupItems() {
    FillQuestRewardItems(*m_QuestReward, rewardItems, softCurrencySprite, hardCurrencySprite, true);
}

void VKZQuestRewardDetailViewController::SetupInitialState(int startLevel, float progress) {
    SetupBar(ProgressBar, levelLeftText, levelRightText, startLevel, progress);
}

Step<> VKZQuestRewardDetailViewController::AnimateXp(float startProgress, float endProgress,
                                                     VKZRaceRewardsViewController::OnAnimationEndDelegate onEnd) {
    co_await AnimateLevelBar(ProgressBar, startProgress, endProgress);
    if (onEnd)
        onEnd();
}

void VKZQuestRewardDetailViewController::Continue() {
    RaiseOnce(m_continued, ContinueEvent);
}

} // namespace Orvo::VKZ

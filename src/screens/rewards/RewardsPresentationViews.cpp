/*
 * Plays one prepared step of the rewards as a view. On opening, a view takes the shared
 * presentation from the game state, throws if its own step is not there, and then fills its labels
 * and slots. The race's and the quest's view go on to start the bar's animation, whose end either
 * raises the level-up event or reveals the continue button. The level-up view has no bar and
 * offers its button at once. Whichever way a view is left, its one m_continued flag lets a single
 * event through.
 */
#include "screens/rewards/RewardsPresentationViews.h"

#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/ui/controls/Slider.h"
#include "screens/rewards/QuestListViews.h"

#include <fmt/format.h>

namespace Orvo::VKZ {

REFLECT(RewardsLevelBarViewController, ViewController) {
    FIELD(ProgressBar);
    FIELD(xpValueText);
    FIELD(levelLeftText);
    FIELD(levelRightText);
    FIELD(ContinueButton);
    FIELD(ContinueEvent);
    FIELD(GotoLevelupRewardsEvent);
    METHOD(Continue);
}

REFLECT(VKZRaceRewardsViewController, RewardsLevelBarViewController) {
    FIELD(softCurrencyValue);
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

REFLECT(VKZQuestRewardDetailViewController, RewardsLevelBarViewController) {
    FIELD(questText);
    FIELD(unitSetting);
    FIELD(rewardItems);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
}

namespace {

void RaiseOnce(bool& raised, const Asset<UIEvent>& event) {
    // The flag is set before the event is raised, so a second call does nothing even if it comes
    // while the first is still being handled. It is also set when there is no event.
    if (std::exchange(raised, true) || !event)
        return;
    event->Raise();
}

} // namespace

std::shared_ptr<RewardsPresentationState> CurrentRewardsPresentation() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    // A missing scene system and a missing game state end in the same exception.
    const Ref<GameState> state = scenes ? scenes->CurrentGameState : nullptr;
    if (!state)
        throw MissingReference("There is no game state to hold a presentation of rewards");
    return PresentationOf(*state);
}

void SetupLevelBar(const Ref<UI::Slider>& bar, const Ref<UI::Label>& left, const Ref<UI::Label>& right, int level,
                   float progress) {
    SetText(left, LevelText(level));
    SetText(right, LevelText(level + 1));
    if (bar)
        bar->SetValueSilently(progress);
}

// The progress grows by one frame's time on every frame, so at a steady rate a whole bar takes
// about a second: from 0.2 to 0.8 with a step of 0.02 is about 30 frames. A start at or past the
// end skips the loop, and the bar is put at the end directly.
Step<> AnimateLevelBar(Ref<UI::Slider> bar, float startProgress, float endProgress, float delaySeconds) {
    co_await WaitSeconds(delaySeconds);
    const float step = co_await FirstFrameTime();
    const auto show = [&](float value) {
        // The upper bound is kept from falling below zero, since std::clamp is undefined when its
        // bounds are reversed.
        if (bar)
            bar->SetValueSilently(std::clamp(value, 0.0f, std::max(endProgress, 0.0f)));
    };
    for (float value = startProgress; value < endProgress;) {
        value += step;
        show(value);
        if (value >= endProgress)
            break;
        co_await NextFrame();
    }
    show(endProgress);
}

// The bar of the race's and of a quest's view.

void RewardsLevelBarViewController::SetupInitialState(int startLevel, float progress) {
    SetupLevelBar(ProgressBar, levelLeftText, levelRightText, startLevel, progress);
}

Step<> RewardsLevelBarViewController::AnimateXp(float startProgress, float endProgress,
                                                OnAnimationEndDelegate onAnimationEnd) {
    co_await AnimateLevelBar(ProgressBar, startProgress, endProgress, LevelBarWaitSeconds);
    // The callback comes only after this second wait, so the full bar can be seen first: a bar
    // that runs for 0.6 seconds calls back after about 2.6.
    co_await WaitSeconds(LevelBarWaitSeconds);
    if (onAnimationEnd)
        onAnimationEnd();
}

void RewardsLevelBarViewController::PlayLevelBar(const LevelProgress& progression, bool mustShowLevelUp) {
    SetActive(ContinueButton, false);
    SetupInitialState(progression.startLevel.Level, progression.startLevel.CurrentLevelProgress);
    StartStep(AnimateXp(progression.startLevel.CurrentLevelProgress, progression.endLevel.CurrentLevelProgress,
                        [this, mustShowLevelUp] {
                            // The continue button stays hidden on this path, as the view moves on
                            // by itself. The event shares its flag with Continue, so only one of
                            // the two is ever raised.
                            if (mustShowLevelUp)
                                RaiseOnce(m_continued, GotoLevelupRewardsEvent);
                            else
                                ShowFocused(ContinueButton);
                        }));
}

void RewardsLevelBarViewController::Continue() {
    RaiseOnce(m_continued, ContinueEvent);
}

// The race's bar.

void VKZRaceRewardsViewController::OnInit() {
    ViewController::OnInit();
    m_presentation = CurrentRewardsPresentation();
    if (!m_presentation->RaceRewardState)
        throw MissingReference(Describe() + ": no step of the race's reward was prepared");
    // This points into the shared presentation rather than at a copy, so it holds only as long as
    // RaceRewardState is neither reset nor replaced. The check above must come first, because an
    // empty optional may not be dereferenced.
    m_State = &*m_presentation->RaceRewardState;
    ShowRaceReward();
    PlayLevelBar(m_State->CurrentLevelProgression, m_State->MustShowLevelUp);
}

void VKZRaceRewardsViewController::ShowRaceReward() {
    SetText(xpValueText, fmt::format("{}", m_State->Xp));
    SetText(softCurrencyValue, fmt::format("+ {}", m_State->Sc));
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
    // The level reached is shown, as a bare number: going from 4 to 5 gives "5", not "LV 5".
    SetText(LevelText, fmt::format("{}", reward.progression.endLevel.Level));
    if (rewardItem)
        ShowLevelUpReward(reward, *rewardItem, softCurrencySprite, hardCurrencySprite);
}

bool VKZLevelUpViewController::GetLevelUpRewardData(const LevelUpReward& reward, std::string& id, UI::Image& icon,
                                                    std::string& text) const {
    // The namespace is needed: the member of the same name hides the free function.
    return VKZ::GetLevelUpRewardData(reward, softCurrencySprite, hardCurrencySprite, id, icon, text);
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
    // Both pointers are set before the calls below, which read the reward through them.
    m_State = &*m_presentation->QuestRewardState;
    m_QuestReward = &*m_State->CurrentQuestReward;
    ShowQuestReward();
    SetupItems();
    PlayLevelBar(m_State->CurrentLevelProgression, m_State->MustShowLevelUp);
}

void VKZQuestRewardDetailViewController::ShowQuestReward() {
    SetText(xpValueText, fmt::format("{}", m_QuestReward->XP));
    if (!questText)
        return;
    const Ref<GameDBSystem> db = GameDBSystem::Instance();
    const Asset<VKZQuestsDBTable> quests = db ? db->QuestsTable() : nullptr;
    const Asset<VKZQuestDBItem> quest = quests ? quests->GetItem(m_QuestReward->GetId()) : nullptr;
    // Each missing link in this chain, from the database to the quest itself, ends in an empty
    // description, so one test below covers them all.
    const std::string description = quest ? QuestDescription(quest->Definition, unitSetting) : std::string();
    questText->Owner().SetActive(!description.empty());
    questText->SetText(description);
}

void VKZQuestRewardDetailViewController::SetupItems() {
    // The experience is left out of these slots, as xpValueText already shows it.
    FillQuestRewardItems(*m_QuestReward, rewardItems, softCurrencySprite, hardCurrencySprite, true);
}

} // namespace Orvo::VKZ

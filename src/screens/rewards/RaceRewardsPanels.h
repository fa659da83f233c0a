// The panels of the race rewards screen (RaceRewardsViewController): congratulations with the race's experience bar,
// a level-up, the completed quests, and one quest's reward. They animate with steps in game time and tell the screen
// through class-wide callbacks, so only one rewards screen may be enabled at a time. With `_autoContinue` a panel that
// waits for a press moves on by itself after AutoContinueSeconds; a press cancels that pending move.
#pragma once

#include "screens/rewards/RewardSlots.h"

namespace Platform::UI {
class CanvasGroup;
class Slider;
} // namespace Platform::UI

namespace Orvo::VKZ {

inline constexpr float AutoContinueSeconds = 3.0f;

/// An experience bar with the levels at its two ends. It waits half a second, then fills by the time of its first
/// frame on every frame, so that it takes as many frames as that frame's rate.
class RewardsLevelBarPanel : public RaceRewardsBasePanel {
public:
    /// To a level-up: from the start to full, between the level that the level-up leaves and the next.
    void UpdateXp(float startProgress, const LevelUpReward& levelUp);
    /// Within a level.
    void UpdateXp(int level, float startProgress, float endProgress);
    void StopSteps() override;

    Ref<UI::Slider> ProgressBar; ///< 0 to 1 is the progress within a level.
    Ref<UI::Label> xpValueText;
    Ref<UI::Label> levelLeftText;
    Ref<UI::Label> levelRightText;
    float _currentProgress = 0.0f;
    float _progress = 0.0f; ///< Where the bar goes.
    bool _newLevel = false; ///< The bar ends in a level-up.

    static constexpr float BarDelaySeconds = 0.5f;

protected:
    void SetBar(float value);
    virtual void OnBarStarted() {}
    virtual void OnBarEnded() = 0;

private:
    void StartBar(int level, float start, float target, bool newLevel);
    Step<> Animate();

    StepHandle m_bar;
};

class RewardsCongratulationsController final : public RewardsLevelBarPanel {
public:
    using OnAnimationFinished = Signal<>;
    using OnLevelUp = Signal<>;

    void OnEnable() override;
    /// The race's experience and soft currency.
    void Init(const RaceReward& reward, const LevelProgress& progression);

    Ref<UI::Label> softCurrencyValue;

    static inline OnAnimationFinished onAnimationFinished;
    static inline OnLevelUp onLevelUp;

protected:
    void OnBarEnded() override;
};

class RewardsLevelUpController final : public RaceRewardsBasePanel {
public:
    using OnContinuePressed = Signal<>;
    using OnContinueQuestPressed = Signal<>;

    /// The new level and the first kind of its reward; with `_autoContinue` it goes on by itself.
    void UpdateLevel(const LevelUpReward& reward, bool fromQuest);
    /// True when the reward holds nothing, and the text is then empty.
    bool GetLevelUpRewardData(const LevelUpReward& reward, std::string& id, UI::Image& icon, std::string& text) const;
    void continuePressed();
    void StopSteps() override;

    Ref<UI::Label> LevelText;
    Ref<RewardsItemController> rewardItem;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    bool _fromQuest = false;

    static inline OnContinuePressed onContinuePressed;
    static inline OnContinueQuestPressed onContinueQuestPressed;

private:
    StepHandle m_autoContinue;
};

/// What a quest panel is filled from.
struct QuestDBItemDataManga {
    std::string name;
    std::string level; ///< The difficulty's text: "EASY", "MEDIUM" or anything else for hard.
    std::string description;
    float progress = 0.0f; ///< Percent.
};

/// One quest: its bar fills to its progress, and a complete one turns into the completed mark.
class RewardsQuestCompletedPanelController final : public RaceRewardsBasePanel {
public:
    using OnAnimationFinished = Signal<>;
    using OnQuestCompleted = Signal<>;

    void Init(const QuestReward& reward, const QuestDBItemDataManga& record);
    bool IsCompleted() const { return _progress >= 100.0f; }
    void Animate();
    void FadeToCompleted(bool completed, bool forced);
    void StopSteps() override;

    Ref<UI::Label> nameText;
    Ref<UI::Label> difficultyText;
    Ref<UI::Label> descriptionText;
    Ref<UI::Label> progressText;
    Ref<UI::Slider> ProgressBar;
    Ref<UI::Image> progressImage; ///< With a canvas group.
    Ref<UI::Image> frameImage;    ///< With a canvas group.
    Ref<UI::Image> checkImage;
    std::vector<Ref<SceneObject>> rewards; ///< Slots of an image and a label each.
    Ref<UI::Image> difficultyImage;
    Asset<Sprite> xpSprite;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    Asset<Sprite> easyBarSprite;
    Asset<Sprite> mediumBarSprite;
    Asset<Sprite> hardBarSprite;
    float _currentProgress = 0.0f; ///< Percent.
    float _progress = 0.0f;        ///< Percent.

    static inline OnAnimationFinished onAnimationFinished;
    static inline OnQuestCompleted onQuestCompleted;

    static constexpr float ProgressDelaySeconds = 0.4f;
    static constexpr float FrameFadeSeconds = 0.4f;
    static constexpr float CheckFadeSeconds = 0.6f;

private:
    Step<> AnimateProgress();
    Step<> AnimateCompleted();
    void SetProgress(float percent);

    StepHandle m_progress;
    StepHandle m_completed;
};

/// Up to three quest panels: the incomplete quests' bars run first, in order, then each complete quest's, each
/// followed by its reward. The panels are filled with placeholders by position, not with the quests themselves.
class RewardsQuestCompletedController final : public RaceRewardsBasePanel {
public:
    using OnQuestCompleted = Signal<int>;
    /// The bars have all run and none of the shown quests is complete, so no quest reward follows.
    using OnNoQuestCompleted = Signal<>;

    void OnEnable() override;
    void OnDisable() override;

    void Init(const std::vector<QuestReward>& questRewards);
    /// Whether the position is the last shown one whose quest is complete.
    bool LastQuest(int index) const;
    void NextQuest();
    bool NoQuestCompleted() const { return _questCompletedCount == 0; }
    void StopSteps() override;

    std::vector<Ref<RewardsQuestCompletedPanelController>> rewardPanels;
    std::vector<QuestReward> _questRewards;
    int _currentQuest = -1;
    int _questCompletedCount = 0;

    static inline OnQuestCompleted onQuestCompleted;
    static inline OnNoQuestCompleted onNoQuestCompleted;

private:
    void AnimationFinished();
    void QuestCompleted();
    bool IsShown(int index) const;
    /// The first shown panel from `from` on whose completion is `complete`, or -1.
    int FindPanel(int from, bool complete) const;
    void Start(int index);
};

class RewardsQuestRewardController final : public RewardsLevelBarPanel {
public:
    using OnContinue = Signal<>;
    using OnLevelUp = Signal<>;

    void Init(const QuestReward& reward, bool lastQuest);
    void continuePressed();
    void StopSteps() override;

    Ref<SceneObject> ContinueButton; ///< The panel's own, back to the quests.
    std::vector<Ref<RewardsItemController>> rewardItems;
    Asset<Sprite> hardCurrencySprite;
    Asset<Sprite> softCurrencySprite;
    bool _lastQuest = false;

    static inline OnContinue onContinue;
    static inline OnLevelUp onLevelUp;

protected:
    void OnBarStarted() override;
    void OnBarEnded() override;

private:
    StepHandle m_autoContinue;
};

} // namespace Orvo::VKZ

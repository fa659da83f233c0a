// The three gap popups of a race: at each checkpoint of the player, the player's place in the middle, the gap to the
// rider placed just ahead above it, and below it the gap to the rider placed just behind once he reaches the same
// checkpoint on the same lap. The popups are made once, under three placeholders, and reused for the whole race. They
// tell the order at that checkpoint, so they go as soon as the player's place changes, and never contradict the place
// shown.
#pragma once

#include "platform/ui/Theme.h"
#include "platform/ui/drawing/Sprite.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "ui/views/ViewContainerController.h"

#include <unordered_map>

namespace Platform::UI {
class CanvasGroup;
class Image;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {

class RaceDataProvider;

/// One popup. Its template keeps it when it is hidden (DestroyOnHidden off).
class GapViewController final : public ViewController {
public:
    void SetPositionText(std::string_view text);
    void SetTimeText(std::string_view text);
    void SetBackgroundImage(Asset<Sprite> sprite);
    /// Of both labels.
    void SetTextColor(Color color);
    /// These two set the group's alpha, whatever the view's transitions do.
    void Show();
    void Hide();

    Ref<UI::Label> PositionText;
    Ref<UI::Label> TimeText;
    Ref<UI::Image> BackgroundImage;
    Ref<UI::CanvasGroup> CanvasGroupReference;
};

class GapsViewContainerController final : public ViewContainerController {
public:
    static constexpr std::string_view TopGapID = "TopGapPopupView";
    static constexpr std::string_view MiddleGapID = "MiddleGapPopupView";
    static constexpr std::string_view BottomGapID = "BottomGapPopupView";

    /// What a popup is to become.
    struct GapAnimationInfo {
        ViewState NextState = ViewState::Hidden; ///< Shown or Hidden.
        std::string RankingText;
        std::string TimeText;
        Color FontColor = Color::Black;
        const Asset<Sprite>* BackgroundImage = nullptr; ///< One of the two loaded at set-up; none keeps the last.
    };

    /// "- 0:02.000" when `first` is earlier, else "+ 0:00.500".
    static std::string FormatDiffTime(TimeSpan first, TimeSpan second);

    /// Takes one queued step on the top, middle and bottom popup, in that order. For scene wiring: nothing calls it.
    void ForceProcessAnimationOnAll();

    bool NoTransiction = true; ///< Shows and hides at once; otherwise the steps are queued.
    Asset<CheckpointReachedEvent> CheckpointReachedEventReference;
    Asset<Template> GapsViewControllerPrefab;
    Ref<SceneObject> TopPlaceholder;
    Ref<SceneObject> MiddlePlaceholder;
    Ref<SceneObject> BottomPlaceholder;
    AssetReferenceSprite PlayerBackground;
    AssetReferenceSprite OthersBackground;
    UI::ThemeColor PlayerFontColor;
    UI::ThemeColor OpponentFontColor;
    ObjectId GAPLocalisationString; ///< The text of the middle popup's time label.
    bool HasSecondOpponentAlreadyReached = false;

    Ref<GapViewController> TopGapVC;
    Ref<GapViewController> MiddleGapVC;
    Ref<GapViewController> BottomGapVC;

protected:
    void OnInit() override;
    void OnUnInit() override;
    void OnLateFrame() override;

private:
    void CreatePopups();
    void LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& loaded);
    Ref<GapViewController> CreatePopup(const Ref<SceneObject>& placeholder, std::string_view id);
    void ShowGapsPopups(const CheckpointReachedEvent& event);
    void OnPlayerReached(const CheckpointReachedEvent& event, int ranking);
    void OnOpponentReached(const CheckpointReachedEvent& event);
    void ClearPopups();
    void ShowOrEnqueue(const Ref<GapViewController>& popup, GapAnimationInfo step);
    GapAnimationInfo OpponentStep(const TimeDataProvider::CheckpointRecord& opponent) const;
    /// Whether the record is the rider's passage of the line as he left the grid.
    bool LeavesTheGrid(const TimeDataProvider::CheckpointRecord& record) const;

    void ShowGapPopup(GapViewController& popup, const GapAnimationInfo& step);
    void HideGapPopup(GapViewController& popup);
    void EnqueueAnimation(const Ref<GapViewController>& popup, GapAnimationInfo step);
    void ProcessNextAnimation(const Ref<GapViewController>& popup);

    Ref<TimeDataProvider> timeDataProvider;
    Ref<RaceDataProvider> raceDataProvider;
    Ref<Vehicle> PlayerVehicle;
    Ref<Checkpoint> CurrentCheckpoint;
    std::optional<TimeDataProvider::CheckpointRecord> PlayerRecord;
    int m_shownRanking = 0;     ///< The player's place in the middle popup; 0 while none is shown.
    bool m_leavingGrid = false; ///< Whether the popups are of the passage of the line as the riders left the grid.
    /// By the popup's view id, each the oldest first. A step is kept by value, so that a checkpoint allocates nothing.
    std::unordered_map<ObjectId, std::vector<GapAnimationInfo>> AnimationQueueDictionary;
    /// Of PlayerBackground and OthersBackground, loaded with the display, so that no popup loads one in the race.
    Asset<Sprite> m_playerBackground;
    Asset<Sprite> m_othersBackground;
};

} // namespace Orvo::Velmora

// The two lists of the race display that fill as the race goes: a row for each lap, with the fastest marked, and a row
// for each speed camera of the track. Their rows are made when the view is set up and live as long as it does. A list
// longer than its room scrolls to the row that is to be filled next.
#pragma once

#include "platform/math/TimeSpan.h"
#include "platform/ui/Theme.h"
#include "platform/ui/drawing/Sprite.h"
#include "race/providers/checkpoints/CheckpointEvents.h"
#include "ui/views/ViewContainerController.h"

namespace Platform::UI {
class Image;
class Label;
class ScrollView;
} // namespace Platform::UI

namespace Orvo::Velmora {

class RaceDataProvider;
class SpeedCamDataProvider;
class SpeedCamRecordedEvent;
class TimeDataProvider;

/// A lap's row. A picture that could not be loaded is left out.
class LapsTimeViewController final : public ViewController {
public:
    void SetBackgroundImage(Asset<Sprite> sprite);
    void SetClockImage(Asset<Sprite> sprite);
    void SetLapText(std::string_view text);
    void SetTimeText(std::string_view text);
    /// Of both labels.
    void SetTextColor(Color color);

    Ref<UI::Image> BackgroundImage;
    Ref<UI::Image> ClockImage;
    Ref<UI::Label> LapText;
    Ref<UI::Label> TimeText;
};

class LapsTimeViewContainerController final : public ViewContainerController {
public:
    const std::vector<Ref<LapsTimeViewController>>& Rows() const { return PopupList; }

    Asset<Template> LapsTimeViewControllerPrefab;
    Asset<FinishLineReachedEvent> LapCompletedEvent;
    Ref<SceneObject> PopupContainer; ///< The rows go under it.
    AssetReferenceSprite BestLapBackgroundReference;
    AssetReferenceSprite LapBackgroundReference;
    AssetReferenceSprite BestLapClockReference;
    AssetReferenceSprite LapClockReference;
    UI::ThemeColor BestLapFontColor;
    UI::ThemeColor LapFontColor;
    std::string NoTimeText = "---";
    Ref<UI::ScrollView> Scroll; ///< Optional: keeps the row of the lap being ridden in sight.

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    /// Counts one of the four sprites in, whether or not it could be loaded.
    void OnSpriteArrived(Asset<Sprite>& slot, const AssetReference& loaded);
    void LoadSprite(const AssetReferenceSprite& reference, Asset<Sprite>& slot);
    void CreateRows();
    void UpdateLapTime(const FinishLineReachedEvent& event);
    void Paint(LapsTimeViewController& row, bool isBest) const;

    Ref<RaceDataProvider> RaceDataProviderReference;
    Ref<TimeDataProvider> TimeDataProviderReference;
    int LapsNumber = 0;
    std::vector<Ref<LapsTimeViewController>> PopupList;
    TimeSpan BestLapTime = TimeSpan::MaxValue;
    Ref<LapsTimeViewController> BestLapTimeView;
    Asset<Sprite> _BestLapBackground;
    Asset<Sprite> _LapBackground;
    Asset<Sprite> _BestLapClock;
    Asset<Sprite> _LapClock;
    int m_awaitedSprites = 0;
    bool m_rowsCreated = false;
};

/// A speed camera's row. The names of the two labels are the other way round from what they show.
class SpeedCamsViewController final : public ViewController {
public:
    void SetCamText(std::string_view text);
    void SetSpeedText(std::string_view text);

    Ref<UI::Label> speedText;    ///< Shows the camera's number.
    Ref<UI::Label> camIndexText; ///< Shows the speed.
};

/// Fills a row for each of the player's readings, in order. In a race without speed cameras it has no rows.
class SpeedCamsContainerViewController final : public ViewContainerController {
public:
    const std::vector<Ref<SpeedCamsViewController>>& Rows() const { return popupList; }

    Asset<Template> speedCamsViewControllerPrefab;
    Ref<SceneObject> popupContainer;
    std::string NoSpeedText = "---";
    Asset<SpeedCamRecordedEvent> recordedEvent;
    Ref<UI::ScrollView> Scroll; ///< Optional: keeps the next row to fill in sight.

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void OnSpeedRecorded(const SpeedCamRecordedEvent& event);

    Ref<RaceDataProvider> raceDataProvider;
    Ref<SpeedCamDataProvider> speedCamDataProvider;
    int camNumber = 0;
    std::vector<Ref<SpeedCamsViewController>> popupList;
    int lastCamIndex = 0; ///< The next row to fill.
};

} // namespace Orvo::Velmora

/*
 * Builds and fills the lap list and the speed camera list of the race display. The lap list first
 * waits for four sprite loads to end, then makes its rows, and afterwards a finish line event
 * writes the time and moves the best lap mark. The camera list makes its rows at once and fills
 * them in the order in which readings arrive. Both ignore events of vehicles that are not human,
 * and after filling a row scroll to the one after it.
 */
#include "ui/racehud/TimingListViews.h"

#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "race/providers/modes/SpeedCamDataProvider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "ui/racehud/RaceHudContext.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

// Must equal the number of LoadSprite calls in OnInit. With fewer calls the countdown would not
// reach zero and no rows would be made; with more, the rows would be made before the last picture
// arrived.
constexpr int LapSprites = 4;

/// A picture that could not be loaded leaves its image out, rather than drawing a plain plate in its place.
void SetPicture(UI::Image& image, Asset<Sprite> sprite) {
    // Tested before the move below, which may leave the pointer empty.
    image.SetEnabled(static_cast<bool>(sprite));
    image.SetSprite(std::move(sprite));
}

/// Brings the row at that index into sight, when there is one.
template<class Row>
void Reveal(const Ref<UI::ScrollView>& scroll, const std::vector<Ref<Row>>& rows, int index) {
    // Callers pass the row after the one just filled, so after the last row the index equals the
    // size and nothing scrolls.
    if (scroll && index >= 0 && index < std::ssize(rows))
        scroll->Reveal(UI::Rectangle::Of(rows[static_cast<size_t>(index)]->Owner()));
}

template<class Row>
Ref<Row> MakeRow(const Asset<Template>& prefab, const Ref<SceneObject>& parent) {
    return prefab->Instantiate(parent)->template GetComponent<Row>();
}

} // namespace

REFLECT(LapsTimeViewController, ViewController) {
    FIELD(BackgroundImage);
    FIELD(ClockImage);
    FIELD(LapText);
    FIELD(TimeText);
}

REFLECT(LapsTimeViewContainerController, ViewContainerController) {
    FIELD(LapsTimeViewControllerPrefab);
    FIELD(LapCompletedEvent);
    FIELD(PopupContainer);
    FIELD(BestLapBackgroundReference);
    FIELD(LapBackgroundReference);
    FIELD(BestLapClockReference);
    FIELD(LapClockReference);
    FIELD(BestLapFontColor);
    FIELD(LapFontColor);
    FIELD(NoTimeText);
    FIELD(Scroll);
}

REFLECT(SpeedCamsViewController, ViewController) {
    FIELD(speedText);
    FIELD(camIndexText);
}

REFLECT(SpeedCamsContainerViewController, ViewContainerController) {
    FIELD(speedCamsViewControllerPrefab);
    FIELD(popupContainer);
    FIELD(NoSpeedText);
    FIELD(recordedEvent);
    FIELD(Scroll);
}

void LapsTimeViewController::SetBackgroundImage(Asset<Sprite> sprite) {
    SetPicture(*BackgroundImage, std::move(sprite));
}

void LapsTimeViewController::SetClockImage(Asset<Sprite> sprite) {
    // A row without a clock image logs this on each paint and still gets its background, texts and
    // colours.
    if (!ClockImage) {
        Log::Error("Cannot find Clock Image Reference");
        return;
    }
    SetPicture(*ClockImage, std::move(sprite));
}

void LapsTimeViewController::SetLapText(std::string_view text) {
    LapText->SetText(text);
}

void LapsTimeViewController::SetTimeText(std::string_view text) {
    TimeText->SetText(text);
}

void LapsTimeViewController::SetTextColor(Color color) {
    LapText->SetColor(color);
    TimeText->SetColor(color);
}

void LapsTimeViewContainerController::OnInit() {
    ViewContainerController::OnInit();
    RaceDataProviderReference = RaceHud::Provider<RaceDataProvider>();
    TimeDataProviderReference = RaceHud::Provider<TimeDataProvider>();
    LapsNumber = RaceHud::CurrentRaceLaps();
    // Listening starts before the rows exist, which is why UpdateLapTime checks m_rowsCreated.
    GameEvent::Register(LapCompletedEvent, this, &LapsTimeViewContainerController::UpdateLapTime);

    // The rows wait for every load to end, and go without a picture that failed.
    m_awaitedSprites = LapSprites;
    LoadSprite(BestLapBackgroundReference, _BestLapBackground);
    LoadSprite(LapBackgroundReference, _LapBackground);
    LoadSprite(BestLapClockReference, _BestLapClock);
    LoadSprite(LapClockReference, _LapClock);
}

void LapsTimeViewContainerController::OnUnInit() {
    ViewContainerController::OnUnInit();
    GameEvent::Unregister(LapCompletedEvent, this, &LapsTimeViewContainerController::UpdateLapTime);
}

void LapsTimeViewContainerController::LoadSprite(const AssetReferenceSprite& reference, Asset<Sprite>& slot) {
    // The callback holds the slot by reference, so it must be a member of this view and not a
    // local of the caller.
    const bool isLoading = GetAddressablesHelper().LoadSprite(
        reference, {this, [this, &slot](const AssetReference& loaded) { OnSpriteArrived(slot, loaded); }});
    // A load that did not start is counted here as an arrival without a picture. This can happen
    // while OnInit is still running, so the count has to be set before the first load.
    if (!isLoading)
        OnSpriteArrived(slot, AssetReference());
}

void LapsTimeViewContainerController::OnSpriteArrived(Asset<Sprite>& slot, const AssetReference& loaded) {
    slot = loaded ? loaded.GetAsset<Sprite>() : nullptr;
    // Loads may end in any order; whichever is last makes the rows, so that Paint finds all the
    // sprites that could be loaded.
    if (--m_awaitedSprites == 0)
        CreateRows();
}

void LapsTimeViewContainerController::CreateRows() {
    // Laps count from 1 and rows from 0, so lap 3 is PopupList[2]. With 0 laps the list stays
    // empty and UpdateLapTime's range check turns every lap away.
    for (int lap = 1; lap <= LapsNumber; ++lap) {
        const Ref<LapsTimeViewController> row =
            MakeRow<LapsTimeViewController>(LapsTimeViewControllerPrefab, PopupContainer);
        Paint(*row, false);
        row->SetLapText(std::to_string(lap));
        row->SetTimeText(NoTimeText);
        PopupList.push_back(row);
    }
    m_rowsCreated = true;
}

void LapsTimeViewContainerController::Paint(LapsTimeViewController& row, bool isBest) const {
    row.SetBackgroundImage(isBest ? _BestLapBackground : _LapBackground);
    row.SetClockImage(isBest ? _BestLapClock : _LapClock);
    row.SetTextColor(isBest ? BestLapFontColor : LapFontColor);
}

void LapsTimeViewContainerController::UpdateLapTime(const FinishLineReachedEvent& event) {
    if (!RaceDataProviderReference->IsHuman(event.Vehicle))
        return;
    // NumberOfLaps is the lap just finished: 3 fills row 2 and brings row 3, that of lap 4, into
    // sight.
    const int index = event.NumberOfLaps - 1;
    const std::optional<TimeSpan> lapTime =
        TimeDataProviderReference->GetLapDeltaTime(event.Vehicle, event.NumberOfLaps);
    if (!lapTime || !m_rowsCreated || index < 0 || index >= std::ssize(PopupList))
        return;

    Reveal(Scroll, PopupList, index + 1);
    LapsTimeViewController& row = *PopupList[static_cast<size_t>(index)];
    row.SetTimeText(fmt::format("{}:{:02}.{:03}", lapTime->Minutes(), lapTime->Seconds(), lapTime->Milliseconds()));
    // BestLapTime starts at the largest value, so the first timed lap takes the mark. The
    // comparison is strict, so an equal later lap leaves it where it is.
    const bool isBest = *lapTime < BestLapTime;
    Paint(row, isBest);
    if (!isBest)
        return;
    // The old best row must be repainted before BestLapTimeView moves on. After laps of 1:32.500
    // and 1:31.200, row 0 turns plain and row 1 keeps the mark.
    if (BestLapTimeView)
        Paint(*BestLapTimeView, false);
    BestLapTime = *lapTime;
    BestLapTimeView = &row;
}

void SpeedCamsViewController::SetCamText(std::string_view text) {
    speedText->SetText(text);
}

void SpeedCamsViewController::SetSpeedText(std::string_view text) {
    camIndexText->SetText(text);
}

void SpeedCamsContainerViewController::OnInit() {
    ViewContainerController::OnInit();
    raceDataProvider = RaceHud::Provider<RaceDataProvider>();
    speedCamDataProvider = RaceGameState::Current()->GetRaceDataProvider<SpeedCamDataProvider>();
    // Without this provider the view neither registers nor makes rows, and OnUnInit tests the same
    // pointer so that it unregisters only what was registered.
    if (!speedCamDataProvider)
        return;
    camNumber = speedCamDataProvider->SpeedCamCount;
    GameEvent::Register(recordedEvent, this, &SpeedCamsContainerViewController::OnSpeedRecorded);
    for (int camera = 1; camera <= camNumber; ++camera) {
        const Ref<SpeedCamsViewController> row =
            MakeRow<SpeedCamsViewController>(speedCamsViewControllerPrefab, popupContainer);
        row->SetCamText(std::to_string(camera));
        row->SetSpeedText(NoSpeedText);
        popupList.push_back(row);
    }
}

void SpeedCamsContainerViewController::OnUnInit() {
    ViewContainerController::OnUnInit();
    if (speedCamDataProvider)
        GameEvent::Unregister(recordedEvent, this, &SpeedCamsContainerViewController::OnSpeedRecorded);
}

void SpeedCamsContainerViewController::OnSpeedRecorded(const SpeedCamRecordedEvent& event) {
    // Readings beyond the last row are dropped; this check also keeps the index below in range.
    if (!raceDataProvider->IsHuman(event.Vehicle) || lastCamIndex >= std::ssize(popupList))
        return;
    // The reading goes to the next free row, whichever camera took it. The index is raised here,
    // so Reveal gets the following row: the first reading fills row 0 and shows row 1.
    popupList[static_cast<size_t>(lastCamIndex++)]->SetSpeedText(fmt::format("{:.1f} km/h", event.Speed));
    Reveal(Scroll, popupList, lastCamIndex);
}

} // namespace Orvo::Velmora

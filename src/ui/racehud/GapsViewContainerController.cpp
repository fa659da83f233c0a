#include "ui/racehud/GapsViewContainerController.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "race/providers/checkpoints/Checkpoint.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "ui/localization/LocalizationSystem.h"
#include "ui/racehud/RaceHudContext.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

using CheckpointRecord = TimeDataProvider::CheckpointRecord;

/// Room in a popup's queue for the hide and the show of two checkpoints, so that queueing them allocates nothing.
constexpr size_t QueuedSteps = 4;

} // namespace

REFLECT(GapViewController, ViewController) {
    FIELD(PositionText);
    FIELD(TimeText);
    FIELD(BackgroundImage);
    FIELD(CanvasGroupReference);
}

REFLECT(GapsViewContainerController, ViewContainerController) {
    FIELD(NoTransiction);
    FIELD(CheckpointReachedEventReference);
    FIELD(GapsViewControllerPrefab);
    FIELD(TopPlaceholder);
    FIELD(MiddlePlaceholder);
    FIELD(BottomPlaceholder);
    FIELD(PlayerBackground);
    FIELD(OthersBackground);
    FIELD(PlayerFontColor);
    FIELD(OpponentFontColor);
    FIELD(GAPLocalisationString);
    METHOD(ForceProcessAnimationOnAll);
}

void GapViewController::SetPositionText(std::string_view text) {
    PositionText->SetText(text);
}

void GapViewController::SetTimeText(std::string_view text) {
    TimeText->SetText(text);
}

void GapViewController::SetBackgroundImage(Asset<Sprite> sprite) {
    BackgroundImage->SetSprite(std::move(sprite));
}

void GapViewController::SetTextColor(Color color) {
    PositionText->SetColor(color);
    TimeText->SetColor(color);
}

void GapViewController::Show() {
    CanvasGroupReference->SetAlpha(1.0f);
}

void GapViewController::Hide() {
    CanvasGroupReference->SetAlpha(0.0f);
}

std::string GapsViewContainerController::FormatDiffTime(TimeSpan first, TimeSpan second) {
    const TimeSpan difference = first < second ? second - first : first - second;
    return fmt::format("{}{}:{:02}.{:03}", first < second ? "- " : "+ ", difference.Minutes(), difference.Seconds(),
                       difference.Milliseconds());
}

void GapsViewContainerController::OnInit() {
    ViewContainerController::OnInit();
    timeDataProvider = RaceHud::Provider<TimeDataProvider>();
    raceDataProvider = RaceHud::Provider<RaceDataProvider>();
    GameEvent::Register(CheckpointReachedEventReference, this, &GapsViewContainerController::ShowGapsPopups);
    LoadBackground(PlayerBackground, m_playerBackground);
    LoadBackground(OthersBackground, m_othersBackground);
    CreatePopups();
}

void GapsViewContainerController::LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& loaded) {
    if (reference)
        GetAddressablesHelper().LoadSprite(
            reference, {this, [&loaded](const AssetReference& done) { loaded = done.GetAsset<Sprite>(); }});
}

void GapsViewContainerController::OnUnInit() {
    ViewContainerController::OnUnInit();
    GameEvent::Unregister(CheckpointReachedEventReference, this, &GapsViewContainerController::ShowGapsPopups);
}

void GapsViewContainerController::CreatePopups() {
    if (!GapsViewControllerPrefab) {
        Log::Error("No GapsViewControllerPrefab in GapsViewContainerController");
        return;
    }
    TopGapVC = CreatePopup(TopPlaceholder, TopGapID);
    MiddleGapVC = CreatePopup(MiddlePlaceholder, MiddleGapID);
    BottomGapVC = CreatePopup(BottomPlaceholder, BottomGapID);
}

Ref<GapViewController> GapsViewContainerController::CreatePopup(const Ref<SceneObject>& placeholder,
                                                                std::string_view id) {
    const Ref<GapViewController> popup =
        GapsViewControllerPrefab->Instantiate(placeholder)->GetComponent<GapViewController>();
    popup->Id = ObjectId(id);
    std::vector<GapAnimationInfo>& queue = AnimationQueueDictionary[popup->Id];
    queue.clear();
    queue.reserve(QueuedSteps);
    popup->Hide();
    popup->SetState(ViewState::Hidden);
    return popup;
}

void GapsViewContainerController::ShowGapsPopups(const CheckpointReachedEvent& event) {
    const RaceDataProvider::VehicleData* rider = raceDataProvider->GetVehicleData(event.Vehicle);
    if (!rider || !MiddleGapVC)
        return;
    if (rider->IsHuman())
        OnPlayerReached(event, rider->Ranking);
    else
        OnOpponentReached(event);
}

// The records are filed under the laps that the checkpoint event counts, which the spline follower's count of the
// vehicle data need not equal: so the event's count finds them. The line is passed twice under no lap completed, as a
// rider leaves the grid and as he ends the first lap, and only the passage of the same kind as the player's counts.
//
// The rider ahead is the one placed just ahead, found where he came through before the player. The passage just
// before the player's need not be his: the places go by the racing line and the passages by the gates, which differ
// for riders side by side, and a rider who went round a gate has no passage of it. Without his, none is shown rather
// than that of a rider further up, whose place and gap would skip him.
void GapsViewContainerController::OnPlayerReached(const CheckpointReachedEvent& event, int ranking) {
    ClearPopups();
    PlayerVehicle = event.Vehicle;
    CurrentCheckpoint = event.Checkpoint;
    PlayerRecord.reset();

    m_leavingGrid = event.NumberOfCheckpoints == 1;
    std::optional<CheckpointRecord> ahead;
    for (const CheckpointRecord& arrival : timeDataProvider->CheckpointPassages(event.NumberOfLaps, event.Checkpoint)) {
        if (LeavesTheGrid(arrival) != m_leavingGrid)
            continue;
        if (arrival.vehicle == PlayerVehicle) {
            PlayerRecord = arrival;
            break;
        }
        if (ranking != 1 && raceDataProvider->GetVehicleRanking(arrival.vehicle) == ranking - 1)
            ahead = arrival;
    }

    m_shownRanking = ranking;
    ShowOrEnqueue(MiddleGapVC, {.NextState = ViewState::Shown,
                                .RankingText = std::to_string(ranking),
                                .TimeText = LocalizationSystem::TextOrPlaceholder(GAPLocalisationString),
                                .FontColor = PlayerFontColor,
                                .BackgroundImage = &m_playerBackground});
    if (ranking != 1 && ahead && PlayerRecord)
        ShowOrEnqueue(TopGapVC, OpponentStep(*ahead));
    HasSecondOpponentAlreadyReached = false;
}

// Only the rider placed just behind: one placed ahead who comes through after the player would read as behind him.
void GapsViewContainerController::OnOpponentReached(const CheckpointReachedEvent& event) {
    if (HasSecondOpponentAlreadyReached || !PlayerRecord || event.Checkpoint != CurrentCheckpoint ||
        event.NumberOfLaps != PlayerRecord->lap || (event.NumberOfCheckpoints == 1) != m_leavingGrid ||
        raceDataProvider->GetVehicleRanking(event.Vehicle) != m_shownRanking + 1)
        return;
    for (const CheckpointRecord& record : timeDataProvider->CheckpointPassages(event.NumberOfLaps, event.Checkpoint)) {
        if (record.vehicle == event.Vehicle && LeavesTheGrid(record) == m_leavingGrid) {
            ShowOrEnqueue(BottomGapVC, OpponentStep(record));
            HasSecondOpponentAlreadyReached = true;
            return;
        }
    }
}

// A rider's first passage of the line, which every rider's first checkpoint is.
bool GapsViewContainerController::LeavesTheGrid(const CheckpointRecord& record) const {
    if (record.lap != 0 || !record.checkpoint || !record.checkpoint->IsFirst)
        return false;
    auto passages = timeDataProvider->CheckpointRecordsOf(record.vehicle, record.checkpoint);
    return &*passages.begin() == &record;
}

// The place now, beside the player's now, rather than the one recorded at the rider's passage: the ranking follows
// the frames and the passages the physics steps, so a rider who has just passed the player may have been recorded in
// the player's place.
GapsViewContainerController::GapAnimationInfo
GapsViewContainerController::OpponentStep(const CheckpointRecord& opponent) const {
    return {.NextState = ViewState::Shown,
            .RankingText = std::to_string(raceDataProvider->GetVehicleRanking(opponent.vehicle)),
            .TimeText = FormatDiffTime(PlayerRecord->timestamp, opponent.timestamp),
            .FontColor = OpponentFontColor,
            .BackgroundImage = &m_othersBackground};
}

// The rankings follow the track from frame to frame, and the popups the checkpoints.
void GapsViewContainerController::OnLateFrame() {
    if (m_shownRanking == 0 || !PlayerVehicle || !raceDataProvider ||
        raceDataProvider->GetVehicleRanking(PlayerVehicle) == m_shownRanking)
        return;
    ClearPopups();
    PlayerRecord.reset(); // nor is the first to follow shown, until the next checkpoint
}

void GapsViewContainerController::ClearPopups() {
    m_shownRanking = 0;
    for (const Ref<GapViewController>& popup : {TopGapVC, MiddleGapVC, BottomGapVC}) {
        if (NoTransiction) {
            HideGapPopup(*popup);
        } else if (popup->State() == ViewState::Showing || popup->State() == ViewState::Shown) {
            EnqueueAnimation(popup, {});
            ProcessNextAnimation(popup);
        }
    }
}

void GapsViewContainerController::ShowOrEnqueue(const Ref<GapViewController>& popup, GapAnimationInfo step) {
    if (NoTransiction)
        ShowGapPopup(*popup, step);
    else
        EnqueueAnimation(popup, std::move(step));
}

void GapsViewContainerController::ShowGapPopup(GapViewController& popup, const GapAnimationInfo& step) {
    popup.SetPositionText(step.RankingText);
    if (step.BackgroundImage && *step.BackgroundImage)
        popup.SetBackgroundImage(*step.BackgroundImage);
    popup.SetTimeText(step.TimeText);
    popup.SetTextColor(step.FontColor);
    popup.Show();
    ShowChild(&popup, false);
}

void GapsViewContainerController::HideGapPopup(GapViewController& popup) {
    popup.Hide();
    HideChild(&popup, false);
}

void GapsViewContainerController::EnqueueAnimation(const Ref<GapViewController>& popup, GapAnimationInfo step) {
    AnimationQueueDictionary[popup->Id].push_back(std::move(step));
}

void GapsViewContainerController::ProcessNextAnimation(const Ref<GapViewController>& popup) {
    std::vector<GapAnimationInfo>& queue = AnimationQueueDictionary[popup->Id];
    if (queue.empty() || popup->State() == ViewState::None || popup->IsTransitioning())
        return;
    const GapAnimationInfo step = std::move(queue.front());
    queue.erase(queue.begin());
    if (step.NextState == ViewState::Hidden)
        HideGapPopup(*popup);
    else
        ShowGapPopup(*popup, step);
}

void GapsViewContainerController::ForceProcessAnimationOnAll() {
    for (const Ref<GapViewController>& popup : {TopGapVC, MiddleGapVC, BottomGapVC})
        if (popup)
            ProcessNextAnimation(popup);
}

} // namespace Orvo::Velmora

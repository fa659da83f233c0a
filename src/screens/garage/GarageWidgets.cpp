/*
 * Draws the state of a bike's components: wear bars, warning icons, tuning slots with a countdown,
 * and a radar of stats. Status data flows one way, from the caller or the driver profile into
 * images, labels and buttons, and nothing here writes back to it. The bar and the tuning slot
 * compare a current status with a preview, and a difference between the two is what swaps the
 * action button for the clear button. The tuning slot must be set up before its frame updates mean
 * anything, since these count towards the expiry date stored by the setup.
 */
#include "screens/garage/GarageWidgets.h"

#include "career/profile/DriverProfileDataController.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "db/VKZGameDBSystem.h"
#include "platform/device/Clock.h"
#include "platform/ui/controls/Selectable.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {

REFLECT(BikeComponentStatusIcon, Component) {
    FIELD(warningImage);
    FIELD(warningYellowSprite);
    FIELD(warningOrangeSprite);
    FIELD(warningRedSprite);
}

REFLECT(StatIntegrityBar, Component) {
    FIELD(ComponentType);
    FIELD(beforeBar);
    FIELD(afterBar);
    FIELD(repairButton);
    FIELD(repairButtonCollider);
    FIELD(repairButtonImage);
    FIELD(clearButton);
    FIELD(warningImage);
}

// The expiry date and the last second shown are not listed: they are running state that Setup
// writes anew each time.
REFLECT(GarageTuningButton, Component) {
    FIELD(itemImage);
    FIELD(timerLabel);
    FIELD(timerRoot);
    FIELD(tuneButton);
    FIELD(clearButton);
    FIELD(ComponentType);
}

REFLECT(BikeStatusWidgetsController, Component) {
    FIELD(engineStatusIcon);
    FIELD(suspensionStatusIcon);
    FIELD(exaustSystemStatusIcon);
    FIELD(brakesStatusIcon);
    FIELD(tiresStatusIcon);
    FIELD(profileChangedEvent);
}

REFLECT(BikeStatsGraph, Component) {
    FIELD(dots);
    FIELD(polygon);
    FIELD(displayRange);
    FIELD(valueLabels);
}

REFLECT(DetailItemViewController, BaseListItemViewController) {
    FIELD(DetailText);
    FIELD(DetailBarFillImage);
    FIELD(Data);
}

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

/// Whether the button takes presses and the focus; a button that does not shows its disabled colours.
void SetUsable(const Ref<SceneObject>& object, bool usable) {
    // An object that is null or carries no Selectable is passed over silently.
    if (const Ref<UI::Selectable> button = object ? object->GetComponent<UI::Selectable>() : nullptr)
        button->SetInteractable(usable);
}

} // namespace

// Each limit belongs to the worse band, because the tests run from the lowest up with <=: 0.25 is
// red, 0.5 orange, 0.75 yellow. Above 0.75 the sprite stays null and the image's object is hidden
// as well.
void BikeComponentStatusIcon::Setup(const BikeComponentStatusData& status) {
    const float integrity = status.IntegrityValue;
    Asset<Sprite> sprite;
    if (integrity <= 0.25f)
        sprite = warningRedSprite;
    else if (integrity <= 0.5f)
        sprite = warningOrangeSprite;
    else if (integrity <= 0.75f)
        sprite = warningYellowSprite;
    warningImage->SetSprite(sprite);
    warningImage->Owner().SetActive(integrity <= 0.75f);
}

void StatIntegrityBar::SetBar(const Ref<UI::Rectangle>& bar, float value) {
    bar->Anchor = UI::Spot{{0.0f, 0.0f}};
    bar->Pivot = UI::Spot{{0.0f, 0.0f}};
    bar->At = {};
    // The height is a share of the parent, so 0.4 fills 40% of it at whatever size the layout
    // gives; the clamp keeps values outside 0 to 1 from overflowing or turning negative.
    bar->Size = {UI::Length{UI::Length::Kind::Fill},
                 UI::Length{UI::Length::Kind::Share, Math::Clamp(value, 0.0f, 1.0f)}};
}

void StatIntegrityBar::Setup(BikeComponentType type, const BikeComponentStatusData& current,
                             const BikeComponentStatusData& preview) {
    ComponentType = type;
    SetBar(beforeBar, current.IntegrityValue);
    SetBar(afterBar, preview.IntegrityValue);

    // Judged on the preview, not on the current wear: a component at 0.4 whose plan brings it to 1
    // already counts as full.
    const bool full = Math::Approximately(preview.IntegrityValue, 1.0f);
    if (repairButtonCollider)
        repairButtonCollider->BlocksPointer = !full;
    if (repairButtonImage)
        repairButtonImage->SetColor(full ? Color::Gray : Color::White);
    // Nor do keys and pads press it, or stop on it: a whole component has nothing to repair.
    SetUsable(repairButton, !full);

    // The two buttons exclude each other. With 0.4 now and 0.4 in the preview the repair button
    // shows; with 0.7 in the preview the clear button takes its place.
    const bool unchanged = Math::Approximately(current.IntegrityValue, preview.IntegrityValue);
    SetActive(repairButton, unchanged);
    SetActive(clearButton, !unchanged);
    // Fed with the current status, so the warning stays until the repair is really fitted,
    // whatever the plan says.
    if (warningImage)
        warningImage->Setup(current);
}

void GarageTuningButton::Setup(BikeComponentType type, const BikeComponentStatusData& current,
                               const BikeComponentStatusData& preview) {
    ComponentType = type;
    expirationDate = DateTime::FromUnixSeconds(current.TuningKitExpirationDate);
    // Seconds of a positive time left run from 0 to 59, so -1 matches none of them and the next
    // frame writes the label at once.
    lastSecondsLeft = -1;

    // A kit is planned when the preview names another than the one fitted, or any once the fitted one has run out (the
    // preview no longer names an expired kit, so the same kit planned anew reads as planned too).
    const bool planned =
        !preview.TuningKitId.empty() && (preview.TuningKitId != current.TuningKitId || current.TuningKitExpired());
    if (planned) {
        ShowKit(preview.TuningKitId);
        SetActive(timerRoot, false);
        SetActive(tuneButton, false);
        SetActive(clearButton, true);
    } else if (current.TuningKitId.empty() || current.TuningKitExpired()) {
        itemImage->SetSprite(nullptr);
        itemImage->SetColor(Color::Clear);
        SetActive(timerRoot, false);
        SetActive(tuneButton, true);
        SetActive(clearButton, false);
    } else {
        // Reached only while the fitted kit is still running and the preview names no other.
        ShowKit(preview.TuningKitId);
        SetActive(timerRoot, true);
        SetActive(tuneButton, true);
        SetActive(clearButton, false);
    }
    // A fitted kit runs its time out before another can be chosen: until then the button takes no press.
    SetUsable(tuneButton, planned || current.TuningKitId.empty() || current.TuningKitExpired());
}

void GarageTuningButton::ShowKit(const std::string& kitId) {
    const Asset<DBOnlineStoreItemsTable>& store = GameDBSystem::Instance()->OnlineStoreItemsTable();
    const Asset<DBOnlineStoreItem> kit = store ? store->GetItemById(ObjectId(kitId)) : nullptr;
    if (!kit) {
        itemImage->SetSprite(nullptr);
        itemImage->SetColor(Color::Clear);
        return;
    }
    kit->AssignSpriteToImage(*itemImage);
    // Undoes the clear colour that an empty slot or a run-out kit leaves on this same image;
    // without it the new picture would stay invisible.
    itemImage->SetColor(Color::White);
}

std::string GarageTuningButton::FormatTimeLeft(TimeSpan left) {
    // Total minutes rather than the minutes part, so that hours are not lost: 2 h 3 min 4 s gives
    // "123:04".
    const auto minutes = static_cast<long long>(std::floor(left.TotalMinutes()));
    return fmt::format("{:02}:{:02}", minutes, left.Seconds());
}

void GarageTuningButton::OnFrame() {
    // The timer's active flag doubles as the countdown's state: Setup raises it for a running kit,
    // and expiry below lowers it, so the expiry steps run once.
    if (!timerRoot || !timerRoot->IsActive())
        return;
    const TimeSpan left = expirationDate - Clock::UtcNow();
    const int seconds = left.Seconds();
    // The text is rebuilt only when the second changes, not at every frame.
    if (left > TimeSpan() && seconds != lastSecondsLeft) {
        if (timerLabel)
            timerLabel->SetText(FormatTimeLeft(left));
    } else if (left <= TimeSpan()) {
        itemImage->SetColor(Color::Clear);
        timerRoot->SetActive(false);
        // Setup had locked the button for as long as the kit ran; this frees it without waiting
        // for another Setup.
        SetUsable(tuneButton, true);
    }
    lastSecondsLeft = seconds;
}

void BikeStatusWidgetsController::OnEnable() {
    // Filled before registering, since the event only tells of later changes and the profile may
    // have changed while this was disabled.
    UpdateIntegrityIcons();
    GameEvent::Register(profileChangedEvent, this, &BikeStatusWidgetsController::OnProfileChanged);
}

void BikeStatusWidgetsController::OnDisable() {
    GameEvent::Unregister(profileChangedEvent, this, &BikeStatusWidgetsController::OnProfileChanged);
}

void BikeStatusWidgetsController::UpdateIntegrityIcons() {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    const std::shared_ptr<BikeStatusData> status = profile ? profile->BikeStatus() : nullptr;
    // Without a profile or a status the icons keep what they showed before.
    if (!status)
        return;
    engineStatusIcon->Setup(status->EngineStatus);
    suspensionStatusIcon->Setup(status->SuspensionStatus);
    exaustSystemStatusIcon->Setup(status->ExaustSystemStatus);
    brakesStatusIcon->Setup(status->BrakesStatus);
    tiresStatusIcon->Setup(status->TiresStatus);
}

void BikeStatsGraph::SetStats(const VKZDBBike::BikeBaseStats& baseStats, const BikeStatusData& status) {
    const std::array values = {
        baseStats.ExaustSystemBaseValue * status.ExaustSystemStatus.StatValue,
        baseStats.EngineBaseValue * status.EngineStatus.StatValue,
        baseStats.BrakesBaseValue * status.BrakesStatus.StatValue,
        baseStats.SuspensionBaseValue * status.SuspensionStatus.StatValue,
        baseStats.TiresBaseValue * status.TiresStatus.StatValue,
    };
    std::vector<float> distances;
    // With a range of 0.12 to 1, a stat of 0.5 lands at 0.12 + 0.88 * 0.5 = 0.56 of the way out,
    // and a product of 1.2 is held at 1.
    for (const float value : values)
        distances.push_back(displayRange.x + (displayRange.y - displayRange.x) * Math::Clamp(value, 0.0f, 1.0f));
    polygon->SetDistances(std::move(distances));
    for (size_t i = 0; i < std::min(valueLabels.size(), values.size()); ++i)
        if (valueLabels[i])
            valueLabels[i]->SetText(WholeNumber(Math::Clamp(values[i], 0.0f, 1.0f) * 100.0f));

    const Vec2 size = UI::Rectangle::Of(polygon->Owner()).LocalRect().Size();
    // Placed after the polygon has its new distances, as the dots take their positions from it;
    // surplus dots stay where they are.
    for (size_t i = 0; i < std::min(dots.size(), polygon->VertexCount()); ++i) {
        UI::Rectangle& dot = *dots[i];
        dot.Anchor = UI::Spot{{0.5f, 0.5f}};
        dot.Pivot = UI::Spot{{0.5f, 0.5f}};
        dot.At = polygon->VertexPosition(i, size);
    }
}

// Setup ignores the model it is handed, so the answer rests on the Data field alone.
Asset<IModel> DetailItemViewController::GetData() const {
    return Data.As<IModel>();
}

} // namespace Orvo::VKZ

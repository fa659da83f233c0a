/*
 * Lets the player plan repair and tuning kits for the bike and shows what the plan would do before
 * it is applied. The plan is a list of inventory units in the player state, so it outlives this
 * screen. Each change of it rebuilds previewStatus from the profile and then redraws graphs, bars
 * and buttons, always in that order. A component's button opens the inventory popup, whose signals
 * add a unit, leave for the shop or an advert, or close it. GarageCurrentState and
 * GarageSelectedComponent record the open popup, so that OnInit can open it again.
 */
#include "screens/garage/GarageViewController.h"

#include "career/garage/BikeComponentTypeUtils.h"
#include "career/garage/Garage.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "race/events/CompositeRaceEvent.h"
#include "screens/common/ScreenText.h"
#include "ui/views/HUD.h"
#include "ui/views/UINavigationSystem.h"

namespace Orvo::VKZ {

REFLECT(GarageViewController::ComponentWidget) {
    FIELD(ComponentType);
    FIELD(IntegrityBar);
    FIELD(TuningButton);
    FIELD(ComponentNameId);
    FIELD(ComponentSprite);
}

REFLECT(GarageViewController, ViewContainerController) {
    FIELD(applyChangesEvent);
    FIELD(bikeCurrentStatsGraph);
    FIELD(bikePreviewStatsGraph);
    FIELD(inventoryViewPrefab);
    FIELD(peakPerformanceLabel);
    FIELD(changeDriverButton);
    FIELD(spiderChart);
    FIELD(topWidgetsRoot);
    FIELD(bottomWidgetsRoot);
    FIELD(componentWidgets);
    FIELD(goToShopEvent);
    FIELD(integrityAverageLabel);
    FIELD(integrityAveragePatternId);
    FIELD(repairPopupTitleFormatId);
    FIELD(repairAllTitleId);
    FIELD(repairTutorialId);
    FIELD(repairWatchAdEvent);
    FIELD(spiderChartTuningPosition);
    FIELD(spiderChartTuningScale);
    FIELD(showroomRender);
    FIELD(statChangeRoots);
    FIELD(applyButton);
    FIELD(clearAllButton);
    FIELD(planShownRoots);
    FIELD(tuningPopupTitleFormatId);
    FIELD(tuningAllTitleId);
    FIELD(tuningTutorialId);
    FIELD(tuningBrokenComponentEvent);
    FIELD(tuningWatchAdEvent);
    METHOD(OnRepairButtonPressed);
    METHOD(OnRepairClearButtonPressed);
    METHOD(OnTuningButtonPressed);
    METHOD(OnTuningClearButtonPressed);
    METHOD(OnApplyButtonPressed);
    METHOD(OnClearButtonPressed);
}

namespace {

using GarageState = VKZMainPlayerState::GarageState;

// The five components that count for the preview and the averages. UpdateStatusView divides by
// 5.0f, so a change to this list must change that divisor too.
constexpr std::array Components = {BikeComponentType::Engine, BikeComponentType::Suspension, BikeComponentType::Tires,
                                   BikeComponentType::Brakes, BikeComponentType::ExaustSystem};

/// The components that a kit serves, or none for what is not a kit.
const std::vector<BikeComponentType>* UsableOn(const DBOnlineStoreItem& item) {
    if (const auto* repair = dynamic_cast<const VKZDBOnlineStoreItemRepairKit*>(&item))
        return &repair->UsableOn();
    if (const auto* tuning = dynamic_cast<const VKZDBOnlineStoreItemTuningKit*>(&item))
        return &tuning->UsableOn();
    return nullptr;
}

bool Serves(const DBOnlineStoreItem& item, BikeComponentType component) {
    const std::vector<BikeComponentType>* usable = UsableOn(item);
    return usable && std::ranges::find(*usable, component) != usable->end();
}

// Tells whether a kit touches any of the listed components, which is how two tuning kits are found
// to compete for the same place.
bool SharesAComponent(const DBOnlineStoreItem& item, const std::vector<BikeComponentType>& components) {
    return std::ranges::any_of(components, [&](BikeComponentType component) { return Serves(item, component); });
}

std::string Text(ObjectId id) {
    std::string text;
    Localized(id, text);
    return text;
}

} // namespace

void GarageViewController::OnInit() {
    ViewContainerController::OnInit();
    // Laid out first: a new view has not been yet, and its transforms are not where they will be drawn.
    UI::Rectangle::Of(spiderChart->Owner()).LocalRect();
    // Kept before a popup can move the chart: RefreshWidgetsPosition puts it back here when tuning
    // ends.
    spiderChartOriginalPosition = spiderChart->Position();

    playerState = VKZMainPlayerState::OfLocalHuman();
    gameState = VKZMainGameState::Current();
    profile = DriverProfileDataController::Get();
    // The other methods use these three without a check, so the screen refuses to open without
    // them.
    if (!playerState || !gameState || !profile)
        throw std::runtime_error(Describe() + ": the garage needs the menu's player, its game state and a profile");

    if (const Ref<Garage> garage = Garage::Instance())
        garage->SetDriver(gameState->CurrentDriver, true);

    // The rider can be changed unless a championship is on or a quick race has passed its
    // qualifying. A quick race that has not been made yet, or is completed, leaves the button
    // shown.
    if (changeDriverButton) {
        bool shown = true;
        if (playerState->MainMenuCurrentState == VKZMainPlayerState::MainMenuState::Championship) {
            shown = false;
        } else if (playerState->MainMenuCurrentState == VKZMainPlayerState::MainMenuState::QuickRace) {
            const std::shared_ptr<IRaceEvent>& race = gameState->RaceEvent;
            if (race && race->GetState() != RaceEventState::Completed)
                shown = VKZRaceEventUtils::IsQualifyingInProgressOrNext(race);
        }
        changeDriverButton->SetActive(shown);
    }

    // Preview first, then the view that draws it, and both before a popup opens or the focus is
    // set: CanOpen reads the preview, and FocusOn looks at which buttons are active.
    UpdatePreviewBikeStatus();
    UpdateStatusView();

    // A state left over from the last visit, as after a trip to the shop, opens the same popup
    // again. Failing that, a component whose tuning was refused gets the focus on its tuning
    // button.
    if (playerState->GarageCurrentState == GarageState::Tuning)
        ShowTuningView(playerState->GarageSelectedComponent);
    else if (playerState->GarageCurrentState == GarageState::Repair)
        ShowRepairView(playerState->GarageSelectedComponent);
    else if (playerState->GarageRefusedComponent != BikeComponentType::None)
        FocusOn(playerState->GarageRefusedComponent, true);
    else
        FocusOnFirstChoice();
    // Cleared whichever branch ran, so that a refusal steers the focus for one opening at most.
    playerState->GarageRefusedComponent = BikeComponentType::None;
}

void GarageViewController::FocusOnFirstChoice() {
    // Component by component, its repair (or the undo in its place) and then its tuning: on a whole bike with no kit
    // fitted that is the engine's tuning, since a whole component's repair takes no press.
    for (const ComponentWidget& widget : componentWidgets) {
        for (const bool tuning : {false, true}) {
            // FocusOn leaves FirstFocusableObject alone when it finds no button, so the test reads
            // whatever the field holds by then.
            FocusOn(widget.ComponentType, tuning);
            if (const Ref<UI::Selectable> button = FirstFocusableObject; button && button->Interactable)
                return;
        }
    }
    // Nothing takes a press: the focus rests on the first widget's repair side all the same. With
    // no widgets, None finds none and the focus stays as it is.
    FocusOn(componentWidgets.empty() ? BikeComponentType::None : componentWidgets.front().ComponentType, false);
}

// The popup can still be open when the screen goes, and its signals would then call a screen that
// has been taken down.
void GarageViewController::OnUnInit() {
    if (inventoryView)
        UnsubscribeFrom(*inventoryView);
    ViewContainerController::OnUnInit();
}

// Starts again from the profile each time instead of adjusting the last preview, so taking a kit
// out of the plan needs no reverse step. Without a status in the profile it starts from a default
// one.
void GarageViewController::UpdatePreviewBikeStatus() {
    const std::shared_ptr<BikeStatusData> current = profile->BikeStatus();
    previewStatus = current ? *current : BikeStatusData();
    // An expired kit is no longer fitted: a kit planned in its place, even the same one, must read as planned.
    for (const BikeComponentType component : Components) {
        BikeComponentStatusData& status = *previewStatus[component];
        if (!status.TuningKitId.empty() && status.TuningKitExpired())
            status.TuningKitId.clear();
    }

    for (const Asset<VKZDBOnlineInventoryItem>& item : playerState->GarageSelectedInventoryItems) {
        if (!item || !item->StoreItem)
            continue;
        if (const auto repair = item->StoreItem.As<VKZDBOnlineStoreItemRepairKit>()) {
            // Repairs add up and stop at whole: 0.6 with a kit of 0.15 gives 0.75, and 0.9 with
            // the same kit gives 1.0, not 1.05.
            for (const BikeComponentType component : repair->UsableOn())
                if (BikeComponentStatusData* status = previewStatus[component])
                    status->IntegrityValue =
                        Math::Clamp(status->IntegrityValue + repair->KitData().integrity, 0.0f, 1.0f);
        } else if (const auto tuning = item->StoreItem.As<VKZDBOnlineStoreItemTuningKit>()) {
            // A later tuning kit would overwrite an earlier one on the same component. Only the id
            // and the value are set; the expiry time stays as the profile has it, which CanOpen
            // depends on.
            for (const BikeComponentType component : tuning->UsableOn()) {
                if (BikeComponentStatusData* status = previewStatus[component]) {
                    status->TuningKitId = tuning->RemoteId;
                    status->TuningKitValue = tuning->KitData().tuning;
                }
            }
        }
    }

    // The stat depends on both integrity and tuning, so it is worked out once the whole plan has
    // been applied.
    const VKZDBBikeStatDefinition& definition = GameDBSystem::Instance()->BikeStatDefinition;
    for (const BikeComponentType component : Components)
        UpdateStatValue(definition, *previewStatus[component]);
}

void GarageViewController::UpdateStatValue(const VKZDBBikeStatDefinition& definition,
                                           BikeComponentStatusData& status) const {
    status.StatValue = definition.CalculateStatValue(status.IntegrityValue, status.TuningKitValue);
}

// Draws the bike as it is beside the bike after the plan. It trusts previewStatus to be up to
// date, so UpdatePreviewBikeStatus must run first whenever the plan or the profile has changed.
void GarageViewController::UpdateStatusView() {
    const std::shared_ptr<BikeStatusData> held = profile->BikeStatus();
    const BikeStatusData current = held ? *held : BikeStatusData();

    // Without a driver or a bike the graphs are drawn from default base stats.
    const Asset<VKZDBBike> bike = gameState->CurrentDriver ? gameState->CurrentDriver->GetVehicle() : nullptr;
    const VKZDBBike::BikeBaseStats base = bike ? bike->BaseStats : VKZDBBike::BikeBaseStats{};
    if (bikeCurrentStatsGraph)
        bikeCurrentStatsGraph->SetStats(base, current);
    if (bikePreviewStatsGraph)
        bikePreviewStatsGraph->SetStats(base, previewStatus);
    // Must follow both SetStats calls, since it compares the texts that the graphs have written in
    // their labels.
    ShowStatChanges();

    for (const ComponentWidget& widget : componentWidgets) {
        const BikeComponentStatusData* now = current[widget.ComponentType];
        const BikeComponentStatusData* after = previewStatus[widget.ComponentType];
        // A widget whose component has no entry in the status is left as it is laid out.
        if (!now || !after)
            continue;
        if (widget.IntegrityBar)
            widget.IntegrityBar->Setup(widget.ComponentType, *now, *after);
        if (widget.TuningButton)
            widget.TuningButton->Setup(widget.ComponentType, *now, *after);
    }

    // Both averages are of the bike as it is now, not of the plan: integrities of 1, 1, 1, 0.5 and
    // 0.5 add up to 4 and show as 80%.
    float integrities = 0.0f, stats = 0.0f;
    for (const BikeComponentType component : Components) {
        integrities += current[component]->IntegrityValue;
        stats += current[component]->StatValue;
    }
    std::string pattern;
    if (integrityAverageLabel && Localized(integrityAveragePatternId, pattern))
        integrityAverageLabel->SetText(FormatPattern(pattern, Percent(integrities / 5.0f)));
    // The average is compared with a tolerance, as a sum of floats may miss 1 by a rounding error.
    if (peakPerformanceLabel)
        peakPerformanceLabel->SetActive(Math::Approximately(stats / 5.0f, 1.0f));

    // With nothing planned there is nothing to fit or to clear: the two take no press, and show it.
    const bool planned = !playerState->GarageSelectedInventoryItems.empty();
    for (const Ref<UI::Selectable>& button : {applyButton, clearAllButton})
        if (button)
            button->SetInteractable(planned);
    for (const Ref<SceneObject>& root : planShownRoots)
        if (root)
            root->SetActive(planned);
}

void GarageViewController::ShowStatChanges() {
    // A kit moves its vertex by a few pixels on a small screen: the stat after the plan is written beside the stat now
    // wherever the two differ, as each graph writes them.
    if (!bikeCurrentStatsGraph || !bikePreviewStatsGraph)
        return;
    const std::vector<Ref<UI::Label>>& now = bikeCurrentStatsGraph->valueLabels;
    const std::vector<Ref<UI::Label>>& after = bikePreviewStatsGraph->valueLabels;
    for (size_t i = 0; i < statChangeRoots.size(); ++i) {
        // Texts are compared, not values: a change too small to alter the written figure is not
        // marked. A root with no label at its place in either graph is switched off.
        const bool changed = i < now.size() && i < after.size() && now[i] && after[i] && now[i]->Text != after[i]->Text;
        if (statChangeRoots[i])
            statChangeRoots[i]->SetActive(changed);
    }
}

// The pointer leads into componentWidgets and holds only while that list is not changed. It is
// null for None unless a widget is set to that type.
const GarageViewController::ComponentWidget*
GarageViewController::GetComponentWidget(BikeComponentType component) const {
    const auto found = std::ranges::find(componentWidgets, component, &ComponentWidget::ComponentType);
    return found == componentWidgets.end() ? nullptr : &*found;
}

// Forgets which popup was open. Whatever still needs the component or the state must read them
// before this call.
void GarageViewController::SetDefaultState() {
    playerState->GarageCurrentState = GarageState::Default;
    playerState->GarageSelectedComponent = BikeComponentType::None;
}

// Judges by the preview, so the plan counts: a component at 0.9 with a repair of 0.15 planned is
// whole already and opens no repair popup.
bool GarageViewController::CanOpen(KitKind kind, BikeComponentType component) const {
    const BikeComponentStatusData* preview = previewStatus[component];
    if (!preview)
        return false;
    if (kind == KitKind::Repair)
        return !Math::Approximately(preview->IntegrityValue, 1.0f);
    // A planned kit does not move the expiry time: only a kit that is fitted and running refuses another.
    return preview->TuningKitId.empty() || preview->TuningKitExpired();
}

void GarageViewController::ShowRepairView(BikeComponentType component) {
    ShowInventoryView(KitKind::Repair, component);
}

void GarageViewController::ShowTuningView(BikeComponentType component) {
    ShowInventoryView(KitKind::Tuning, component);
}

void GarageViewController::ShowInventoryView(KitKind kind, BikeComponentType component) {
    // The state may have come from an earlier visit and no longer apply, as when the component has
    // been repaired since. It is cleared so that the next opening does not try it again.
    if (!CanOpen(kind, component)) {
        SetDefaultState();
        return;
    }
    // Both are written before the widgets are placed, because RefreshWidgetsPosition reads them.
    // They also keep the popup's place for OnInit if the player leaves from it.
    playerState->GarageSelectedComponent = component;
    playerState->GarageCurrentState = kind == KitKind::Repair ? GarageState::Repair : GarageState::Tuning;
    RefreshWidgetsPosition();

    std::vector<Asset<DBOnlineStoreItem>> specific, generic;
    const Asset<DBOnlineStoreItemsTable>& store = GameDBSystem::Instance()->OnlineStoreItemsTable();
    const std::string tag(BikeComponentTypeUtils::ToBackendTag(component));
    for (const Asset<DBOnlineStoreItem>& item : store->GetItemsWithTag(tag, true, nullptr, true)) {
        const bool ofKind = kind == KitKind::Repair ? bool(item.As<VKZDBOnlineStoreItemRepairKit>())
                                                    : bool(item.As<VKZDBOnlineStoreItemTuningKit>());
        // A kit that lists more than one component goes to the generic rows, one made for this
        // component alone to the specific rows. The check of ofKind comes first because UsableOn
        // returns null for anything that is not a kit.
        if (ofKind)
            (UsableOn(*item)->size() > 1 ? generic : specific).push_back(item);
    }

    const ComponentWidget* widget = GetComponentWidget(component);
    const ObjectId titleFormat = kind == KitKind::Repair ? repairPopupTitleFormatId : tuningPopupTitleFormatId;
    std::string pattern;
    // Without a widget for the component the title is formed with an empty name, and the popup
    // gets no component sprite.
    const std::string name = widget ? LocalizedOrPlaceholder(widget->ComponentNameId) : std::string();
    const std::string specificTitle =
        Localized(titleFormat, pattern) ? FormatPattern(pattern, name) : LocalizedOrPlaceholder(titleFormat);
    const std::string genericTitle = Text(kind == KitKind::Repair ? repairAllTitleId : tuningAllTitleId);
    const std::string tutorial = Text(kind == KitKind::Repair ? repairTutorialId : tuningTutorialId);

    const Ref<GarageInventoryView> view =
        Hud->ShowView(inventoryViewPrefab, ObjectId::Invalid, false).As<GarageInventoryView>();
    if (!view)
        throw std::runtime_error(Describe() + ": its inventory popup is not a GarageInventoryView");
    // Setup chooses the popup's first focusable object, so it has to run before that object is
    // taken over below.
    view->Setup(specificTitle, std::move(specific), genericTitle, std::move(generic),
                widget ? widget->ComponentSprite : nullptr, tutorial);
    ShowChild(view, false);
    inventoryView = view;
    SubscribeTo(*view);
    // The view manager may focus this screen after the popup, as when both open together on the way back from the
    // shop: the focus belongs in the popup, which keeps keys and pads from the screen beneath.
    FirstFocusableObject = view->FirstFocusableObject;
}

// Adds the same four handlers that UnsubscribeFrom removes; a signal added to one needs its line
// in the other.
void GarageViewController::SubscribeTo(GarageInventoryView& view) {
    view.CloseButtonPressed.Add(this, &GarageViewController::OnInventoryCloseButtonPressed);
    view.ItemButtonPressed.Add(this, &GarageViewController::OnInventoryViewItemButtonPressed);
    view.WatchAdButtonPressed.Add(this, &GarageViewController::OnWatchAdButtonPressed);
    view.ShopButtonPressed.Add(this, &GarageViewController::OnShopButtonPressed);
}

void GarageViewController::UnsubscribeFrom(GarageInventoryView& view) {
    view.CloseButtonPressed.Remove(this, &GarageViewController::OnInventoryCloseButtonPressed);
    view.ItemButtonPressed.Remove(this, &GarageViewController::OnInventoryViewItemButtonPressed);
    view.WatchAdButtonPressed.Remove(this, &GarageViewController::OnWatchAdButtonPressed);
    view.ShopButtonPressed.Remove(this, &GarageViewController::OnShopButtonPressed);
}

// Places the widgets from the player state alone, so the same call serves for opening and closing.
// A repair raises the bar of the chosen component to the top root; tuning raises the chart,
// enlarges it and hides the showroom.
void GarageViewController::RefreshWidgetsPosition() {
    const GarageState state = playerState->GarageCurrentState;
    for (const ComponentWidget& widget : componentWidgets) {
        if (!widget.IntegrityBar)
            continue;
        const bool raised =
            state == GarageState::Repair && widget.ComponentType == playerState->GarageSelectedComponent;
        widget.IntegrityBar->Owner().SetParent(
            Ref<SceneObject>((raised ? topWidgetsRoot : bottomWidgetsRoot)->Owner()));
    }
    const bool tuning = state == GarageState::Tuning;
    spiderChart->Owner().SetParent(Ref<SceneObject>((tuning ? topWidgetsRoot : bottomWidgetsRoot)->Owner()));
    // Asked for its effect, not its answer: the marker must be laid out before its position is
    // read, as the chart is in OnInit.
    UI::Rectangle::Of(spiderChartTuningPosition->Owner()).LocalRect();
    // Set after the change of parent, so the final position does not depend on what that change
    // does to the transform.
    spiderChart->SetPosition(tuning ? spiderChartTuningPosition->Position() : spiderChartOriginalPosition);
    const float scale = tuning ? spiderChartTuningScale : 1.0f;
    spiderChart->SetLocalScale({scale, scale, 1.0f});
    // Beside the popup there is room for the radar or the bike, which turns through the whole showroom.
    if (showroomRender)
        showroomRender->SetActive(!tuning);
}

// The order matters. FocusAfterPopup reads the selected component and the state, so it comes
// before SetDefaultState clears them; RefreshWidgetsPosition must see the cleared state, so it
// comes last.
void GarageViewController::CloseInventoryView(GarageInventoryView& view) {
    UnsubscribeFrom(view);
    HideChild(&view, false);
    if (inventoryView == &view)
        inventoryView = nullptr;
    FocusAfterPopup();
    SetDefaultState();
    RefreshWidgetsPosition();
}

void GarageViewController::FocusAfterPopup() {
    // Keys and pads go on from the button that opened the popup, or from the one that took its place once a kit was
    // planned; the view manager focuses the screen's first object again when the popup has gone.
    FocusOn(playerState->GarageSelectedComponent, playerState->GarageCurrentState == GarageState::Tuning);
}

// Chooses between the button that opens a popup and the one that undoes the plan, by whether the
// opener is active. It only sets FirstFocusableObject: moving the focus at once is left to the
// caller. A missing widget or button changes nothing.
void GarageViewController::FocusOn(BikeComponentType component, bool tuning) {
    const ComponentWidget* widget = GetComponentWidget(component);
    if (!widget || !widget->IntegrityBar || !widget->TuningButton)
        return;
    const Ref<SceneObject> opener = tuning ? widget->TuningButton->tuneButton : widget->IntegrityBar->repairButton;
    const Ref<SceneObject> undo = tuning ? widget->TuningButton->clearButton : widget->IntegrityBar->clearButton;
    const Ref<SceneObject> shown = opener && opener->IsActiveSelf() ? opener : undo;
    if (const Ref<UI::Selectable> button = shown ? shown->GetComponent<UI::Selectable>() : nullptr)
        FirstFocusableObject = button;
}

void GarageViewController::OnInventoryCloseButtonPressed(GarageInventoryView& view) {
    CloseInventoryView(view);
}

// Plans one concrete unit of the chosen kit, then closes the popup. Units are told apart by
// RemoteId: of two units of the same kit with the first planned, the second is taken. When all are
// planned the popup closes with the plan unchanged.
void GarageViewController::OnInventoryViewItemButtonPressed(GarageInventoryView& view,
                                                            Asset<DBOnlineStoreItem> storeItem) {
    // A unit that is planned already cannot be fitted twice: the next one is planned, or nothing when none is left.
    const VKZDBOnlineInventoryItemsTable& inventory = *GameDBSystem::Instance()->OnlineInventoryItemsTable();
    std::vector<Asset<VKZDBOnlineInventoryItem>>& plan = playerState->GarageSelectedInventoryItems;
    const auto planned = [&](const Asset<VKZDBOnlineInventoryItem>& unit) {
        return std::ranges::any_of(plan, [&](const auto& entry) { return entry && entry->RemoteId == unit->RemoteId; });
    };
    const auto unit = std::ranges::find_if(inventory.Items, [&](const Asset<VKZDBOnlineInventoryItem>& candidate) {
        return candidate->StoreItem == storeItem && !planned(candidate);
    });

    if (unit != inventory.Items.end()) {
        if (const auto tuning = storeItem.As<VKZDBOnlineStoreItemTuningKit>()) {
            // Tuning needs every component of the kit to be whole, but a planned repair counts:
            // one at 0.9 with a repair of 0.15 planned reads 1.0 and is accepted. A kit for
            // several is refused if even one of them is worn.
            const bool broken = std::ranges::any_of(tuning->UsableOn(), [&](BikeComponentType component) {
                const BikeComponentStatusData* status = previewStatus[component];
                return status && !Math::Approximately(status->IntegrityValue, 1.0f);
            });
            if (broken) {
                // Noted before the popup closes, because closing resets GarageSelectedComponent to
                // None. The event is raised last, when the popup's state has been cleared.
                playerState->GarageRefusedComponent = playerState->GarageSelectedComponent;
                CloseInventoryView(view);
                GameEvent::RaiseIfSet(tuningBrokenComponentEvent);
                return;
            }
            // Planned tuning kits may not overlap: with an engine kit planned, choosing one for
            // engine and brakes drops the engine kit. Repair kits stay, since their effects add
            // up. This has to come before the push below, or the new kit would match and be
            // removed itself.
            std::erase_if(plan, [&](const Asset<VKZDBOnlineInventoryItem>& entry) {
                return entry && entry->StoreItem && entry->StoreItem.As<VKZDBOnlineStoreItemTuningKit>() &&
                       SharesAComponent(*entry->StoreItem, tuning->UsableOn());
            });
        }
        // The iterator points into the inventory, not the plan, so the erasure above has not made
        // it invalid.
        plan.push_back(*unit);
        // Redrawn before the popup closes: the focus then goes to the opener or to the undo
        // button, depending on which is active after the plan has changed.
        PlanChanged();
    }
    CloseInventoryView(view);
}

// The kit is stored first, so that whatever answers the event can find it. The popup stays open
// and the garage state stays set, and that state also decides which of the two events is raised.
void GarageViewController::OnWatchAdButtonPressed(Asset<DBOnlineStoreItem> storeItem) {
    playerState->SetSelectedShopItem(std::move(storeItem));
    if (playerState->GarageCurrentState == GarageState::Tuning)
        GameEvent::RaiseIfSet(tuningWatchAdEvent);
    else if (playerState->GarageCurrentState == GarageState::Repair)
        GameEvent::RaiseIfSet(repairWatchAdEvent);
}

// Opens the shop on the page that matches the popup. The garage state is deliberately not reset
// here, so that OnInit opens the popup again on the way back.
void GarageViewController::OnShopButtonPressed(GarageInventoryView& view) {
    UnsubscribeFrom(view);
    playerState->ShopCurrentState = playerState->GarageCurrentState == GarageState::Repair
                                        ? VKZMainPlayerState::ShopState::Repair
                                        : VKZMainPlayerState::ShopState::Tuning;
    GameEvent::RaiseIfSet(goToShopEvent);
}

// Takes out each planned unit whose kit matches, so two repairs of the same component go together.
// Entries without a store item are kept, and the screen is redrawn even when nothing matched.
void GarageViewController::RemoveFromPlan(const std::function<bool(const DBOnlineStoreItem&)>& matches) {
    std::erase_if(playerState->GarageSelectedInventoryItems, [&](const Asset<VKZDBOnlineInventoryItem>& entry) {
        return entry && entry->StoreItem && matches(*entry->StoreItem);
    });
    PlanChanged();
}

// To be called after every change to the plan: the view draws from the preview, so the preview is
// rebuilt first.
void GarageViewController::PlanChanged() {
    UpdatePreviewBikeStatus();
    UpdateStatusView();
}

void GarageViewController::OnRepairButtonPressed(Ref<StatIntegrityBar> bar) {
    ShowRepairView(bar->ComponentType);
}

// Takes out tuning kits as well as repairs: a tuning kit may have been accepted only because the
// planned repair made the component whole.
void GarageViewController::OnRepairClearButtonPressed(Ref<StatIntegrityBar> bar) {
    const BikeComponentType component = bar->ComponentType;
    RemoveFromPlan([component](const DBOnlineStoreItem& item) { return Serves(item, component); });
}

void GarageViewController::OnTuningButtonPressed(Ref<GarageTuningButton> button) {
    ShowTuningView(button->ComponentType);
}

// Leaves planned repairs alone, as they do not depend on the tuning. A kit for several components
// is one unit, so undoing it here takes it off the others too.
void GarageViewController::OnTuningClearButtonPressed(Ref<GarageTuningButton> button) {
    const BikeComponentType component = button->ComponentType;
    RemoveFromPlan([component](const DBOnlineStoreItem& item) {
        return dynamic_cast<const VKZDBOnlineStoreItemTuningKit*>(&item) && Serves(item, component);
    });
}

// Only announces that the plan should be applied: the plan is neither emptied nor written to the
// profile here. An empty plan raises nothing, whatever the button's state.
void GarageViewController::OnApplyButtonPressed() {
    if (!playerState->GarageSelectedInventoryItems.empty())
        GameEvent::RaiseIfSet(applyChangesEvent);
}

// Empties the whole plan, repairs and tuning alike, and brings the preview back to the bike as it
// is.
void GarageViewController::OnClearButtonPressed() {
    playerState->GarageSelectedInventoryItems.clear();
    PlanChanged();
    // The button has just turned itself off: the keys go on from the first choice, and the next press is not spent on
    // finding the focus again.
    const Ref<UINavigationSystem> navigation = UINavigationSystem::Instance();
    // The focus moves only if it was on this button. A selection elsewhere is left where the
    // player has it.
    if (!navigation || !clearAllButton || !navigation->CurrentEventSystem ||
        navigation->CurrentEventSystem->Selected() != &clearAllButton->Owner())
        return;
    // This only chooses the object; as the screen is already open, SetFocusTo has to move the
    // focus there.
    FocusOnFirstChoice();
    if (FirstFocusableObject)
        navigation->SetFocusTo(&FirstFocusableObject->Owner());
}

} // namespace Orvo::VKZ

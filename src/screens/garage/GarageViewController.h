// The garage screen: the wear and tuning of the player's bike, component by component, and the plan of kits to fit.
// Choosing a component's repair or tuning opens a popup of the kits that the player owns for it; a chosen kit joins
// the plan, kept in the menu's player state, and the preview of the bike after the plan is worked out again. Apply
// raises an event on which the garage's flow fits the kits through the backend: the screen itself calls no service.
//
// The garage's state and the chosen component live in the player state too, so that a trip to the shop reopens the
// popup that was open.
#pragma once

#include "core/events/GameEvent.h"
#include "db/BikeStatusData.h"
#include "platform/ui/controls/Selectable.h"
#include "screens/garage/GarageInventoryView.h"
#include "screens/garage/GarageWidgets.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

class DriverProfileDataController;
class VKZMainGameState;
class VKZMainPlayerState;

class GarageViewController final : public ViewContainerController {
public:
    struct ComponentWidget {
        BikeComponentType ComponentType = BikeComponentType::None;
        Ref<StatIntegrityBar> IntegrityBar;
        Ref<GarageTuningButton> TuningButton;
        ObjectId ComponentNameId;
        Asset<Sprite> ComponentSprite;
    };

    void OnRepairButtonPressed(Ref<StatIntegrityBar> bar);
    /// Takes the repair and tuning kits planned for the bar's component out of the plan.
    void OnRepairClearButtonPressed(Ref<StatIntegrityBar> bar);
    void OnTuningButtonPressed(Ref<GarageTuningButton> button);
    void OnTuningClearButtonPressed(Ref<GarageTuningButton> button);
    /// Only with something planned.
    void OnApplyButtonPressed();
    void OnClearButtonPressed();

    // The popup's signals.
    /// Plans a unit of the kit that is not planned yet; a tuning kit for a component that is not whole is refused.
    void OnInventoryViewItemButtonPressed(GarageInventoryView& view, Asset<DBOnlineStoreItem> storeItem);
    void OnInventoryCloseButtonPressed(GarageInventoryView& view);
    void OnWatchAdButtonPressed(Asset<DBOnlineStoreItem> storeItem);
    /// The popup is left to the view manager, and the garage's state kept for the way back.
    void OnShopButtonPressed(GarageInventoryView& view);

    /// The profile's bike with the plan applied, in order.
    void UpdatePreviewBikeStatus();
    void UpdateStatusView();
    void ShowRepairView(BikeComponentType component);
    void ShowTuningView(BikeComponentType component);
    void RefreshWidgetsPosition();
    /// The first widget of that component, or none.
    const ComponentWidget* GetComponentWidget(BikeComponentType component) const;

    const BikeStatusData& PreviewStatus() const { return previewStatus; }
    const Ref<GarageInventoryView>& InventoryView() const { return inventoryView; }

    Asset<GameEvent> applyChangesEvent;
    Ref<BikeStatsGraph> bikeCurrentStatsGraph;
    Ref<BikeStatsGraph> bikePreviewStatsGraph;
    Asset<Template> inventoryViewPrefab;
    Ref<SceneObject> peakPerformanceLabel;
    Ref<SceneObject> changeDriverButton;
    Ref<Transform> spiderChart;
    Ref<Transform> topWidgetsRoot;
    Ref<Transform> bottomWidgetsRoot;
    std::vector<ComponentWidget> componentWidgets;
    Asset<GameEvent> goToShopEvent;
    Ref<UI::Label> integrityAverageLabel;
    ObjectId integrityAveragePatternId;
    ObjectId repairPopupTitleFormatId;
    ObjectId repairAllTitleId;
    ObjectId repairTutorialId;
    Asset<GameEvent> repairWatchAdEvent;
    Ref<Transform> spiderChartTuningPosition;
    float spiderChartTuningScale = 1.0f; ///< Of the radar there.
    Ref<SceneObject> showroomRender;     ///< The turning bike, whose place the radar takes while a tuning is chosen.
    /// In the radars' vertex order: what shows a stat after the plan beside the stat now, shown where they differ.
    std::vector<Ref<SceneObject>> statChangeRoots;
    Ref<UI::Selectable> applyButton;    ///< Optional: Fit the kits, usable only while something is planned.
    Ref<UI::Selectable> clearAllButton; ///< Optional: Clear all, likewise.
    /// Optional: what draws and names the stats after the plan (the radar's shape, the legend's row), shown only while
    /// something is planned.
    std::vector<Ref<SceneObject>> planShownRoots;
    ObjectId tuningPopupTitleFormatId;
    ObjectId tuningAllTitleId;
    ObjectId tuningTutorialId;
    Asset<GameEvent> tuningBrokenComponentEvent;
    Asset<GameEvent> tuningWatchAdEvent;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    enum class KitKind { Repair, Tuning };

    void UpdateStatValue(const VKZDBBikeStatDefinition& definition, BikeComponentStatusData& status) const;
    /// Refuses, leaving the garage in its default state, when the component cannot take such kits now.
    bool CanOpen(KitKind kind, BikeComponentType component) const;
    void ShowInventoryView(KitKind kind, BikeComponentType component);
    void SubscribeTo(GarageInventoryView& view);
    void UnsubscribeFrom(GarageInventoryView& view);
    void CloseInventoryView(GarageInventoryView& view);
    void FocusAfterPopup();
    /// The screen's first object becomes the component's tuning or repair button, or what took its place.
    void FocusOn(BikeComponentType component, bool tuning);
    /// The first component's repair or tuning that a press acts on, for the screen to open on.
    void FocusOnFirstChoice();
    void ShowStatChanges();
    void RemoveFromPlan(const std::function<bool(const DBOnlineStoreItem&)>& matches);
    void SetDefaultState();
    void PlanChanged();

    Ref<VKZMainGameState> gameState;
    Ref<VKZMainPlayerState> playerState;
    Ref<DriverProfileDataController> profile;
    BikeStatusData previewStatus;
    Vec3 spiderChartOriginalPosition;
    Ref<GarageInventoryView> inventoryView;
};

} // namespace Orvo::VKZ

// The garage's small widgets, each filled by its owner through Setup: a component's integrity bar with its warning
// icon, its tuning button with the countdown of the active kit, a row of five warning icons that follows the driver
// profile, and the radar of a bike's five stats. Integrities and stat values run from 0 to 1.
#pragma once

#include "core/events/GameEvent.h"
#include "db/BikeRecords.h"
#include "db/BikeStatusData.h"
#include "platform/math/TimeSpan.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/PolygonGraphic.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::VKZ {

/// A warning by the integrity: none above 0.75, yellow down to 0.5, orange down to 0.25, red below.
class BikeComponentStatusIcon final : public Component {
public:
    void Setup(const BikeComponentStatusData& status);

    Ref<UI::Image> warningImage;
    Asset<Sprite> warningYellowSprite;
    Asset<Sprite> warningOrangeSprite;
    Asset<Sprite> warningRedSprite;
};

/// A component's integrity now (beforeBar) and after the planned kits (afterBar), which fill upwards, with its repair
/// button, or its clear button when kits are planned for it.
class StatIntegrityBar final : public Component {
public:
    void Setup(BikeComponentType type, const BikeComponentStatusData& current, const BikeComponentStatusData& preview);
    /// Fills the rectangle from the bottom to `value` of its parent's height.
    static void SetBar(const Ref<UI::Rectangle>& bar, float value);

    BikeComponentType ComponentType = BikeComponentType::None;
    Ref<UI::Rectangle> beforeBar;
    Ref<UI::Rectangle> afterBar;
    Ref<SceneObject> repairButton;
    Ref<UI::Graphic> repairButtonCollider; ///< Takes the pointer only while the component can be repaired.
    Ref<UI::Image> repairButtonImage;
    Ref<SceneObject> clearButton;
    Ref<BikeComponentStatusIcon> warningImage;
};

/// The active or planned tuning kit of a component. While a kit is active, it counts down the kit's time left as
/// minutes and seconds, and clears the kit's picture when the time is up.
class GarageTuningButton final : public Component {
public:
    void Setup(BikeComponentType type, const BikeComponentStatusData& current, const BikeComponentStatusData& preview);
    void OnFrame() override;

    /// "65:07" for 65 minutes and 7 seconds; minutes above 99 keep all their digits.
    static std::string FormatTimeLeft(TimeSpan left);

    Ref<UI::Image> itemImage;
    Ref<UI::Label> timerLabel;
    Ref<SceneObject> timerRoot;
    Ref<SceneObject> tuneButton;
    Ref<SceneObject> clearButton;
    BikeComponentType ComponentType = BikeComponentType::None;
    DateTime expirationDate; ///< UTC.
    int lastSecondsLeft = -1;

private:
    /// The store item's picture in white, or no picture and clear for an unknown id.
    void ShowKit(const std::string& kitId);
};

/// Five warning icons that show the driver profile's bike while enabled, again at each `profileChangedEvent`.
class BikeStatusWidgetsController final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void UpdateIntegrityIcons();

    Ref<BikeComponentStatusIcon> engineStatusIcon;
    Ref<BikeComponentStatusIcon> suspensionStatusIcon;
    Ref<BikeComponentStatusIcon> exaustSystemStatusIcon;
    Ref<BikeComponentStatusIcon> brakesStatusIcon;
    Ref<BikeComponentStatusIcon> tiresStatusIcon;
    Asset<GameEvent> profileChangedEvent;

private:
    void OnProfileChanged() { UpdateIntegrityIcons(); }
};

/// A radar of a bike's five stats, each its base value times the component's stat value, in the vertex order exhaust,
/// engine, brakes, suspension, tires. A stat of 0 puts its vertex at displayRange.x of the way out, 1 at
/// displayRange.y.
class BikeStatsGraph final : public Component {
public:
    void SetStats(const VKZDBBike::BikeBaseStats& baseStats, const BikeStatusData& status);

    std::vector<Ref<UI::Rectangle>> dots; ///< Each placed on its vertex.
    Ref<UI::PolygonGraphic> polygon;
    Vec2 displayRange{0.12f, 1.0f};
    /// In the vertices' order, each showing its stat out of 100 (clamped as the polygon is); as many as are given.
    std::vector<Ref<UI::Label>> valueLabels;
};

/// A line of text and a bar of a list model; no screen shows it.
class DetailItemViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel>, int) override {}
    void SetClickDelegate(OnGenericListItemClicked) override {}
    void SetSelected(bool) override {}
    void SetInteractable(bool) override {}
    /// `Data` when it is a list model.
    Asset<IModel> GetData() const override;

    Ref<UI::Label> DetailText;
    Ref<UI::Image> DetailBarFillImage;
    Asset<DataAsset> Data;
    OnGenericListItemClicked ClickCallback;
};

} // namespace Orvo::VKZ

// One rider's page of the rider choice: his name, team and bike, his maker's badge, his bike's five stats, and, while
// his maker is locked, a lock with the price of its unlock.
#pragma once

#include "db/RiderRecords.h"
#include "platform/ui/drawing/Image.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::VKZ {

class BikeStatsGraph;

class DriverPageItemViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> model, int index) override;
    void SetClickDelegate(OnGenericListItemClicked) override {}
    /// A page that loses the selection hides its rider's picture at once.
    void SetSelected(bool selected) override;
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return driver; }

    /// Fades the rider's picture in over 0.3 s, or hides it at once.
    void SetDriverImageEnabled(bool inEnabled);
    /// The render shows once the showroom holds this page's rider, and the page is the one on show.
    void OnGarageLoadComplete(Asset<VKZDBDriver> inDriver);

    Ref<UI::RawImage> driverRawImage;
    Ref<BaseLocalizedLabel> driverNameText;
    Ref<BaseLocalizedLabel> teamNameText;
    Ref<BaseLocalizedLabel> bikeNameText;
    Ref<UI::Image> manufacturerLogoImage;
    /// The bike's base stats as the profile's bike stands, or as the bike's default spec has it before the
    /// profile holds a bike.
    Ref<BikeStatsGraph> bikeStatsGraph;
    /// Shown while the rider is locked: neither the default rider nor one whose maker the profile has unlocked.
    Ref<SceneObject> lockRoot;
    Ref<UI::Label> unlockPriceText; ///< The hard currency that unlocking the maker costs.
    Asset<VKZDBDriver> driver;
    int index = 0;

protected:
    void OnUnInit() override;
};

} // namespace Orvo::VKZ

/*
 * Fills the page once, in Setup, from the rider's database record, and afterwards only changes how
 * visible his picture is. Setup subscribes to the garage's LoadComplete signal and OnUnInit drops
 * the subscription. Losing the selection hides the picture at once; a finished load brings it
 * back, provided that the rider loaded is this page's and the page is still selected. The labels
 * and images are optional, and a page without one of them leaves out that part.
 */
#include "screens/selection/DriverPageItemViewController.h"

#include "career/garage/Garage.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "screens/common/ScreenImages.h"
#include "screens/common/ScreenText.h"
#include "screens/garage/GarageWidgets.h"

namespace Orvo::VKZ {
namespace {

/// The rider's render comes in more slowly than a picture, once the showroom holds him.
constexpr float RenderFadeSeconds = 0.5f;

} // namespace

REFLECT(DriverPageItemViewController, BaseListItemViewController) {
    FIELD(driverRawImage);
    FIELD(driverNameText);
    FIELD(teamNameText);
    FIELD(bikeNameText);
    FIELD(manufacturerLogoImage);
    FIELD(bikeStatsGraph);
    FIELD(lockRoot);
    FIELD(unlockPriceText);
    METHOD(SetDriverImageEnabled);
}

void DriverPageItemViewController::Setup(Asset<IModel> model, int inIndex) {
    driver = model.As<VKZDBDriver>();
    index = inIndex;
    if (!driver)
        throw std::invalid_argument(Describe() + ": a rider's page needs a rider");
    const Asset<VKZDBPilot> pilot = driver->GetPilot();
    const Asset<VKZDBBike> bike = driver->GetVehicle();
    if (driverNameText && pilot)
        driverNameText->SetTextId(pilot->LongName);
    if (teamNameText)
        teamNameText->SetTextId(driver->TeamName);
    if (bikeNameText && bike)
        bikeNameText->SetTextId(bike->ColorName);
    if (bike && bike->Brand)
        LoadIntoImage(GetAddressablesHelper(), *this, bike->Brand->Icon, manufacturerLogoImage);
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // Read as the page is set up: the rider screen is built afresh when the player comes back from an unlock.
    if (lockRoot) {
        const Ref<GameDBSystem> db = GameDBSystem::Instance();
        // The default rider is free whatever the profile says. With no profile at hand, every
        // other rider counts as locked.
        const bool locked = !(db && driver == db->DefaultDriver) && !(profile && profile->IsDriverUnlocked(driver));
        lockRoot->SetActive(locked);
        if (locked && unlockPriceText && db)
            unlockPriceText->SetText(FloatText(db->ManufacturerUnlockHcPrice));
    }
    if (bikeStatsGraph && bike) {
        const std::shared_ptr<BikeStatusData> held = profile ? profile->BikeStatus() : nullptr;
        const Asset<VKZDBBikeSpec> spec = bike->GetDefaultSpec();
        // With neither a bike in the profile nor a default spec, an empty status stands in, so the
        // graph still gets both of its arguments.
        bikeStatsGraph->SetStats(bike->BaseStats, held ? *held : spec ? spec->BikeStatus : BikeStatusData());
    }
    if (const Ref<Garage> garage = Garage::Instance())
        garage->LoadComplete.Add(this, &DriverPageItemViewController::OnGarageLoadComplete);
}

void DriverPageItemViewController::OnGarageLoadComplete(Asset<VKZDBDriver> inDriver) {
    // Every subscribed page hears every load, whoever the rider is. A load that ends after the
    // player has moved on must not light up a page that is no longer selected.
    if (IsSelected && inDriver == driver && driverRawImage)
        driverRawImage->CrossFadeAlpha(1.0f, RenderFadeSeconds);
}

void DriverPageItemViewController::OnUnInit() {
    BaseListItemViewController::OnUnInit();
    if (const Ref<Garage> garage = Garage::Instance())
        garage->LoadComplete.Remove(this, &DriverPageItemViewController::OnGarageLoadComplete);
}

void DriverPageItemViewController::SetSelected(bool selected) {
    IsSelected = selected;
    // Gaining the selection does not show the picture: that waits until the garage reports this
    // rider as loaded.
    if (!selected && driverRawImage)
        driverRawImage->CrossFadeAlpha(0.0f, 0.0f);
}

void DriverPageItemViewController::SetDriverImageEnabled(bool inEnabled) {
    if (driverRawImage)
        driverRawImage->CrossFadeAlpha(inEnabled ? 1.0f : 0.0f, inEnabled ? ImageFadeSeconds : 0.0f);
}

} // namespace Orvo::VKZ

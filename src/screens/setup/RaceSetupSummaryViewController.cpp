#include "screens/setup/RaceSetupSummaryViewController.h"

#include "career/garage/Garage.h"
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "screens/selection/ContentGate.h"
#include "screens/selection/TrackInfoWidget.h"
#include "screens/setup/RaceSetupRulesWidget.h"

namespace Orvo::VKZ {

REFLECT(RaceSetupSummaryViewController, ViewController) {
    FIELD(driverNameText);
    FIELD(bikeNameText);
    FIELD(trackInfoWidget);
    FIELD(rulesWidget);
    FIELD(garageClosedEvent);
    FIELD(shopClosedEvent);
}

void RaceSetupSummaryViewController::OnInit() {
    Refresh();
    GameEvent::Register(garageClosedEvent, this, &RaceSetupSummaryViewController::OnGarageClosedEvent);
    GameEvent::Register(shopClosedEvent, this, &RaceSetupSummaryViewController::OnShopClosedEvent);
    if (rulesWidget)
        rulesWidget->Init();
}

void RaceSetupSummaryViewController::OnUnInit() {
    if (rulesWidget)
        rulesWidget->Uninit();
    GameEvent::Unregister(garageClosedEvent, this, &RaceSetupSummaryViewController::OnGarageClosedEvent);
    GameEvent::Unregister(shopClosedEvent, this, &RaceSetupSummaryViewController::OnShopClosedEvent);
}

namespace {

/// The first circuit of the table whose content is on the device; none when there is none.
Asset<VKZDBTrack> FirstTrackOnTheDevice(const GameDBSystem& database) {
    for (const Asset<DBTrack>& track : database.Tracks()->Items) {
        const Asset<VKZDBTrack> circuit = track.As<VKZDBTrack>();
        if (circuit && !ContentGate::IsMissing(circuit->AddressablesDependencyKey))
            return circuit;
    }
    return nullptr;
}

} // namespace

void RaceSetupSummaryViewController::Refresh() {
    const GameDBSystem& database = *GameDBSystem::Instance();
    const Ref<VKZMainGameState> game = VKZMainGameState::Current();
    // A fresh profile has chosen no rider yet: the one confirmed in the menu rides, or else the default one.
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    Asset<VKZDBDriver> driver = profile ? database.GetDriver(profile->SelectedDriverId()).As<VKZDBDriver>() : nullptr;
    if (!driver)
        driver = game && game->CurrentDriver ? game->CurrentDriver : database.DefaultDriver;
    if (driver) {
        const Asset<VKZDBPilot> pilot = driver->GetPilot();
        const Asset<VKZDBBike> bike = driver->GetVehicle();
        if (driverNameText && pilot)
            driverNameText->SetTextId(pilot->LongName);
        if (bikeNameText && bike)
            bikeNameText->SetTextId(bike->Name);
        if (const Ref<Garage> garage = Garage::Instance())
            garage->SetDriver(driver, false);
    }

    Asset<VKZDBTrack> track = game ? game->CurrentTrack : nullptr;
    if (!track) {
        track = FirstTrackOnTheDevice(database);
        if (game)
            game->CurrentTrack = track;
    }
    // With no circuit on the device there is nothing to show: the widget keeps what it showed.
    if (track && trackInfoWidget)
        trackInfoWidget->Setup(track);
}

} // namespace Orvo::VKZ

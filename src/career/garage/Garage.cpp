/*
 * Runs all loading in a single coroutine that sleeps until a request or a stop arrives. Each pass
 * places the bike, then places or drops the rider, dresses what is there, and only then records
 * the driver as loaded. A model is kept when the next driver uses the same one, which PlaceBike
 * and PlaceRider judge by LoadedDriver, so that field and the two instances have to change
 * together.
 */
#include "career/garage/Garage.h"

#include "career/garage/GarageRenderController.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "vehicle/composers/GfxBinders.h"
#include "visuals/customizators/Customizator.h"
#include "visuals/customizators/LiveryDecalBaker.h"

namespace Orvo::VKZ {
namespace {

/// A kept model first loses the last driver's skin. A model without a binder or a customizator is shown as it is.
template<class Binder, class TCustomizator, class TSkin>
Step<> Dress(Ref<SceneObject> instance, Asset<TSkin> skin, bool isNew) {
    const Ref<Binder> binder = instance->GetComponentInChildren<Binder>(true);
    const Ref<TCustomizator> customizator = instance->GetComponentInChildren<TCustomizator>(true);
    if (!binder || !customizator) {
        Log::Warning("{0} cannot be dressed in the garage: it lacks a binder or a customizator", instance->Name());
        co_return;
    }
    if (!isNew)
        co_await customizator->ResetCustomization();
    customizator->Init(skin, binder->SkinnableRenderers);
    co_await customizator->ApplyCustomization();
    // Decals are baked after the skin has been applied, and only on a model that carries a baker.
    if (const Ref<LiveryDecalBaker> decals = instance->GetComponentInChildren<LiveryDecalBaker>(true))
        decals->Bake(std::move(skin), binder->SkinnableRenderers);
}

} // namespace

REFLECT(Garage, Singleton<Garage>) {
    FIELD(BikePlaceholder);
    FIELD(RiderPlaceholder);
    FIELD(_RenderController);
}

void Garage::SetDriver(Asset<VKZDBDriver> driver, bool bikeOnly) {
    if (!driver) {
        Log::Error("The garage was asked to show no driver");
        return;
    }
    // A waiting or running request rules out the shortcut. If A is shown while B loads, asking for
    // A must queue it, or the garage would end up showing B.
    if (driver == LoadedDriver && bikeOnly == LoadedBikeOnly && !RequestedDriver && !LoadingDriver) {
        LoadStarted.Raise(LoadedDriver);
        LoadComplete.Raise(LoadedDriver);
        return;
    }
    RequestedDriver = std::move(driver);
    RequestedBikeOnly = bikeOnly;
}

Step<> Garage::Init() {
    // A second loop would load beside the first and orphan the models of one of them.
    if (!Coroutine.IsRunning()) {
        // Must be set before the loop starts, since the loop ends as soon as it finds the flag
        // false.
        IsRunning = true;
        Coroutine = StartStep(LoadLoop());
    }
    co_await NextFrame();
}

Step<> Garage::Uninit() {
    if (Coroutine.IsRunning()) {
        IsRunning = false;
        // The flag is read only between passes, so a load under way still finishes and raises
        // LoadComplete before the models are released below.
        co_await Coroutine;
    }
    ReleaseBike();
    ReleaseRider();
    // What was shown is gone; the next Init must load whatever it is asked for.
    BikeInstance = nullptr;
    RiderInstance = nullptr;
    LoadedDriver = nullptr;
    LoadedBikeOnly = false;
}

// Leaves BikeInstance pointing at the released model; the callers here overwrite or clear it
// afterwards.
void Garage::ReleaseBike() {
    if (BikeInstance)
        AssetReference::ReleaseInstance(BikeInstance);
}

void Garage::ReleaseRider() {
    if (RiderInstance)
        AssetReference::ReleaseInstance(RiderInstance);
}

void Garage::OnDestroy() {
    IsRunning = false;
    Singleton::OnDestroy();
}

Step<> Garage::LoadLoop() {
    while (true) {
        co_await WaitUntil([this] { return RequestedDriver || !IsRunning; });
        // Checked before the request is taken, so one still waiting at a stop stays in its slot
        // for the next loop.
        if (!IsRunning)
            break;
        // Emptying the slot before the load lets a request that arrives during it be seen as a new
        // one.
        Asset<VKZDBDriver> driver = std::exchange(RequestedDriver, nullptr);
        co_await Load(std::move(driver), RequestedBikeOnly);
    }
}

Step<> Garage::Load(Asset<VKZDBDriver> driver, bool bikeOnly) {
    // Set before the signal, so that a listener calling SetDriver finds a load under way and its
    // request is queued.
    LoadingDriver = driver;
    LoadingBikeOnly = bikeOnly;
    LoadStarted.Raise(driver);

    const bool newBike = co_await PlaceBike(driver);
    bool newRider = false;
    if (!bikeOnly) {
        newRider = co_await PlaceRider(driver);
    } else if (RiderInstance) {
        ReleaseRider();
        RiderInstance = nullptr;
    }

    // A kept bike is dressed too, because two drivers can share a bike and differ in livery.
    if (BikeInstance)
        co_await Dress<GfxBikeBinder, BikeCustomizator>(BikeInstance, driver->BikeLivery, newBike);
    if (RiderInstance)
        co_await Dress<GfxRiderBinder, RiderCustomizator>(RiderInstance, driver->RiderSkin, newRider);

    Assets().ReleaseUnused();
    // Both placing steps compare with the previous driver, so this may change only after them, yet
    // before listeners hear of completion.
    LoadedDriver = std::exchange(LoadingDriver, nullptr);
    LoadedBikeOnly = std::exchange(LoadingBikeOnly, false);
    LoadComplete.Raise(driver);
}

Step<bool> Garage::PlaceBike(Asset<VKZDBDriver> driver) {
    const Asset<DBVehicle>& bike = driver->Vehicle;
    if (LoadedDriver && LoadedDriver->Vehicle == bike)
        co_return false;
    ReleaseBike();
    // Following an empty placeholder or record throws, which ends the loop with the garage's path in the log.
    BikeInstance = co_await bike->GfxGaragePrefab.Instantiate(Ref<SceneObject>(BikePlaceholder->Owner()));
    co_return true;
}

Step<bool> Garage::PlaceRider(Asset<VKZDBDriver> driver) {
    const VKZDBPilot& pilot = *driver->GetPilot();
    // LoadedDriver alone is not enough: after a pass with the bike alone it is set, but there is
    // no rider model to keep.
    if (RiderInstance && LoadedDriver && LoadedDriver->GetPilot() &&
        LoadedDriver->GetPilot()->GfxGaragePrefab == pilot.GfxGaragePrefab)
        co_return false;
    ReleaseRider();
    RiderInstance = co_await pilot.GfxGaragePrefab.Instantiate(Ref<SceneObject>(RiderPlaceholder->Owner()));
    co_return true;
}

} // namespace Orvo::VKZ

// The menu's showroom: the bike of one driver record, and unless it is asked for the bike alone his rider too, each in
// the driver's livery or skin. Screens ask for a driver with SetDriver and follow LoadStarted and LoadComplete; the
// load loop, started by Init, takes one request a pass, and only the newest of those that came during a pass.
//
//     Garage::Instance()->SetDriver(driver, true);   // the garage screen shows the bike alone
#pragma once

#include "core/foundation/Singleton.h"
#include "db/RiderRecords.h"
#include "platform/scene/Signal.h"

namespace Orvo::VKZ {

class GarageRenderController;

class Garage final : public Singleton<Garage> {
public:
    using GarageDelegate = Signal<Asset<VKZDBDriver>>;

    /// A driver already shown in that way is announced again at once, without a load.
    void SetDriver(Asset<VKZDBDriver> driver, bool bikeOnly);
    /// Starts the load loop, unless it runs already, and ends after a frame.
    Step<> Init();
    /// Stops the loop, waits for its end, then lets go of both models and forgets what they showed.
    Step<> Uninit();
    /// From Init until the loop has ended, idle or not.
    bool IsLoading() const { return Coroutine.IsRunning(); }
    const Ref<GarageRenderController>& RenderController() const { return _RenderController; }
    void ReleaseBike();
    void ReleaseRider();

    void OnDestroy() override;

    Ref<Transform> BikePlaceholder;
    Ref<Transform> RiderPlaceholder;
    Ref<GarageRenderController> _RenderController; ///< On the showroom's camera, which screens show.
    GarageDelegate LoadStarted;
    GarageDelegate LoadComplete;

    Asset<VKZDBDriver> LoadedDriver;
    bool LoadedBikeOnly = false;
    Asset<VKZDBDriver> LoadingDriver;
    bool LoadingBikeOnly = false;
    Asset<VKZDBDriver> RequestedDriver; ///< The one slot: a newer request replaces one that still waits.
    bool RequestedBikeOnly = false;
    Ref<SceneObject> BikeInstance;
    Ref<SceneObject> RiderInstance;
    StepHandle Coroutine;
    bool IsRunning = false;

private:
    Step<> LoadLoop();
    Step<> Load(Asset<VKZDBDriver> driver, bool bikeOnly);
    // Each answers whether it placed a new model.
    Step<bool> PlaceBike(Asset<VKZDBDriver> driver);
    Step<bool> PlaceRider(Asset<VKZDBDriver> driver);
};

} // namespace Orvo::VKZ

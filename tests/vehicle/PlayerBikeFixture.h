// The player's shipped bike with a shipped control layout, ridden by scripted devices through its whole input chain.
#pragma once

#include "RidingFixture.h"
#include "platform/input/Input.h"
#include "vehicle/VKZBike.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::VKZ {

class PlayerBikeTest : public Brightwhirl::Ibisco::RidingTest {
public:
    /// On open asphalt, and so without the aids that need a racing line.
    void StartRiding(const std::string& layout = "keyboard") {
        AddGround();
        SetBike(Spawn("base: bikes/bike_open_ground"));
        UseLayout(layout);
        RunSeconds(0.5);
    }

    void SetBike(Ref<SceneObject> object) {
        Bike = object->GetComponent<VKZBike>();
        Bike->VehicleDataProvider->FallEvent.Add(Bike.Get(), [this] { ++Falls; });
    }

    void UseLayout(const std::string& name) {
        Layout = Spawn("{Canvas: {}, EventSystem: {}, children: {Layout: {base: controls/" + name + "}}}")
                     ->FindChild("Layout");
        Bike->GetComponentInChildren<HandlebarRawInputModifier>()->BikeInputData =
            Layout->GetComponent<Brightwhirl::Handlebar::BikeInputData>();
    }

    float Speed() const { return Kmh(Bike->BikeController); }
    /// In g, positive to the right.
    float Cornering() const {
        return Bike->BikeController->GetAngularVelocity().y * Bike->BikeController->GetSpeed() / 9.81f;
    }
    /// What reaches the physics.
    Brightwhirl::Handlebar::BikeInputData& Output() const { return *Bike->BikeController->inputController; }

    Ref<VKZBike> Bike;
    Ref<SceneObject> Layout;
};

} // namespace Orvo::VKZ

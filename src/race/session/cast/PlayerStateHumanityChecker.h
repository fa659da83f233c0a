// Switches components of a vehicle on or off by whether its competitor is human. It decides once, when it starts, and
// leaves everything as it is if the vehicle has no player by then.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class PlayerState;
class Vehicle;

class PlayerStateHumanityChecker : public Component {
public:
    enum class EnableSetting { None, Human, AI, Both };

    struct ComponentSetup {
        bool IsEnableNeeded(bool isHuman) const;
        void Setup(bool isHuman) const { targetComponent->SetEnabled(IsEnableNeeded(isHuman)); }

        Ref<Component> targetComponent;
        EnableSetting enable = EnableSetting::None;
    };

    void OnStart() override { SetupComponents(); }

    /// None while no race player controller has the vehicle.
    Ref<PlayerState> GetPlayerState();

    Ref<Vehicle> vehicle;
    std::vector<ComponentSetup> componentSetups;

private:
    Ref<PlayerState> FindPlayerState() const;
    void SetupComponents();

    Ref<PlayerState> playerState;
};

} // namespace Orvo::Velmora

// A player controller's link to the AI: it starts the mind of the player's vehicle, and switches the vehicle's input
// providers between the human and the AI.
#pragma once

#include "core/gamemode/PlayerAI.h"
#include "db/AIRecords.h"
#include "vehicle/input/InputController.h"
#include "vehicle/input/VehicleInput.h"

#include <optional>

namespace Orvo::Velmora {

class PlayerController;
class Vehicle;

class AIComponent : public Component, public PlayerAI {
public:
    using Providers = std::vector<Ref<InputProvider<VehicleInput>>>;

    void Init(Ref<Velmora::PlayerController> owner) override;
    void EnableAI(bool isHuman, bool isAiControlled) override;
    virtual std::optional<Providers> GetProviders() const { return std::nullopt; }
    void SetConfiguration(Asset<DBAI> aiData) override { AiData = std::move(aiData); }

    Asset<DBAI> AiData;
    Ref<Velmora::PlayerController> PlayerController;

private:
    std::optional<Providers> _InputProviders;
};

class RaceAiComponent : public AIComponent {
public:
    void Init(Ref<Velmora::PlayerController> owner) override;

    Ref<Velmora::Vehicle> Vehicle;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Its AiData is a VKZDBAIConfData.
class BikeRaceAiComponent final : public RaceAiComponent {
public:
    void Init(Ref<Velmora::PlayerController> owner) override;
    std::optional<Providers> GetProviders() const override;
};

} // namespace Orvo::VKZ

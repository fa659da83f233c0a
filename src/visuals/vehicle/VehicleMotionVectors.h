// On a vehicle's template: how its renderer groups make motion vectors, one way for the local player's vehicle and
// another for an AI rider's. The race's game mode applies it to each competitor as it is spawned.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/graphics/Renderer.h"
#include "race/session/cast/SpawnedVehiclePart.h"

namespace Orvo::Velmora {

class RendererToggleGroup;
class Vehicle;

class VehicleMotionVectors final : public Component, public SpawnedVehiclePart {
public:
    struct RendererToggleConfigSettings {
        ObjectId Name; ///< A configuration of the group.
        MotionVectorMode AIMotionGenerationMode = MotionVectorMode::Camera;
        MotionVectorMode PlayerMotionGenerationMode = MotionVectorMode::Object;
    };
    struct RendererToggleSettings {
        Ref<RendererToggleGroup> RendererToggle;
        std::vector<RendererToggleConfigSettings> ConfigSettings;
    };

    /// Gives each configured group configuration the player's or the AI's mode, by whether `Vehicle` is the local
    /// player's. Nothing changes without a local player's vehicle or without `Vehicle`. The renderers take the mode
    /// when the configuration is next applied.
    void ApplySettings();
    /// Takes the competitor's vehicle and applies the settings.
    void OnCompetitorSpawned(Ref<Velmora::Vehicle> vehicle) override;
    /// The vehicle of the local human player's controller, or none.
    static Ref<Velmora::Vehicle> GetPlayerVehicle();

    Ref<Velmora::Vehicle> Vehicle;
    std::vector<RendererToggleSettings> Settings;
};

} // namespace Orvo::Velmora

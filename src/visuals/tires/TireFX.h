// The table of what a tyre throws up on each ground: smoke on asphalt, dust on gravel, spray in the rain. It holds
// the entries of every weather and, for some weathers, entries that replace them; the weather of a race chooses the
// table, and each wheel's WheelParticlesManager makes an emitter for every template in it.
#pragma once

#include "core/foundation/Singleton.h"
#include "db/TrackRecords.h"
#include "platform/math/OrderedMap.h"
#include "platform/physics/PhysicMaterial.h"

namespace Orvo::Velmora {

class TireFX final : public Singleton<TireFX> {
public:
    struct FXSettings {
        Asset<Platform::PhysicMaterial> PhysicMaterial; ///< The ground.
        AssetReference _ParticlePrefab;                 ///< The effect's template, with a WheelParticlesController.
    };
    struct WeatherSettings {
        Asset<DBWeather> Weather;
        std::vector<FXSettings> Settings; ///< These replace or add to the common ones.
    };
    using SettingsTable = OrderedMap<Asset<Platform::PhysicMaterial>, FXSettings>;

    /// The common entries in their order, then this weather's: those for a ground already listed take its place.
    void SetWeather(const Asset<DBWeather>& weather);
    /// False when no template is set for this ground.
    bool GetSettings(const Asset<Platform::PhysicMaterial>& physicMaterial, FXSettings& tireSettings) const;
    /// Appends every entry of the table in force, in its order.
    void GetAllSettings(std::vector<FXSettings>& outSettings) const;

    const AssetReference& DebugParticlePrefab() const { return _DebugParticlePrefab; }
    /// The entry of the weather last set, or null.
    const WeatherSettings* GetCurrentWeatherSettings() const {
        return CurrentWeatherSettings ? &WeathersSettings.at(*CurrentWeatherSettings) : nullptr;
    }
    const SettingsTable& GetCurrentSettings() const { return CurrentSettings; }

    std::vector<WeatherSettings> WeathersSettings;
    std::vector<FXSettings> CommonSettings;
    AssetReference _DebugParticlePrefab;

private:
    std::optional<size_t> CurrentWeatherSettings; ///< In WeathersSettings.
    SettingsTable CurrentSettings;
};

} // namespace Orvo::Velmora

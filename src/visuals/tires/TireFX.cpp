/*
 * Builds one table from ground to effect out of the common entries and those of the chosen
 * weather, and answers queries from it. The table is empty until SetWeather runs, and it holds
 * copies, so a change to the source lists shows only after SetWeather runs again.
 */
#include "visuals/tires/TireFX.h"

namespace Orvo::Velmora {

REFLECT(TireFX::FXSettings) {
    FIELD(PhysicMaterial);
    FIELD(_ParticlePrefab);
}
REFLECT(TireFX::WeatherSettings) {
    FIELD(Weather);
    FIELD(Settings);
}
REFLECT(TireFX, Singleton<TireFX>) {
    FIELD(WeathersSettings);
    FIELD(CommonSettings);
    FIELD(_DebugParticlePrefab);
}

void TireFX::SetWeather(const Asset<DBWeather>& weather) {
    // Records compare by id: a weather loaded from another copy of the database is still the same weather.
    const auto isThisWeather = [&](const WeatherSettings& entry) {
        return entry.Weather && weather && entry.Weather->Id == weather->Id;
    };
    const auto found = std::ranges::find_if(WeathersSettings, isThisWeather);
    // An index, unlike a pointer, stays good when WeathersSettings reallocates. No match, or a
    // null weather, gives nullopt and leaves just the common entries.
    CurrentWeatherSettings =
        found == WeathersSettings.end() ? std::nullopt : std::optional<size_t>(found - WeathersSettings.begin());

    CurrentSettings.clear();
    for (const FXSettings& settings : CommonSettings)
        CurrentSettings[settings.PhysicMaterial] = settings;
    // Runs after the common entries because the last write for a ground wins.
    if (const WeatherSettings* current = GetCurrentWeatherSettings())
        for (const FXSettings& settings : current->Settings)
            CurrentSettings[settings.PhysicMaterial] = settings;
}

bool TireFX::GetSettings(const Asset<Platform::PhysicMaterial>& physicMaterial, FXSettings& tireSettings) const {
    const FXSettings* found = CurrentSettings.TryGet(physicMaterial);
    // On a miss tireSettings keeps what the caller had in it.
    if (found)
        tireSettings = *found;
    return found != nullptr;
}

void TireFX::GetAllSettings(std::vector<FXSettings>& outSettings) const {
    for (const auto& [material, settings] : CurrentSettings)
        outSettings.push_back(settings);
}

} // namespace Orvo::Velmora

/*
 * Registers the weather and time-of-day records for reflection, together with the fog and lighting
 * settings nested in a weather.
 */
#include "db/WeatherRecords.h"

namespace Orvo::VKZ {

// The enumerators are listed by name. Their values start at 1, so 0 is none of the modes.
REFLECT_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

REFLECT(VKZDBWeather::FogSettings) {
    FIELD(enabled);
    FIELD(color);
    FIELD(density);
    FIELD(distance);
    FIELD(mode);
}

REFLECT(VKZDBWeather::TimeOfDaySettings) {
    FIELD(TimeOfDayId);
    FIELD(SunColor);
    FIELD(SunIntensity);
    FIELD(EnvironmentReflectionsIntensity);
}

REFLECT(VKZDBWeather, DBWeather) {
    FIELD(LapTimeModifier);
    FIELD(EnableSunFlare);
    FIELD(CustomTimeOfDaySettings);
    FIELD(Fog);
    FIELD(OverrideFog);
    FIELD(PlayerParticlesPrefabs);
    FIELD(EnableSkids);
    FIELD(EnablePlanarReflections);
}

REFLECT(VKZDBTimeOfDay, DBTimeOfDay) {
    FIELD(Skies);
    FIELD(OvercastSkies);
    FIELD(EnvironmentReflectionsIntensity);
}

} // namespace Orvo::VKZ

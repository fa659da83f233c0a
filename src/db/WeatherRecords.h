// How a weather and a time of day light a circuit.
#pragma once

#include "db/SkyData.h"
#include "db/TrackRecords.h"
#include "platform/math/Color.h"

namespace Orvo::VKZ {

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };

class VKZDBWeather : public DBWeather {
public:
    struct FogSettings {
        bool enabled = true;
        Color color{1.0f, 0.0f, 1.0f, 1.0f}; ///< Magenta, so that fog which nobody authored is noticed.
        float density = 0.001f;
        Vec2 distance{0.0f, 1.0f}; ///< Metres: the end, then the start.
        FogMode mode = FogMode::ExponentialSquared;
    };

    struct TimeOfDaySettings {
        ObjectId TimeOfDayId = ObjectId::Invalid;
        Color SunColor{0.0f, 0.0f, 0.0f, 0.0f};
        float SunIntensity = 1.0f;
        float EnvironmentReflectionsIntensity = 1.0f;
    };

    float LapTimeModifier = 1.0f; ///< Multiplies faked lap times.
    bool EnableSunFlare = true;
    std::vector<TimeOfDaySettings> CustomTimeOfDaySettings;
    FogSettings Fog;
    bool OverrideFog = true;
    std::vector<AssetReference> PlayerParticlesPrefabs;
    bool EnableSkids = true;
    bool EnablePlanarReflections = false;
};

class VKZDBTimeOfDay : public DBTimeOfDay {
public:
    std::vector<SkyData> Skies;
    std::vector<SkyData> OvercastSkies;
    float EnvironmentReflectionsIntensity = 1.0f;
};

} // namespace Orvo::VKZ

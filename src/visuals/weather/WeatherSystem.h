// Dresses a loaded track scene for one weather and one time of day. An application runs as a step on the system's own
// object, in this order: the player's particle effects, skid marks and the asphalt's planar reflection on or off, the
// scene's materials swapped for the weather's own, then fog, sun, flare and reflection intensity, the time of day's
// colour grading (overcast in the rain), the announcing event and last the caller's callback. Nothing that it changes
// is restored; the scene goes with its looks. Glossy and wet surfaces mirror the sky through the environment's own
// colours, so there is no sky to capture into a reflection.
#pragma once

#include "core/db/WeatherGameEvent.h"
#include "core/foundation/Singleton.h"
#include "platform/assets/AssetReference.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Step.h"

namespace Platform {
class LensFlare;
class MeshRenderer;
} // namespace Platform

namespace Orvo::VKZ {
class VKZDBWeather;
class VKZDBTimeOfDay;
} // namespace Orvo::VKZ

namespace Orvo::Velmora {

class WeatherSystem final : public Singleton<WeatherSystem> {
public:
    /// A material as the scene has it, and what stands in for it under one weather.
    struct MaterialPair {
        Asset<Material> first;
        Asset<Material> second;
    };

    struct WeatherData {
        ObjectId WeatherId;
        std::vector<MaterialPair> MaterialsMappings;
        std::vector<std::string> MaterialKeywords; ///< Kept for the record; nothing reads them.
    };

    struct TimeOfDayData {
        ObjectId TimeOfDayId;
    };

    using InitializationCompleteDelegate = std::function<void()>;

    static const ObjectId MorningId;
    static const ObjectId MiddayId;
    static const ObjectId SunsetId;
    static const ObjectId RainyId; ///< The weather whose grading is the overcast one.

    void OnDestroy() override;

    /// Starts an application and returns at once; onComplete is called once at its end. A weather or time of day
    /// that is not the game's kind counts as none.
    void PlayerInit(Asset<DBWeather> weather, Asset<DBTimeOfDay> timeOfDay, InitializationCompleteDelegate onComplete);
    /// Releases the sky material's asset, if it holds one, and forgets the reference.
    void ReleaseSkyMaterial();

    std::vector<WeatherData> Data;
    Ref<Light> SunLight;
    Ref<Platform::LensFlare> LensFlare;             ///< The sun's; may be none.
    Asset<WeatherGameEvent> weatherInitedGameEvent; ///< May be none.
    AssetReference SkyMaterialAssetReference;       ///< Never loaded through here; released at the end.

private:
    using Weather = Asset<VKZ::VKZDBWeather>;
    using TimeOfDay = Asset<VKZ::VKZDBTimeOfDay>;

    Step<> Apply(Weather weather, TimeOfDay timeOfDay, InitializationCompleteDelegate onComplete);
    Step<> SpawnWheelParticles(Weather weather);
    Step<> SpawnParticles(Weather weather);
    void SetupSkids(const VKZ::VKZDBWeather& weather);
    void SetupPlanarReflections(const VKZ::VKZDBWeather& weather);
    void RemapMaterials(const WeatherData& data);
    std::vector<Ref<MeshRenderer>> FetchRemappedRenderers() const;
    void UpdateRenderSettings(const VKZ::VKZDBWeather& weather, const TimeOfDay& timeOfDay);
    void UpdateColorGrading(const VKZ::VKZDBWeather& weather, const TimeOfDay& timeOfDay);

    /// The material's name up to its first "(", trimmed: a copy's name carries a suffix in brackets.
    static std::string_view BaseName(const Material& material);
    /// The first pair whose first material is named as this one's base name, or none.
    static const MaterialPair* FindPair(const WeatherData& data, const Material& material);
};

} // namespace Orvo::Velmora

// Dresses a loaded track scene for one weather and one time of day. An application runs as a step on the system's own
// object, in this order: the player's particle effects, skid marks and the asphalt's planar reflection on or off, the
// scene's materials swapped for the weather's own, then fog, sun, flare and reflection intensity, the time of day's
// colour grading (overcast in the rain), the sky captured into a cube that glossy surfaces outside every reflection
// probe mirror, the announcing event and last the caller's callback. Nothing that it changes is restored; the scene
// goes with its looks, and the captured cube lives until it is released or the system goes.
#pragma once

#include "core/foundation/Singleton.h"
#include "core/util/Pair.h"
#include "db/WeatherGameEvent.h"
#include "platform/assets/AssetReference.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Step.h"
#include "visuals/quality/ControllerSettings.h"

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
    struct MaterialPair : Pair<Asset<Material>, Asset<Material>> {};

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
    /// Takes the captured sky from the scene's reflections, and forgets it.
    void ReleaseSkyReflections();
    /// Releases the captured sky and captures it again; for the tools.
    void EditorBakeSky();

    std::vector<WeatherData> Data;
    Ref<Light> SunLight;
    Ref<Platform::LensFlare> LensFlare;                                          ///< The sun's; may be none.
    ReflectionResolution EnvReflectionResolution = ReflectionResolution::Medium; ///< Of the sky's capture.
    LayerMask SkyboxCullingMask;                    ///< What the capture shows besides the sky; nothing by default.
    Asset<WeatherGameEvent> weatherInitedGameEvent; ///< May be none.
    Asset<RenderTexture> SkyboxReflection;          ///< The captured sky, a cube; none when there is none.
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
    /// Captures the sky with a probe at the origin, when the level draws realtime probes and the device can copy
    /// what it drew, and makes it the scene's custom reflection.
    Step<> BakeSky();

    /// The material's name up to its first "(", trimmed: a copy's name carries a suffix in brackets.
    static std::string_view BaseName(const Material& material);
    /// The first pair whose first material is named as this one's base name, or none.
    static const MaterialPair* FindPair(const WeatherData& data, const Material& material);
};

} // namespace Orvo::Velmora

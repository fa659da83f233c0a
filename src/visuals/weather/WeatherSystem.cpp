/*
 * Runs the weather change as a chain of coroutine steps: PlayerInit checks its input and starts
 * Apply, which awaits the spawning and sky steps and calls the plain setup methods between them.
 * Since frames can pass at each await, the steps hold assets by value and test scene objects again
 * before using them. The work meets in shared state: Data supplies the material swaps, the last
 * entry of the scene's environments receives sky, fog and reflection, and SkyboxReflection keeps
 * the captured cube. Parts of the scene that are absent are skipped, so an application still
 * reaches its callback.
 */
#include "visuals/weather/WeatherSystem.h"

#include "core/travel/SceneSystem.h"
#include "db/WeatherRecords.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/LensFlare.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ReflectionProbe.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderScene.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/TrackManager.h"
#include "vehicle/IVehicleBindable.h"
#include "vehicle/Vehicle.h"
#include "visuals/quality/PostProcessQualityController.h"
#include "visuals/reflection/PlanarReflection.h"
#include "visuals/skids/Skidmarks.h"
#include "visuals/tires/TireFX.h"
#include "visuals/tires/WheelParticlesManager.h"

namespace Orvo::Velmora {

REFLECT(WeatherSystem::MaterialPair) {
    FIELD(first);
    FIELD(second);
}

REFLECT(WeatherSystem::WeatherData) {
    FIELD(WeatherId);
    FIELD(MaterialsMappings);
    FIELD(MaterialKeywords);
}

REFLECT(WeatherSystem::TimeOfDayData) {
    FIELD(TimeOfDayId);
}

// SkyboxReflection is not among the reflected fields, because BakeSky creates it at run time.
REFLECT(WeatherSystem, Singleton<WeatherSystem>) {
    FIELD(Data);
    FIELD(SunLight);
    FIELD(LensFlare);
    FIELD(EnvReflectionResolution);
    FIELD(SkyboxCullingMask);
    FIELD(weatherInitedGameEvent);
    FIELD(SkyMaterialAssetReference);
}

const ObjectId WeatherSystem::MorningId("Morning");
const ObjectId WeatherSystem::MiddayId("Midday");
const ObjectId WeatherSystem::SunsetId("Sunset");
const ObjectId WeatherSystem::RainyId("Rainy");

// Both releases come before the base class's own teardown. ReleaseSkyReflections looks the
// graphics up in a way that allows for their being gone already.
void WeatherSystem::OnDestroy() {
    ReleaseSkyReflections();
    ReleaseSkyMaterial();
    Singleton::OnDestroy();
}

// The casts give none for another kind of asset. A missing weather ends the call here, while a
// missing time of day is passed on and handled by the later methods. onComplete must hold a
// function, as it is called without a test and an empty std::function throws.
void WeatherSystem::PlayerInit(Asset<DBWeather> weather, Asset<DBTimeOfDay> timeOfDay,
                               InitializationCompleteDelegate onComplete) {
    Weather ours = weather.As<VKZ::VKZDBWeather>();
    TimeOfDay when = timeOfDay.As<VKZ::VKZDBTimeOfDay>();
    if (!ours) { // nothing to wait for: the caller hears of it before this returns
        onComplete();
        return;
    }
    StartStep(Apply(std::move(ours), std::move(when), std::move(onComplete)));
}

// Parameters are taken by value so that the coroutine owns them: references to PlayerInit's locals
// would dangle after the first suspension. weather must not be null, since it is dereferenced at
// once.
Step<> WeatherSystem::Apply(Weather weather, TimeOfDay timeOfDay, InitializationCompleteDelegate onComplete) {
    // This iterator is used again after two awaits, so Data must not gain or lose entries until
    // the materials have been remapped.
    const auto found = std::ranges::find(Data, weather->Id, &WeatherData::WeatherId);
    co_await SpawnWheelParticles(weather);
    co_await SpawnParticles(weather);
    SetupSkids(*weather);
    SetupPlanarReflections(*weather);
    // A weather without an entry in Data, or with an empty list, leaves the scene's materials as
    // they are; the rest still applies.
    if (found != Data.end() && !found->MaterialsMappings.empty())
        RemapMaterials(*found);
    UpdateRenderSettings(*weather, timeOfDay);
    co_await BakeSky();
    // The event carries the weather as a field, so it is filled in before listeners are called.
    if (weatherInitedGameEvent) {
        weatherInitedGameEvent->Weather = weather;
        weatherInitedGameEvent->Raise();
    }
    // Reached even when BakeSky gives up early, because co_return there ends only that inner step.
    onComplete();
}

// Tells the tyre effects of the weather before it initialises the wheels of every race player's
// vehicle, one wheel manager at a time, each awaited before the next.
Step<> WeatherSystem::SpawnWheelParticles(Weather weather) {
    if (const Ref<TireFX> tires = TireFX::Instance())
        tires->SetWeather(weather);
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    if (!scenes)
        co_return;
    // A copy, because the scene system's own list may change while the loop is suspended, which
    // would invalidate the iteration.
    const std::vector<Ref<PlayerController>> players = scenes->PlayerControllers;
    for (const Ref<PlayerController>& player : players) {
        const auto racer = player.As<RacePlayerController>();
        const Ref<Vehicle> vehicle = racer ? racer->GetVehicle() : nullptr;
        if (!vehicle)
            continue;
        for (const Ref<Gfx::WheelParticlesManager>& wheel :
             vehicle->Owner().GetComponentsInChildren<Gfx::WheelParticlesManager>())
            co_await wheel->Init();
    }
}

// Only the first local human player gets these effects; without that player or a vehicle, nothing
// is instantiated.
Step<> WeatherSystem::SpawnParticles(Weather weather) {
    if (weather->PlayerParticlesPrefabs.empty())
        co_return;
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<RacePlayerController> player =
        scenes ? scenes->GetLocalHumanPlayerController(0).As<RacePlayerController>() : nullptr;
    if (!player || !player->GetVehicle())
        co_return;
    for (const AssetReference& prefab : weather->PlayerParticlesPrefabs) {
        const Ref<SceneObject> instance = co_await prefab.Instantiate();
        // The vehicle is fetched afresh after each instantiation, since the player or the vehicle
        // may have gone during the wait.
        const Ref<Vehicle> vehicle = player ? player->GetVehicle() : nullptr;
        if (!instance || !vehicle)
            continue;
        for (Component& component : instance->Components()) {
            if (auto* bindable = dynamic_cast<IVehicleBindable*>(&component)) {
                bindable->BindToVehicle(*vehicle);
                // Only the first bindable component found on the instance's root object is bound.
                break;
            }
        }
    }
}

void WeatherSystem::SetupSkids(const VKZ::VKZDBWeather& weather) {
    if (const Ref<Skidmarks> skids = Skidmarks::Instance())
        skids->SetEnabled(weather.EnableSkids);
}

void WeatherSystem::SetupPlanarReflections(const VKZ::VKZDBWeather& weather) {
    const Ref<TrackManager> track = TrackManager::Instance();
    if (track && track->AsphaltPlanarReflection)
        track->AsphaltPlanarReflection->SetEnabled(weather.EnablePlanarReflections);
}

// For example, "Road (Instance)" is cut at the bracket to "Road " and trimmed to "Road"; a name
// without a bracket is only trimmed. The result is a view, not a copy, so it must not outlive the
// name it points into.
std::string_view WeatherSystem::BaseName(const Material& material) {
    std::string_view name = material.AssetName();
    name = name.substr(0, name.find('('));
    const auto first = name.find_first_not_of(" \t\r\n");
    // A name that is blank before its bracket has no first character, and substr would throw on
    // npos.
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

// Gathers renderers using a material that any weather in Data maps from, not just the current one.
// The list can therefore hold renderers for which the current weather has no pair; RemapMaterials
// leaves those unchanged.
std::vector<Ref<MeshRenderer>> WeatherSystem::FetchRemappedRenderers() const {
    const auto authored = [this](std::string_view name) {
        for (const WeatherData& data : Data) {
            for (const MaterialPair& pair : data.MaterialsMappings) {
                if (pair.first && pair.first->AssetName() == name)
                    return true;
            }
        }
        return false;
    };
    std::vector<Ref<MeshRenderer>> renderers;
    // Disabled ones too: the occlusion switches off what the camera's cell cannot see, and those must be wet when
    // they come back into view.
    for (const Ref<MeshRenderer>& mesh : FindComponents<MeshRenderer>()) {
        for (const Asset<Material>& material : mesh->Materials) {
            if (!material) {
                Log::Warning("Weather System found MeshRenderer with null material, {0}", mesh->Owner().Path());
                continue;
            }
            if (authored(BaseName(*material))) {
                renderers.emplace_back(mesh);
                // One match is enough, and stopping here keeps a renderer with several mapped
                // materials from being listed twice.
                break;
            }
        }
    }
    return renderers;
}

// If two pairs name the same material, the earlier wins. The pointer leads into data's own list
// and holds only while that list is unchanged.
const WeatherSystem::MaterialPair* WeatherSystem::FindPair(const WeatherData& data, const Material& material) {
    const std::string_view name = BaseName(material);
    const auto pair = std::ranges::find_if(data.MaterialsMappings, [&](const MaterialPair& candidate) {
        return candidate.first && candidate.first->AssetName() == name;
    });
    return pair == data.MaterialsMappings.end() ? nullptr : &*pair;
}

// Each slot is looked up once per call, so swaps do not chain: with pairs A to B and B to C, a
// slot holding A ends as B.
void WeatherSystem::RemapMaterials(const WeatherData& data) {
    // The sky is a material of the scene too.
    const std::vector<Environment*>& environments = Graphics::Get().Scene().Environments;
    if (!environments.empty() && environments.back()->Sky) {
        if (const MaterialPair* pair = FindPair(data, *environments.back()->Sky))
            environments.back()->Sky = pair->second;
    }
    for (const Ref<MeshRenderer>& renderer : FetchRemappedRenderers()) {
        if (!renderer) {
            Log::Error("Null Meshrenderer in renderers list.");
            continue;
        }
        // The slots are edited in a copy and written back together, and only if one changed, so
        // other renderers are not assigned to.
        std::vector<Asset<Material>> materials = renderer->Materials;
        bool replaced = false;
        for (Asset<Material>& slot : materials) {
            if (const MaterialPair* pair = slot ? FindPair(data, *slot) : nullptr) {
                slot = pair->second;
                replaced = true;
            }
        }
        if (replaced)
            renderer->Materials = std::move(materials);
    }
}

void WeatherSystem::UpdateRenderSettings(const VKZ::VKZDBWeather& weather, const TimeOfDay& timeOfDay) {
    const std::vector<Environment*>& environments = Graphics::Get().Scene().Environments;
    Environment* environment = environments.empty() ? nullptr : environments.back();
    if (weather.OverrideFog && environment) {
        const VKZ::VKZDBWeather::FogSettings& fog = weather.Fog;
        environment->Fog = fog.enabled;
        // The fog colour's alpha serves as opacity: an alpha of 0.4 gives an opaque colour and a
        // FogOpacity of 0.4.
        environment->FogColor = fog.color.WithAlpha(1.0f);
        environment->FogOpacity = fog.color.A;
        environment->FogDensity = fog.density;
        environment->FogEnd = fog.distance.x; // the end first, then the start
        environment->FogStart = fog.distance.y;
        // Any mode other than the first two falls to exponential squared.
        environment->FogMode = fog.mode == VKZ::FogMode::Linear        ? FogKind::Linear
                               : fog.mode == VKZ::FogMode::Exponential ? FogKind::Exponential
                                                                       : FogKind::ExponentialSquared;
    }

    // The intensity is settled in stages: 1 without a time of day, else that record's value, and
    // the weather's custom entry overrides both. With 0.8 in the record and 0.3 in the entry, 0.3
    // is used.
    float reflections = timeOfDay ? timeOfDay->EnvironmentReflectionsIntensity : 1.0f;
    const auto custom =
        std::ranges::find_if(weather.CustomTimeOfDaySettings, [&](const VKZ::VKZDBWeather::TimeOfDaySettings& entry) {
            return timeOfDay && entry.TimeOfDayId == timeOfDay->Id;
        });
    // The sun is changed only by a custom entry; otherwise it keeps the tint and intensity it had.
    if (custom != weather.CustomTimeOfDaySettings.end()) {
        if (SunLight) {
            SunLight->Tint = custom->SunColor;
            SunLight->Intensity = custom->SunIntensity;
        }
        reflections = custom->EnvironmentReflectionsIntensity;
    }
    if (LensFlare)
        LensFlare->SetEnabled(weather.EnableSunFlare);
    if (environment)
        environment->ReflectionIntensity = reflections;
    UpdateColorGrading(weather, timeOfDay);
}

void WeatherSystem::UpdateColorGrading(const VKZ::VKZDBWeather& weather, const TimeOfDay& timeOfDay) {
    const Ref<QualitySystem> quality = QualitySystem::Instance();
    const Ref<PostProcessQualityController> controller =
        quality ? quality->GetQualityController<PostProcessQualityController>() : nullptr;
    // A missing quality system also leaves controller null, so the first test guards the
    // dereference in the second.
    if (!controller || !quality->CurrentQualitySettings())
        return;
    // Without a time of day the search uses the invalid id, which normally ends in the warning
    // below.
    const ObjectId timeOfDayId = timeOfDay ? timeOfDay->Id : ObjectId::Invalid;
    const std::vector<TimeOfDayPostProcessQualitySettings>& entries =
        quality->CurrentQualitySettings()->TimeOfDayPostProcessSettings;
    const auto entry = std::ranges::find(entries, timeOfDayId, &TimeOfDayPostProcessQualitySettings::TimeOfDayId);
    if (entry == entries.end()) {
        Log::Warning("WeatherSystem::Unable to find postprocess settings for TOD {0}", timeOfDayId.GetName());
        return;
    }
    const bool rain = weather.Id == RainyId;
    const Asset<ColorGradingSettings>& grading =
        rain ? entry->OvercastColorGradingSettings : entry->ColorGradingSettings;
    // When the chosen grading is missing, no override is set and whatever was in force stays.
    if (grading)
        controller->SetColorGradingOverride(grading);
}

Step<> WeatherSystem::BakeSky() {
    Graphics& graphics = Graphics::Get();
    // Both early returns come before anything is created, so the scene's present reflection is
    // untouched.
    if (!graphics.Settings().RealtimeReflectionProbes) {
        Log::Warning("WeatherSystem::BakeSky, cannot bake realtime reflection probe cause it's disabled in quality "
                     "settings");
        co_return;
    }
    if ((Graphics::Info().CopyTextures & CopyRenderTargetToTexture) == 0)
        co_return;

    const Ref<SceneObject> capture = SceneObject::Create("EnvReflections");
    capture->GetTransform().SetPosition(Vec3(0.0f));
    // The probe draws only when told to, by RenderProbe below, and spreads its work over frames,
    // which is why the step then waits.
    const Ref<ReflectionProbe> probe = capture->AddComponent<ReflectionProbe>([&](ReflectionProbe& created) {
        created.CullingMask = SkyboxCullingMask;
        created.ClearFlags = ReflectionProbeClearFlags::Skybox;
        created.Hdr = true;
        created.BoxProjection = false;
        created.Mode = ReflectionProbeMode::Realtime;
        created.TimeSlicingMode = ReflectionProbeTimeSlicingMode::IndividualFaces;
        created.RefreshMode = ReflectionProbeRefreshMode::ViaScripting;
        created.Resolution = static_cast<int>(EnvReflectionResolution);
    });
    const int renderId = probe->RenderProbe();
    // The probe is tested on every pass because it may be destroyed during the wait, for instance
    // with its scene; the loop then ends and drawn is none.
    while (probe && !probe->IsFinishedRendering(renderId))
        co_await NextFrame();

    // Where nothing was drawn there is nothing to copy, and the scene keeps the reflection it had.
    const Asset<RenderTexture> drawn = probe ? probe->ShownTexture().As<RenderTexture>() : nullptr;
    const std::vector<Environment*>& environments = graphics.Scene().Environments;
    if (drawn && !environments.empty()) {
        // Linear light gets half-float channels, which keep brightness above 1 that 8-bit channels
        // would clamp.
        RenderTextureDescriptor descriptor{drawn->Width(), drawn->Height(),
                                           HoldsLinearLight(drawn->Format()) ? TextureFormat::Rgba16F
                                                                             : TextureFormat::Rgba8};
        descriptor.Dimension = TextureDimension::Cube;
        descriptor.Mipmaps = drawn->Mipmaps;
        SkyboxReflection = MakeAsset<RenderTexture>(descriptor);
        SkyboxReflection->Rename("SkyboxReflection");
        SkyboxReflection->Filter = FilterMode::Trilinear;
        graphics.Device().CopyToCube(*drawn, *SkyboxReflection, -1);
        // Smaller levels are computed from the picture, so this has to follow the copy.
        graphics.Device().GenerateMipmaps(*SkyboxReflection);
        Environment& environment = *environments.back();
        environment.CustomReflection = SkyboxReflection;
        environment.ReflectionMode = DefaultReflectionMode::Custom;
        environment.AmbientIntensity = 0.0f;
        environment.AmbientIntensity = 1.0f;
    }
    // The cube is a copy of its own, so the probe's object can go now, whether or not anything was
    // drawn.
    if (capture)
        capture->Destroy();
}

// Returns before the new capture is finished. As the old one is released first, a capture that
// cannot run leaves no captured sky.
void WeatherSystem::EditorBakeSky() {
    ReleaseSkyReflections();
    StartStep(BakeSky());
}

void WeatherSystem::ReleaseSkyReflections() {
    if (!SkyboxReflection)
        return;
    // Every environment is checked, not just the last, as the one that received the cube may no
    // longer be last. A different custom reflection is left in place.
    if (const Graphics* graphics = Runtime::Find<Graphics>())
        for (Environment* environment : graphics->Scene().Environments)
            if (environment->CustomReflection == SkyboxReflection)
                environment->CustomReflection = nullptr;
    SkyboxReflection = nullptr;
}

// The reference is emptied after the release, so a second call does nothing.
void WeatherSystem::ReleaseSkyMaterial() {
    if (SkyMaterialAssetReference) {
        SkyMaterialAssetReference.ReleaseAsset();
        SkyMaterialAssetReference = {};
    }
}

} // namespace Orvo::Velmora

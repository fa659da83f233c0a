/*
 * Keeps two snapshots of a scene, one for each weather, and switches between them. The constructor
 * takes the first look, has the weather system apply the second weather while frames run, builds a
 * second set of tyre effects beside the first, and takes the second look. Show then hands one of
 * the two to Apply, which writes the stored values back and swaps the wheel emitters and rain.
 * Materials are matched by position, so m_renderers and both looks' Materials must keep the same
 * length and order.
 */
#include "WeatherLooks.h"

#include "db/GameDBSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/LensFlare.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/pipeline/RenderScene.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/TrackManager.h"
#include "visuals/quality/PostProcessQualityController.h"
#include "visuals/reflection/PlanarReflection.h"
#include "visuals/skids/Skidmarks.h"
#include "visuals/tires/WheelParticlesManager.h"
#include "visuals/vehicle/VehicleRainController.h"
#include "visuals/weather/WeatherSystem.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Velmora::Gfx::WheelParticlesManager;

/// Frames that an application may take: it waits on the emitters' and the rain's instantiation.
constexpr int MostFrames = 600;

// Take and Apply both go through here, so they read and write the same environment, the last in
// the scene's list. Null when the list is empty.
Environment* SceneEnvironment() {
    const std::vector<Environment*>& environments = Graphics::Get().Scene().Environments;
    return environments.empty() ? nullptr : environments.back();
}

Ref<Velmora::PostProcessQualityController> PostProcess() {
    const Ref<QualitySystem> quality = QualitySystem::Instance();
    return quality ? quality->GetQualityController<Velmora::PostProcessQualityController>() : nullptr;
}

// Finds the emitters by name under the wheels' anchor, which is why two managers on one anchor
// need different names. A manager without an anchor gives null.
Ref<SceneObject> EmittersOf(const WheelParticlesManager& manager) {
    return manager.WheelsAnchor ? manager.WheelsAnchor->Owner().FindChild(manager.ObjectName() + "_particles")
                                : nullptr;
}

std::vector<Ref<SceneObject>> RainObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<Velmora::VehicleRainController>& rain : FindComponents<Velmora::VehicleRainController>(true))
        objects.emplace_back(rain->Owner());
    return objects;
}

// The condition is tested before each frame, so work already done costs none. At most MostFrames
// frames are run before it throws.
void RunUntil(const std::function<bool()>& done, const std::function<void()>& runFrame, std::string_view what) {
    for (int frame = 0; !done(); ++frame) {
        if (frame == MostFrames)
            throw std::runtime_error(fmt::format("{} did not end in {} frames", what, MostFrames));
        runFrame();
    }
}

} // namespace

// The weather system, the named weather and the race are all checked before anything in the scene
// is changed.
WeatherLooks::WeatherLooks(const std::string& second, const std::function<void()>& runFrame) {
    const Ref<WeatherSystem> weatherSystem = WeatherSystem::Instance();
    if (!weatherSystem)
        throw std::runtime_error("the race has no weather system");
    const Asset<DBWeather> weather = GameDBSystem::Instance()->GetWeather(ObjectId(second));
    if (!weather)
        throw std::runtime_error(fmt::format("there is no weather {}", second));
    const Ref<RaceGameState> state = RaceGameState::Current();
    const std::shared_ptr<RaceEvent> race = state ? RaceEventUtils::GetSingleRaceEvent(state->RaceEvent) : nullptr;
    if (!race)
        throw std::runtime_error("no race is being run");

    // Gathered once, before the second weather: the place in this list is the index into both
    // looks' Materials. Renderers created later are not in it.
    for (const Ref<MeshRenderer>& renderer : FindComponents<MeshRenderer>(true))
        m_renderers.push_back(renderer);
    // Must come before PlayerInit, which overwrites the values being kept here.
    m_looks[0] = Take();
    // A manager that has not finished its initialisation is passed over, and so gets no twin
    // below.
    for (const Ref<WheelParticlesManager>& manager : FindComponents<WheelParticlesManager>(true))
        if (manager->IsInitialized())
            m_looks[0].Wheels.emplace_back(manager, EmittersOf(*manager));
    // Also the list against which the second weather's rain is told apart further down.
    m_looks[0].Spawned = RainObjects();

    // The wheels already dressed stay as they are: the second weather's emitters are made below, beside them.
    for (const auto& [manager, emitters] : m_looks[0].Wheels)
        manager->Owner().SetActive(false);
    bool applied = false;
    // The application reports its end through the callback, possibly frames later, hence the loop
    // that runs frames. The race's own time of day is passed, so that only the weather differs.
    weatherSystem->PlayerInit(weather, race->TimeOfDay, [&applied] { applied = true; });
    RunUntil([&] { return applied; }, runFrame, "the weather's application");

    std::vector<Ref<WheelParticlesManager>> twins;
    for (const auto& [wheel, emitters] : m_looks[0].Wheels) {
        // The list holds plain components, but this look's entries were all added above from
        // WheelParticlesManager, so the cast holds.
        const auto& manager = static_cast<const WheelParticlesManager&>(*wheel);
        // The suffix keeps the emitters apart: a manager named "front" and a second weather "wet"
        // give "front-wet_particles" beside "front_particles", and EmittersOf finds each by its
        // own name.
        const Ref<SceneObject> owner = SceneObject::Create(manager.ObjectName() + "-" + second);
        // The fields are filled in the callback given to AddComponent, before Init is called on
        // the twin.
        twins.push_back(owner->AddComponent<WheelParticlesManager>([&](WheelParticlesManager& twin) {
            twin.VehicleDataProvider = manager.VehicleDataProvider;
            twin.WheelIndex = manager.WheelIndex;
            twin.WheelsAnchor = manager.WheelsAnchor;
        }));
        twins.back()->StartStep(twins.back()->Init());
    }
    // Initialisation goes on over several frames. EmittersOf is asked for the twins' emitters only
    // after it has ended.
    RunUntil([&] { return std::ranges::all_of(twins, [](const auto& twin) { return twin->IsInitialized(); }); },
             runFrame, "the second weather's tyre effects");
    // The owners were inactive just while the second set was made. From here on Apply switches the
    // managers and emitters themselves, not these owners.
    for (const auto& [manager, emitters] : m_looks[0].Wheels)
        manager->Owner().SetActive(true);

    m_looks[1] = Take();
    for (const Ref<WheelParticlesManager>& twin : twins)
        m_looks[1].Wheels.emplace_back(twin, EmittersOf(*twin));
    // Rain already present under the first weather stays in that look alone; the second receives
    // just what was added since. The two lists therefore share no object.
    for (const Ref<SceneObject>& rain : RainObjects())
        if (std::ranges::find(m_looks[0].Spawned, rain) == m_looks[0].Spawned.end())
            m_looks[1].Spawned.push_back(rain);

    // Only the renderers that the weathers dress differently are switched.
    for (size_t i = m_renderers.size(); i-- > 0;) {
        // Goes from the back, so an erasure moves only entries already looked at. The same index
        // is removed from the renderers and from both looks: if the middle one of three is equal
        // in both, index 1 leaves all three lists and the last moves to 1 in each.
        if (m_looks[0].Materials[i] == m_looks[1].Materials[i]) {
            m_renderers.erase(m_renderers.begin() + static_cast<std::ptrdiff_t>(i));
            for (Look& look : m_looks)
                look.Materials.erase(look.Materials.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The scene already has the second weather's values, but the first one's tyre effects and rain
    // are still on; this turns them off. It also agrees with m_shown, which starts at 1.
    Apply(m_looks[1]);
}

// Asking for the look already shown writes nothing, so values changed by other code in the
// meantime are not put back.
void WeatherLooks::Show(int look) {
    if (look == m_shown)
        return;
    m_shown = look;
    Apply(m_looks.at(static_cast<size_t>(look)));
}

// Copies what can be read straight from the scene. Wheels and Spawned are left empty, for the
// constructor to fill.
WeatherLooks::Look WeatherLooks::Take() const {
    Look look;
    // A renderer that is gone still gets an empty entry, so that the later indices keep their
    // meaning.
    for (const Ref<MeshRenderer>& renderer : m_renderers)
        look.Materials.push_back(renderer ? renderer->Materials : std::vector<Asset<Material>>{});
    // Without an environment these fields keep their defaults, and Apply skips them under the same
    // test.
    if (const Environment* environment = SceneEnvironment()) {
        look.Sky = environment->Sky;
        look.Fog = environment->Fog;
        look.FogColor = environment->FogColor;
        look.FogStart = environment->FogStart;
        look.FogEnd = environment->FogEnd;
        look.FogOpacity = environment->FogOpacity;
        look.FogDensity = environment->FogDensity;
        // The modes are held as plain integers and cast back to their enums in Apply.
        look.FogMode = static_cast<int>(environment->FogMode);
        look.ReflectionIntensity = environment->ReflectionIntensity;
        look.AmbientIntensity = environment->AmbientIntensity;
        look.ReflectionMode = static_cast<int>(environment->ReflectionMode);
        look.CustomReflection = environment->CustomReflection;
    }
    const Ref<WeatherSystem> weather = WeatherSystem::Instance();
    // The system is used without a test, as the constructor has already thrown if there was none.
    // The sun itself may be missing.
    if (const Ref<Light> sun = weather->SunLight) {
        look.SunTint = sun->Tint;
        look.SunIntensity = sun->Intensity;
    }
    // A missing flare is recorded as off, and so are missing skid marks and a missing reflection
    // below.
    look.Flare = weather->LensFlare && weather->LensFlare->IsEnabled();
    const Ref<Velmora::Skidmarks> skids = Velmora::Skidmarks::Instance();
    look.Skids = skids && skids->IsEnabled();
    const Ref<TrackManager> track = TrackManager::Instance();
    look.PlanarReflection = track && track->AsphaltPlanarReflection && track->AsphaltPlanarReflection->IsEnabled();
    if (const Ref<Velmora::PostProcessQualityController> postProcess = PostProcess())
        look.Grading = postProcess->ColorGradingOverride;
    return look;
}

// Takes one of the two elements of m_looks, not a copy: the look to switch off is found by
// comparing addresses.
void WeatherLooks::Apply(const Look& look) {
    // Renderers may have been destroyed since they were gathered, so each is tested; the index
    // still runs over all of them.
    for (size_t i = 0; i < m_renderers.size(); ++i)
        if (m_renderers[i])
            m_renderers[i]->Materials = look.Materials[i];
    if (Environment* environment = SceneEnvironment()) {
        environment->Sky = look.Sky;
        environment->Fog = look.Fog;
        environment->FogColor = look.FogColor;
        environment->FogStart = look.FogStart;
        environment->FogEnd = look.FogEnd;
        environment->FogOpacity = look.FogOpacity;
        environment->FogDensity = look.FogDensity;
        environment->FogMode = static_cast<FogKind>(look.FogMode);
        environment->ReflectionIntensity = look.ReflectionIntensity;
        environment->AmbientIntensity = look.AmbientIntensity;
        environment->ReflectionMode = static_cast<DefaultReflectionMode>(look.ReflectionMode);
        environment->CustomReflection = look.CustomReflection;
    }
    const Ref<WeatherSystem> weather = WeatherSystem::Instance();
    if (const Ref<Light> sun = weather->SunLight) {
        sun->Tint = look.SunTint;
        sun->Intensity = look.SunIntensity;
    }
    if (weather->LensFlare)
        weather->LensFlare->SetEnabled(look.Flare);
    if (const Ref<Velmora::Skidmarks> skids = Velmora::Skidmarks::Instance())
        skids->SetEnabled(look.Skids);
    if (const Ref<TrackManager> track = TrackManager::Instance(); track && track->AsphaltPlanarReflection)
        track->AsphaltPlanarReflection->SetEnabled(look.PlanarReflection);
    if (const Ref<Velmora::PostProcessQualityController> postProcess = PostProcess(); postProcess && look.Grading)
        postProcess->SetColorGradingOverride(look.Grading);

    // The other weather's emitters stop where they are; this one's go on from where they stopped.
    const Look& other = &look == &m_looks[0] ? m_looks[1] : m_looks[0];
    // The other look is switched off first, managers before their emitters. Both references are
    // tested, as either may be null.
    for (const auto& [manager, emitters] : other.Wheels) {
        if (manager)
            manager->SetEnabled(false);
        if (emitters)
            emitters->SetActive(false);
    }
    for (const Ref<SceneObject>& spawned : other.Spawned)
        if (spawned)
            spawned->SetActive(false);
    // The reverse order of switching off: the emitters are active again before their manager is
    // enabled.
    for (const auto& [manager, emitters] : look.Wheels) {
        if (emitters)
            emitters->SetActive(true);
        if (manager)
            manager->SetEnabled(true);
    }
    for (const Ref<SceneObject>& spawned : look.Spawned)
        if (spawned)
            spawned->SetActive(true);
}

} // namespace Orvo::VKZ

#include "EffectsBench.h"

#include "Figures.h"
#include "FrameBench.h"
#include "app/FramePacer.h"
#include "app/Launch.h"
#include "platform/device/Application.h"
#include "platform/graphics/ParticleSystem.h"
#include "support/race/RaceScript.h"
#include "visuals/skids/Skidmarks.h"
#include "visuals/skids/WheelSkid.h"
#include "visuals/tires/WheelParticlesManager.h"
#include "visuals/vehicle/VehicleRainController.h"

namespace Orvo::VKZ {
namespace {

/// Race seconds: from the start, through the first corners, with the field together.
constexpr double FirstSecond = 0.5, LastSecond = 25.0;
/// Frames in a turn: long enough that the switch itself is lost in it, short enough that both see the same race.
constexpr int TurnFrames = 10;

/// The objects that hold the effects: each wheel's managers and skids, their emitters, and the skid marks.
std::vector<Ref<SceneObject>> EffectObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<Velmora::Gfx::WheelParticlesManager>& manager :
         FindComponents<Velmora::Gfx::WheelParticlesManager>(true)) {
        objects.emplace_back(manager->Owner());
        if (const Ref<Transform> anchor = manager->WheelsAnchor)
            if (const Ref<SceneObject> emitters = anchor->Owner().FindChild(manager->ObjectName() + "_particles"))
                objects.push_back(emitters);
    }
    for (const Ref<Velmora::WheelSkid>& skid : FindComponents<Velmora::WheelSkid>(true))
        objects.emplace_back(skid->Owner());
    if (const Ref<Velmora::Skidmarks> marks = Velmora::Skidmarks::Instance())
        objects.emplace_back(marks->Owner());
    for (const Ref<Velmora::VehicleRainController>& rain : FindComponents<Velmora::VehicleRainController>(true))
        objects.emplace_back(rain->Owner());
    return objects;
}

} // namespace

DataNode MeasureEffects(BenchOptions& options) {
    // In the rain every wheel sprays, and the rain falls round the player: the most that the effects do at once.
    const RaceSetup setup = {.Track = options.Text("track", "aldmere"),
                             .Laps = 3,
                             .Riders = 20,
                             .Weather = options.Text("weather", "Rainy")};
    const std::string quality = options.Text("quality", "low");
    options.ExpectAllRead();

    OpenDevices({.Title = "VKZ", .Size = {1280, 720}, .VerticalSync = false});
    FramePacer pacer;
    RaceScript::SetFrameRunner([&] { pacer.RunFrame(); });
    RaceScript::HoldMenu();
    RaceScript::Boot();
    ChooseQuality(quality);
    RaceScript::ConfigureRace(setup);
    RaceScript::LeaveMenu();
    RaceScript::RunUntilState("PreRace");
    RaceScript::RunUntilTravelComplete();
    RaceScript::SkipIntro();
    RaceScript::RunUntilStart();
    RaceScript::Human()->SetAIControlled(true);
    Application::SetTargetFrameRate(0);
    const double start = Time::PreciseNow();
    const auto raceSeconds = [&] { return Time::PreciseNow() - start; };
    if (!RaceScript::RunUntil([&] { return raceSeconds() >= FirstSecond; }, 60.0))
        throw std::runtime_error("the race did not run");

    const std::vector<Ref<SceneObject>> effects = EffectObjects();
    if (effects.empty())
        throw std::runtime_error("the race has no tyre effects");
    std::array<double, 2> cpuSeconds{}; // off, on
    std::array<int, 2> frames{};
    double particles = 0.0;
    for (bool on = true; raceSeconds() < LastSecond; on = !on) {
        for (const Ref<SceneObject>& object : effects)
            if (object)
                object->SetActive(on);
        pacer.RunFrame(); // the switch's own frame counts for neither
        const double cpuStart = ProcessCpuSeconds();
        for (int frame = 0; frame < TurnFrames; ++frame)
            pacer.RunFrame();
        cpuSeconds[on] += ProcessCpuSeconds() - cpuStart;
        frames[on] += TurnFrames;
        if (on)
            for (const Ref<ParticleSystem>& system : FindComponents<ParticleSystem>())
                particles += system->ParticleCount();
    }
    const double off = cpuSeconds[0] / frames[0], on = cpuSeconds[1] / frames[1];
    DataNode figures = DataNode::Map();
    figures.Set("quality", quality);
    figures.Set("cpu_seconds_per_frame_off", std::round(off * 1e5) / 1e5);
    figures.Set("cpu_seconds_per_frame_on", std::round(on * 1e5) / 1e5);
    figures.Set("cost_percent", Rounded(100.0 * (on - off) / off));
    figures.Set("particles_mean", Rounded(particles / (frames[1] / TurnFrames)));
    const Ref<Velmora::Skidmarks> marks = Velmora::Skidmarks::Instance();
    figures.Set("skid_sections", marks ? marks->NextIndex() : 0);
    figures.Set("frames", frames[0] + frames[1]);
    return figures;
}

} // namespace Orvo::VKZ

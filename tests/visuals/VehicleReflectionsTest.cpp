/*
 * Checks the reflection probe that a vehicle carries: the box it covers, and how quality levels
 * and direct settings switch it. The first test sets up a probe on a small hand-made vehicle. The
 * second goes through a race in one sequence, from the high level to direct calls, the override
 * and at last the low level, and its later steps build on the state left by the earlier ones.
 */
#include "visuals/vehicle/VehicleReflections.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/MathMatchers.h"
#include "support/game/RaceTest.h"
#include "vehicle/VKZBike.h"
#include "visuals/quality/QualitySystem.h"
#include "visuals/quality/VehicleReflectionQualityController.h"

namespace Orvo::VKZ {
namespace {

using Velmora::BaseVehicleReflections;
using Velmora::QualitySystem;
using Velmora::ReflectionResolution;
using Velmora::ReflectionTimeSlicing;
using Velmora::VehicleReflections;

class VehicleReflectionsTest : public RaceTest {
protected:
    // Needs a running QualitySystem, as the setting is stored under that system's own variable.
    // The race test therefore boots to the menu before its first call.
    static void Choose(std::string_view level) {
        PlayerDataSystem::GetContainer<SettingsData>()->SetValue(QualitySystem::Instance()->settingVariable,
                                                                 ObjectId(level));
    }
    static Ref<VehicleReflections> ReflectionsOf(const Ref<VKZBike>& bike) {
        return bike->Owner().GetComponentInChildren<VehicleReflections>(true);
    }
};

TEST_F(VehicleReflectionsTest, TheProbeStandsAtTheCentreOfTheEnabledMeshesGrownByTheOffset) {
    // Only Body should count. The disabled mesh 30 away and the sprite 40 up would stretch the box
    // far beyond the expected size if they were included, and the probe starts off-centre in both
    // position and Center to show that setup corrects it.
    const Ref<SceneObject> vehicle = Spawn(R"(
        position: [1, 2, 3]
        children:
          Body: {scale: [2, 1, 4], MeshRenderer: {Mesh: 'shapes/basic.shapes#Cube'}}
          Off: {position: [30, 0, 0], MeshRenderer: {enabled: false, Mesh: 'shapes/basic.shapes#Cube'}}
          Badge: {position: [0, 40, 0], SpriteRenderer: {}}
          Probe: {position: [9, 9, 9], ReflectionProbe: {Center: [1, 1, 1]}, BaseVehicleReflections: {ReflectionsProbe: .}})");
    const Ref<BaseVehicleReflections> reflections = vehicle->GetComponentInChildren<BaseVehicleReflections>();
    reflections->SetupReflectionProbe(*vehicle);
    const Bounds box = reflections->ReflectionsProbe->WorldBounds();
    EXPECT_THAT(box.Center, IsNear(Vec3(1, 2, 3), 1e-4f));
    // The unit cube scaled to 2 by 1 by 4 grows by 1 on each axis, to 3 by 2 by 5.
    EXPECT_THAT(box.Size(), IsNear(Vec3(3, 2, 5), 1e-4f));
}

TEST_F(VehicleReflectionsTest, AtHighOnlyTheFollowedBikeHasALitProbeAndAtLowNoBikeHasOne) {
    BootToMenu();
    // The level is chosen before the race is entered, so the bikes are expected to have it applied
    // by the time they are inspected.
    Choose("high");
    GoToRace({.Riders = 3});
    const auto probeOf = [](const Ref<VehicleReflections>& reflections) -> ReflectionProbe& {
        return *reflections->ReflectionsProbe;
    };
    for (const Ref<VKZBike>& bike : Bikes()) {
        const Ref<VehicleReflections> reflections = ReflectionsOf(bike);
        ASSERT_TRUE(reflections);
        const bool followed = bike == HumanBike();
        SCOPED_TRACE(followed ? "followed" : "rival");
        EXPECT_TRUE(reflections->IsEnabled());
        // Rivals keep the component enabled and share the mode, resolution and slicing below; just
        // the probe itself is off for them.
        EXPECT_EQ(probeOf(reflections).IsEnabled(), followed);
        EXPECT_EQ(probeOf(reflections).Mode, ReflectionProbeMode::Realtime);
        EXPECT_EQ(probeOf(reflections).RefreshMode, ReflectionProbeRefreshMode::EveryFrame);
        EXPECT_EQ(probeOf(reflections).TimeSlicingMode, ReflectionProbeTimeSlicingMode::IndividualFaces);
        EXPECT_EQ(probeOf(reflections).Resolution, 64);
        EXPECT_TRUE(probeOf(reflections).WorldBounds().Contains(bike->GetTransform().Position() + Vec3(0, 0.8f, 0)));
        for (const Ref<MeshRenderer>& renderer : bike->Owner().GetComponentsInChildren<MeshRenderer>())
            EXPECT_EQ(renderer->ReflectionProbeUsage, ReflectionProbeUsage::BlendProbesAndSkybox);
    }

    // Off through the settings: the component and its probe go off, and the renderers outside the excluded layers move.
    const Ref<VehicleReflections> players = ReflectionsOf(HumanBike());
    // Despite their names, both fields take a single layer as Layers::Find returns it: the layer
    // for renderers when reflections are off, then the one for when they are on.
    players->VehicleUnselectedLayerMask = Layers::Find("Scenery");
    players->VehicleSelectedLayerMask = Layers::Find("Default");
    const std::vector<Ref<MeshRenderer>> renderers = HumanBike()->Owner().GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    const Ref<MeshRenderer> excluded = renderers.front();
    excluded->Owner().SetLayer(Layers::Find("Vehicle"));
    // Set by hand before the switch, so that the check further down can show whether switching
    // overwrites it.
    excluded->ReflectionProbeUsage = ReflectionProbeUsage::Off;
    // Gathered before the switch, which changes the layers this test reads, and after one renderer
    // was moved to "Vehicle" above.
    std::vector<Ref<MeshRenderer>> kept; // on excluded layers
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (players->ExcludedGameObjectLayers.Contains(renderer->Owner().GetLayer()))
            kept.push_back(renderer);
    // At least one renderer has to lie outside the excluded layers, or the check for moved
    // renderers would prove nothing.
    ASSERT_LT(kept.size(), renderers.size());
    players->SetReflectionSettings(false);
    EXPECT_FALSE(players->IsEnabled());
    EXPECT_FALSE(probeOf(players).IsEnabled());
    EXPECT_EQ(probeOf(players).Mode, ReflectionProbeMode::Baked);
    EXPECT_EQ(probeOf(players).Resolution, 64) << "the probe keeps its size";
    // Compares two truths: a renderer is on "Scenery" exactly when it is not among the kept ones.
    // This catches both one that failed to move and one that moved wrongly.
    for (const Ref<MeshRenderer>& renderer : renderers)
        EXPECT_EQ(Layers::NameOf(renderer->Owner().GetLayer()) == "Scenery", std::ranges::count(kept, renderer) == 0)
            << renderer->ObjectName();
    EXPECT_EQ(excluded->ReflectionProbeUsage, ReflectionProbeUsage::Off) << "what uses no probe keeps to that";

    players->SetReflectionSettings(true, ReflectionResolution::Low, ReflectionTimeSlicing::NoTimeSlicing);
    EXPECT_TRUE(probeOf(players).IsEnabled());
    // Low means 256 here, distinct from the 64 left over from the high level, so the new size must
    // have come from this call.
    EXPECT_EQ(probeOf(players).Resolution, 256);
    EXPECT_EQ(probeOf(players).TimeSlicingMode, ReflectionProbeTimeSlicingMode::NoTimeSlicing);
    EXPECT_EQ(Layers::NameOf(renderers.back()->Owner().GetLayer()), "Default");

    // The debug override wins over the level; the low level has no entry, and so no vehicle probe.
    QualitySystem& quality = *QualitySystem::Instance();
    quality.OverrideActive = true;
    // The settings passed are the current ones, unchanged, so the jump from 256 to 512 comes from
    // the override flag.
    HumanBike()->Owner().GetComponentInChildren<Velmora::VehicleReflectionQualityController>()->SetQuality(
        *quality.CurrentQualitySettings());
    EXPECT_EQ(probeOf(players).Resolution, 512);
    // Cleared before the level changes, since an active override would hide the effect of choosing
    // "low". No frames are run afterwards: the change has to reach the bikes at once.
    quality.OverrideActive = false;
    Choose("low");
    for (const Ref<VKZBike>& bike : Bikes()) {
        EXPECT_FALSE(ReflectionsOf(bike)->IsEnabled());
        EXPECT_FALSE(probeOf(ReflectionsOf(bike)).IsEnabled());
    }
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Sets up tyre effects for a few grounds and weathers and follows them from the table of settings
 * to the emitters of one wheel. TireFX merges the common entries with those of the current
 * weather, and a WheelParticlesManager builds its emitters from the result and switches them by
 * the ground under its wheel. The tests therefore choose the weather and put the wheel on the
 * ground before they run Init. A last pair of tests covers the slip value, which builds up over
 * time, and a run in which no frames are drawn.
 */
#include "db/WeatherRecords.h"
#include "support/DrawnFrames.h"
#include "visuals/FakeWheels.h"
#include "visuals/tires/TireFX.h"
#include "visuals/tires/WheelParticlesManager.h"

namespace Orvo::Velmora {
namespace {

using Gfx::WheelParticlesController;
using Gfx::WheelParticlesManager;

/// Asphalt smokes, gravel dusts, and a wet weather sprays on asphalt; grass shares the dust of gravel. The frames are
/// drawn unless Drawn is false.
template<bool Drawn = true>
class TyreEffects : public RuntimeTest {
public:
    TyreEffects() {
        if (Drawn)
            DrawFrames();
        // The controllers and providers of the template start disabled, so an emitter that is
        // found enabled was switched on by its manager.
        WriteFile("test/effect.yaml", R"(
            WheelParticlesController: {enabled: false, RootParticleSystem: ., Culler: .}
            ParticleSystem: {Emission: {RateOverTime: 50}}
            ParticlesCuller: {ParticleSystems: [.], FrustumTest: false}
            WheelRadiusProvider: {enabled: false}
            WheelParticlesShapeModuleController:
              {enabled: false, ParticleSystems: [.], WheelRadiusProvider: .:WheelRadiusProvider}
            )");
        WriteFile("test/bare.yaml", "ParticleSystem: {}");
        WriteFile("test/grounds.yaml", R"(
            class: PhysicMaterial
            assets: {Asphalt: {}, Gravel: {}, Grass: {}, Ice: {}})");
        // Wet and WetAgain are two assets with one id, which shows whether weathers are compared
        // by asset or by id.
        WriteFile("test/weathers.yaml", R"(
            class: VKZDBWeather
            assets: {Wet: {Id: Wet}, Dry: {Id: Dry}, WetAgain: {Id: Wet}})");
        // Gravel and Grass name the same template. The wet weather lists Asphalt alone, so the
        // other two grounds must come from the common settings.
        TireFX = Spawn<Velmora::TireFX>(R"(
            TireFX:
              CommonSettings:
                - {PhysicMaterial: test/grounds#Asphalt, _ParticlePrefab: effects/smoke}
                - {PhysicMaterial: test/grounds#Gravel, _ParticlePrefab: test/effect}
                - {PhysicMaterial: test/grounds#Grass, _ParticlePrefab: test/effect}
              WeathersSettings:
                - {Weather: test/weathers#Wet, Settings: [{PhysicMaterial: test/grounds#Asphalt, _ParticlePrefab: effects/spray}]}
            )");
        // The slash leads both references from the child back to the root, where FakeWheels
        // provides the state of wheel 5.
        Bike = Spawn<FakeWheels>("{FakeWheels: {}, children: {Wheel: {WheelParticlesManager: {VehicleDataProvider: /, "
                                 "WheelIndex: 5, WheelsAnchor: /}}}}");
        Manager = Bike->Owner().GetComponentInChildren<WheelParticlesManager>();
    }

    static Asset<PhysicMaterial> Ground(std::string_view name) {
        return Assets().Load<PhysicMaterial>(fmt::format("test/grounds#{}", name));
    }
    static Asset<DBWeather> Weather(std::string_view name) {
        return Assets().Load<VKZ::VKZDBWeather>(fmt::format("test/weathers#{}", name));
    }
    // Gives a line such as "Gravel test/effect" for each entry, in the order of TireFX, so a test
    // can compare content and order at once.
    std::vector<std::string> Table() const {
        std::vector<TireFX::FXSettings> settings;
        TireFX->GetAllSettings(settings);
        std::vector<std::string> table;
        for (const auto& entry : settings)
            table.push_back(entry.PhysicMaterial->AssetName() + " " + entry._ParticlePrefab.RuntimeKey());
        return table;
    }

    Ref<Velmora::TireFX> TireFX;
    Ref<FakeWheels> Bike;
    Ref<WheelParticlesManager> Manager;
};

using TyreEffectsTest = TyreEffects<>;
using UnwatchedTyreEffectsTest = TyreEffects<false>;

TEST_F(TyreEffectsTest, AWeatherReplacesTheCommonEntriesOfItsGroundsAndKeepsTheirOrder) {
    TireFX->SetWeather(Weather("Wet"));
    // The spray takes the place of the smoke and is not added at the end.
    EXPECT_THAT(Table(), testing::ElementsAre("Asphalt effects/spray", "Gravel test/effect", "Grass test/effect"));
    ASSERT_NE(TireFX->GetCurrentWeatherSettings(), nullptr);
    TireFX::FXSettings found;
    // No entry names Ice, so the lookup reports failure.
    EXPECT_FALSE(TireFX->GetSettings(Ground("Ice"), found));
    ASSERT_TRUE(TireFX->GetSettings(Ground("Asphalt"), found));
    EXPECT_EQ(found._ParticlePrefab.RuntimeKey(), "effects/spray");

    TireFX->SetWeather(Weather("WetAgain"));
    EXPECT_EQ(Table().front(), "Asphalt effects/spray") << "weathers are known by their id";

    // Dry has no settings of its own: the current weather's entry is null and the smoke comes
    // back.
    TireFX->SetWeather(Weather("Dry"));
    EXPECT_EQ(TireFX->GetCurrentWeatherSettings(), nullptr);
    EXPECT_THAT(Table(), testing::ElementsAre("Asphalt effects/smoke", "Gravel test/effect", "Grass test/effect"));
}

TEST_F(TyreEffectsTest, GroundsThatShareATemplateShareAnEmitterThatStaysOnAcrossThem) {
    TireFX->SetWeather(Weather("Dry"));
    // The wheel must have a state before Init, which otherwise gives up, as a later test shows.
    Bike->Ground(5, {0, 0, 0}, Ground("Gravel"));
    RunStep(Manager->Init());
    ASSERT_TRUE(Manager->IsInitialized());
    const auto& emitters = Manager->GetEmittersMap();
    // Three grounds are mapped but only two emitters exist, as the equal templates of Gravel and
    // Grass are built once.
    ASSERT_EQ(emitters.size(), 3u);
    EXPECT_EQ(*emitters.TryGet(Ground("Gravel")), *emitters.TryGet(Ground("Grass")));
    EXPECT_NE(*emitters.TryGet(Ground("Gravel")), *emitters.TryGet(Ground("Asphalt")));
    EXPECT_EQ(Bike->Owner().FindChild("Wheel_particles")->ChildCount(), 2);

    RunFrames(2);
    const Ref<WheelParticlesController> dust = Manager->GetParticlesController();
    ASSERT_TRUE(dust);
    EXPECT_TRUE(dust->IsEnabled());
    EXPECT_TRUE(dust->RootParticleSystem->IsEmitting());

    // Grass leads to the same emitter, which must stay enabled and not be stopped by the ground
    // that was left.
    Bike->Wheels[5].collision.groundMaterial = Ground("Grass");
    RunFrames(2);
    EXPECT_EQ(Manager->GetParticlesController(), dust);
    EXPECT_TRUE(dust->IsEnabled());

    // The ground changes to Asphalt as well, to show that it is not looked at while the wheel is
    // in the air.
    Bike->Wheels[5].isGrounded = false;
    Bike->Wheels[5].collision.groundMaterial = Ground("Asphalt");
    RunFrames(2);
    EXPECT_EQ(Manager->GetParticlesController(), dust) << "a wheel in the air keeps its emitter";

    Bike->Wheels[5].isGrounded = true;
    // Back on the ground, Ice has no template, so the manager is left without an emitter and has
    // to switch the old one off.
    Bike->Wheels[5].collision.groundMaterial = Ground("Ice");
    RunFrames(2);
    EXPECT_FALSE(Manager->GetParticlesController());
    EXPECT_FALSE(dust->IsEnabled());
    EXPECT_FALSE(dust->RootParticleSystem->IsEmitting()) << "what is out lives on, but no more comes";
}

TEST_F(TyreEffectsTest, AnEmitterKnowsItsWheelsRadiusFromItsFirstActivation) {
    TireFX->SetWeather(Weather("Dry"));
    // The radius is set before Init, so it is there when the emitter is first switched on. It ends
    // up both as the radius of the shape and as its height.
    Bike->Ground(5, {0, 0, 0}, Ground("Gravel")).radius = 0.31f;
    RunStep(Manager->Init());
    RunFrames(2);
    const Ref<WheelParticlesController> dust = Manager->GetParticlesController();
    ASSERT_TRUE(dust);
    EXPECT_FLOAT_EQ(dust->RootParticleSystem->Shape.Radius, 0.31f);
    EXPECT_FLOAT_EQ(dust->RootParticleSystem->Shape.Position.y, 0.31f);
}

TEST_F(TyreEffectsTest, AManagerWithoutItsWheelOrATemplateWithoutAControllerMakesNothing) {
    TireFX->SetWeather(Weather("Dry"));
    // The wheel was never put on a ground, so its state can't be read. The manager logs this once
    // and disables itself.
    RunStep(Manager->Init());
    EXPECT_EQ(TakeErrors("cannot Get State of wheel @ index 5"), 1);
    EXPECT_FALSE(Manager->IsEnabled());
    EXPECT_FALSE(Manager->IsInitialized());

    // The common settings are replaced directly, so the weather is set again afterwards to have
    // the table rebuilt from them.
    TireFX->CommonSettings = {{Ground("Ice"), AssetReference("test/bare")}};
    TireFX->SetWeather(Weather("Dry"));
    const Ref<FakeWheels> other = Spawn<FakeWheels>(
        "{FakeWheels: {}, children: {W: {WheelParticlesManager: {VehicleDataProvider: /, WheelIndex: 4}}}}");
    other->Ground(4, {});
    const auto manager = other->Owner().GetComponentInChildren<WheelParticlesManager>();
    RunStep(manager->Init());
    EXPECT_EQ(TakeWarnings("hasnt a particles controller, please add it on test/bare"), 1);
    // Unlike a missing wheel, a template without a controller is no failure of Init: it ends
    // normally with an empty map.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->GetEmittersMap().empty());
}

/// Full slip on a fully loaded wheel, then none.
TEST_F(TyreEffectsTest, TheSlipValueFillsWithSlipAndDrainsWithout) {
    // The value is driven by a time that grows while the wheel slips. After 3 s of slip it is (3.0
    // - 0.8) / 5.2, about 0.42, so it starts to rise at 0.8 s.
    WheelSlipProvider& slip = *Spawn<WheelSlipProvider>("WheelSlipProvider: {}");
    slip.WheelState = {.isGrounded = true, .combinedSlip = 5.0f, .normalizedLoad = 1.0f};
    const auto run = [&](float seconds) { RunSeconds(seconds); };
    run(3.0f);
    EXPECT_NEAR(slip.SlipTime, 3.0f, 0.05f);
    EXPECT_NEAR(slip.GetValue(), (3.0f - 0.8f) / 5.2f, 0.01f);

    // Half a second in the air takes 1.5 s off the time, three times as fast as it grew, but the
    // value is not updated until the wheel is down again.
    slip.WheelState.isGrounded = false;
    run(0.5f);
    EXPECT_NEAR(slip.SlipTime, 1.5f, 0.05f);
    EXPECT_NEAR(slip.GetValue(), (3.0f - 0.8f) / 5.2f, 0.01f) << "in the air the value holds";

    slip.WheelState.isGrounded = true;
    // A slip of 0.5 no longer counts. The remaining 1.5 s drain within the second, the time stops
    // at zero, and the value follows it.
    slip.WheelState.combinedSlip = 0.5f;
    run(1.0f);
    EXPECT_FLOAT_EQ(slip.SlipTime, 0.0f);
    EXPECT_FLOAT_EQ(slip.GetValue(), 0.0f);
}

// The wheel and the weather are as in the tests that do get an emitter, so the lack of drawing is
// the one reason for the manager to stay idle.
TEST_F(UnwatchedTyreEffectsTest, WhereNothingIsDrawnAManagerMakesNoEmitterAndStaysIdle) {
    TireFX->SetWeather(Weather("Dry"));
    Bike->Ground(5, {0, 0, 0}, Ground("Gravel"));
    RunStep(Manager->Init());
    RunFrames(2);
    EXPECT_FALSE(Manager->IsInitialized());
    EXPECT_FALSE(Manager->GetParticlesController());
    EXPECT_FALSE(Bike->Owner().FindChild("Wheel_particles")) << "no template was made";
    EXPECT_TRUE(FindComponents<WheelParticlesController>().empty());
}

} // namespace
} // namespace Orvo::Velmora

/*
 * Checks the markers that show the way ahead of a bike, both those drawn as instances and those
 * that are separate objects. The bike's velocity is set by hand with the physics stopped, so
 * colour can be tested by speed while the bike stays where it was put. The controller's setting
 * turns the instanced markers on and off.
 */
#include "platform/physics/Physics.h"
#include "race/RingTest.h"
#include "render/hints/SplineHintRenderer.h"
#include "render/hints/SplineHintRendererController.h"
#include "support/DrawnFrames.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

class HintsTest : public RingTest {
public:
    HintsTest() {
        DrawFrames();
        Start({101});
        // With no physics step the velocity given in ShowAt is only read, and the bike stays at
        // 101 m however many frames run.
        Physics::SetAutoSimulation(false);
    }

    void ShowAt(float speed) {
        Body(0).SetVelocity(Body(0).Forward() * speed);
        RunFrames();
    }
    Ref<SplineHintRendererController> SpawnHints() {
        Settings = LoadPlayerSettings(*this);
        const auto hints = Spawn<SplineHintRendererController>("base: casts/race/hints");
        hints->SplineHintsRenderer()->SetData(TrackManager::Instance()->Spline(), Bikes[0]);
        Settings->SetValue(hints->splineVisualizationSetting, true);
        return hints;
    }

    Ref<SettingsData> Settings;
};

TEST_F(HintsTest, MarkersLieAheadAndTurnFromGreenToRedWithSpeed) {
    InstancedSplineHintsRenderer& hints = *SpawnHints()->SplineHintsRenderer();
    // Red less green of the furthest marker: -1 is pure green, 0 an even mix, 1 pure red.
    const auto redness = [&] { return hints.Colors().back().x - hints.Colors().back().y; };

    ShowAt(0.5f * MaxSpeed);
    // Column 3 of the matrix is the translation; the bike is at 101 m, so this marker lies about
    // 20 m ahead.
    EXPECT_THAT(Vec3(hints.Placements()[10][3]), IsNear(At(121.0f), 1.1f));
    EXPECT_LT(hints.Colors().front().w, 0.1f);
    EXPECT_FLOAT_EQ(hints.Colors().back().w, hints.AlphaMinMax.y);
    EXPECT_LT(redness(), -0.5f);
    ShowAt(MaxSpeed + 1.0f);
    EXPECT_NEAR(redness(), 0.0f, 0.2f);

    // Culled, as no camera looks at them, they are placed and coloured but not handed over to be drawn: what is
    // counted is their own work.
    hints.EnableCulling = true;
    // Counted only after earlier frames have run, so buffers that grow on first use do not show up
    // here.
    const auto before = AllocationCount();
    ShowAt(MaxSpeed + hints.DeltaMsToRed);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_GT(redness(), 0.5f);
}

TEST_F(HintsTest, TheSettingSwitchesThemDuringARace) {
    const Ref<SplineHintRendererController> hints = SpawnHints();
    // SpawnHints leaves the setting on, so starting with false makes both steps a real change.
    for (const bool shown : {false, true}) {
        Settings->SetValue(hints->splineVisualizationSetting, shown);
        EXPECT_EQ(hints->SplineHintsRenderer()->IsEnabled(), shown);
    }
}

TEST_F(HintsTest, SeparateMarkersKeepAheadOfTheBikeWhicheverWayItGoes) {
    WriteFile("marker.yaml", "MeshRenderer: {}");
    const auto hints = Spawn<SplineHintRenderer>(R"(
        SplineHintRenderer:
          SplineRendererElementPrefab: marker
          SplineRendererElementMaterial: materials/hint
          SplineRendererElementQuantity: 2
          SplineElementGradient: [[0, "#00ff00"], [1, "#ff0000"]]
          DistanceOffset: 4
          YOffset: 0)");
    hints->Init();
    RunFrames(5);
    const SceneObject& marker = hints->Owner().Child(1);

    Ride(0, 10);
    ShowAt(MaxSpeed);
    // The markers stand at multiples of the 4 m offset: from 111 m the next are 112 and 116, and
    // from 91 m, after riding back, 92 and 96. Child 1 is the second of them.
    EXPECT_THAT(marker.GetTransform().Position(), IsNear(At(116.0f), 0.01f));
    EXPECT_NEAR(marker.GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor().R, 0.5f, 0.01f);
    Ride(0, -20);
    RunFrames();
    EXPECT_THAT(marker.GetTransform().Position(), IsNear(At(96.0f), 0.01f));
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Moves a camera along a circuit's median spline and checks which scenery renderers the occlusion
 * system leaves drawn at each stop. The fixture ties the system to the camera and keeps its
 * renderer table; the test turns that table into a string of one character per renderer, so two
 * occlusion states compare as two strings. The parameter names the track whose scenery and spline
 * are loaded.
 */
#include "race/track/Spline.h"
#include "support/RuntimeTest.h"
#include "visuals/occlusion/MeshRenderersReferenceSystem.h"
#include "visuals/occlusion/OcclusionSystem.h"

namespace Orvo::Velmora {
namespace {

/// The occlusion that the bake made for each circuit, ridden round the lap.
class CircuitOcclusion : public RuntimeTest, public testing::WithParamInterface<const char*> {
protected:
    CircuitOcclusion() {
        Spawn(fmt::format("base: tracks/{}/scenery", GetParam()));
        camera = SceneObject::Create("Camera");
        RunFrames();
        system = OcclusionSystem::Instance();
        system->Target = camera->GetTransform();
        table = system->MeshRenderersReferenceSystem;
    }

    /// A letter for each renderer of the table: whether it is drawn.
    std::string Shown() const {
        std::string shown;
        for (const Ref<MeshRenderer>& renderer : table->MeshRenderers)
            shown += renderer->IsEnabled() ? '+' : '.';
        return shown;
    }

    Ref<SceneObject> camera;
    Ref<OcclusionSystem> system;
    Ref<MeshRenderersReferenceSystem> table;
};

TEST_P(CircuitOcclusion, HidesTheSameWhicheverWayTheCameraCameAndAllOutside) {
    ASSERT_TRUE(system && system->HasGrid());
    ASSERT_TRUE(table);
    EXPECT_FALSE(system->AutoLoadData) << "let go once loaded";
    // Comparing with this string also checks that the table's list is as long as NumRenderers()
    // says.
    const std::string all(static_cast<size_t>(table->NumRenderers()), '+');
    EXPECT_EQ(Shown(), all) << "the scene saves them all shown";

    const Asset<Spline> line = Assets().Load<Spline>(fmt::format("tracks/{}/median.spline", GetParam()));
    int samples = 0;
    size_t hidden = 0;
    for (int index = 0; index < line->PointsCount(); index += 15) {
        for (const float height : {1.5f, 9.0f}) {
            camera->GetTransform().SetPosition(line->PointAt(index).Position() + Vec3(0.0f, height, 0.0f));
            RunFrames();
            ASSERT_EQ(system->State, OcclusionSystem::EState::InsideGrid) << index;
            // Reached from the previous stop with the system running, so it depends on the update
            // from one place to the next.
            const std::string ridden = Shown();
            // Straight in from outside, along another way.
            system->SetEnabled(false);
            ASSERT_EQ(Shown(), all);
            // Switching off has shown everything again, so the hidden set is built up afresh here
            // and must come out the same.
            system->SetEnabled(true);
            RunFrames();
            ASSERT_EQ(Shown(), ridden) << "point " << index;
            hidden += static_cast<size_t>(std::ranges::count(ridden, '.'));
            ++samples;
        }
    }
    // The mean hidden fraction: 40 hidden over 4 samples of 200 renderers gives 40 / 4 / 200 =
    // 0.05.
    const double share = static_cast<double>(hidden) / samples / static_cast<double>(all.size());
    EXPECT_GT(share, 0.01) << "the land hides a part of the scenery from the road";

    // One unit below the grid's origin on each axis, hence outside it.
    camera->GetTransform().SetPosition(system->CellsGridOrigin - Vec3(1.0f));
    RunFrames();
    EXPECT_EQ(Shown(), all);
}

INSTANTIATE_TEST_SUITE_P(Circuits, CircuitOcclusion, testing::Values("aldmere", "skarven", "valcorra"));

} // namespace
} // namespace Orvo::Velmora

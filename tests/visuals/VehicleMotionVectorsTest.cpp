/*
 * Runs a real race and checks which motion vector mode a bike's renderer group receives, depending
 * on whether the player or the AI rides it. Each bike is given a group and a settings component,
 * and the settings are applied twice: before the component knows its vehicle and after. The mode
 * is read back from the group, not from the settings, so it shows what was really applied.
 */
#include "visuals/vehicle/VehicleMotionVectors.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/RendererToggleGroup.h"
#include "support/game/RaceTest.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {
namespace {

using Velmora::RendererToggleGroup;
using Velmora::VehicleMotionVectors;

class VehicleMotionVectorsTest : public RaceTest {
public:
    /// A group with a "Body" configuration, set up to give the player's bike object motion and the AI's none.
    static Ref<VehicleMotionVectors> Dress(const Ref<VKZBike>& bike) {
        const Ref<RendererToggleGroup> group = bike->Owner().AddComponent<RendererToggleGroup>();
        group->configs.push_back({.Id = ObjectId("Body")});
        const Ref<VehicleMotionVectors> vectors = bike->Owner().AddComponent<VehicleMotionVectors>();
        // The two modes differ from each other and from the Camera mode a fresh configuration
        // starts with, so each outcome can be told apart. "Missing" has no configuration in the
        // group, and applying the settings has to pass over it.
        vectors->Settings = {{.RendererToggle = group,
                              .ConfigSettings = {{.Name = ObjectId("Body"),
                                                  .AIMotionGenerationMode = MotionVectorMode::ForceNoMotion,
                                                  .PlayerMotionGenerationMode = MotionVectorMode::Object},
                                                 {.Name = ObjectId("Missing")}}}};
        return vectors;
    }
    static MotionVectorMode ModeOf(const Ref<VehicleMotionVectors>& vectors) {
        return vectors->Settings[0].RendererToggle->GetConfig(ObjectId("Body"))->MotionVectorGenerationMode();
    }
};

TEST_F(VehicleMotionVectorsTest, ThePlayersBikeTakesThePlayersModeAndAnAIBikeTheAIs) {
    GoToRace({.Riders = 3});
    const Ref<Velmora::Vehicle> player = Human()->GetVehicle();
    ASSERT_TRUE(player);
    // The loop below picks its expected mode by comparing with this vehicle, so both sources must
    // agree on it first.
    ASSERT_EQ(VehicleMotionVectors::GetPlayerVehicle(), player);
    for (const Ref<VKZBike>& bike : Bikes()) {
        const Ref<VehicleMotionVectors> vectors = Dress(bike);
        vectors->ApplySettings();
        EXPECT_EQ(ModeOf(vectors), MotionVectorMode::Camera) << "without its vehicle nothing changes";

        vectors->Vehicle = bike;
        vectors->ApplySettings();
        const bool isPlayers = Ref<Velmora::Vehicle>(bike) == player;
        EXPECT_EQ(ModeOf(vectors), isPlayers ? MotionVectorMode::Object : MotionVectorMode::ForceNoMotion);
    }
}

} // namespace
} // namespace Orvo::VKZ

/*
 * Draws real frames of a lens flare and compares the brightness at the picture's centre, where the
 * sun stands, with the flare on, switched off and behind a cube.
 */
#include "platform/graphics/LensFlare.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::Velmora {
namespace {

// A camera that looks straight at the sun, which a cube may hide.
class LensFlareTest : public DrawnFrameTest {
protected:
    LensFlareTest() {
        // Turned half round about x, the light shines back along z towards the camera.
        sun = Spawn<LensFlare>(
            "{rotation: [180, 0, 0], Light: {}, LensFlare: {Material: materials/flare}, Environment: {Fog: false}}");
        Spawn("{Camera: {Clear: SolidColor, Background: '#000000'}}");
    }

    // Draws a new frame; (80, 60) is the middle of 160 by 120.
    float Centre() { return Draw().At(80, 60).Rgb().x; }

    Ref<LensFlare> sun;
};

TEST_F(LensFlareTest, GlowsAroundTheSunUnlessSomethingCoversItOrItIsSwitchedOff) {
    const float glare = Centre();
    EXPECT_GT(glare, 0.3f);
    EXPECT_LT(Draw().At(2, 60).Rgb().x, glare * 0.5f) << "it fades away from the sun";

    sun->SetEnabled(false);
    EXPECT_LT(Centre(), 0.02f);
    sun->SetEnabled(true);

    Spawn("{position: [0, 0, 3], MeshRenderer: {Mesh: 'shapes/basic.shapes#Cube', Materials: "
          "[materials/circuit#Paint]}}");
    EXPECT_LT(Centre(), glare * 0.8f) << "the cube hides the glare where it covers the sun";
}

} // namespace
} // namespace Orvo::Velmora

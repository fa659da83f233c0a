/*
 * Draws one still particle in a small window and reads three pixels, to check its colour, its soft
 * rim and the empty background.
 */
#include "platform/graphics/ParticleSystem.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::Velmora {
namespace {

/// A grey puff in front of a camera, over black.
class ParticlePixelTest : public DrawnFrameTest {
public:
    ParticlePixelTest() : DrawnFrameTest({64, 64}) {
        Spawn("{position: [0, 0, -4], Camera: {Clear: SolidColor, Background: '#000'}}");
    }
};

TEST_F(ParticlePixelTest, DrawsSoftPuffsOfItsColourThatFaceTheCamera) {
    // No speed and no radius keep the particle in the middle, and its ten seconds outlast the
    // test. The high rate makes it appear within the first frames, while the limit of 1 keeps it
    // alone.
    const Ref<ParticleSystem> system = Spawn<ParticleSystem>(
        "ParticleSystem: {StartLifetime: [10, 10], StartSpeed: [0, 0], StartSize: [1, 1], EndSize: 1, FadeIn: 0,"
        " StartColor: '#808080', Shape: {Radius: 0}, Emission: {RateOverTime: 1000}, MaxParticles: 1}");
    system->Play();
    RunFrames(3);
    system->Stop(); // the one particle stays, and no other takes its place
    const Image frame = Draw();
    const Color middle = frame.At(32, 32), edge = frame.At(32, 40), corner = frame.At(2, 2);
    EXPECT_NEAR(middle.R, middle.G, 0.02f) << "#" << middle.ToHex();
    EXPECT_NEAR(middle.G, middle.B, 0.02f) << "#" << middle.ToHex();
    // #808080 is about 0.5, so this leaves room for the puff's softness.
    EXPECT_GT(middle.R, 0.3f) << "#" << middle.ToHex();
    EXPECT_LT(edge.R, middle.R) << "softer towards the rim";
    EXPECT_EQ(corner.R, 0.0f) << "#" << corner.ToHex();
}

} // namespace
} // namespace Orvo::Velmora

/*
 * Sets up a camera with distinctive values, carries them over by CopyFrom and by instantiating its
 * owner, and holds both results to the same expectations.
 */
#include "platform/graphics/Camera.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

using CameraTest = RuntimeTest;

TEST_F(CameraTest, ACopyAndAClonedObjectTakeEverySettingAndTheTarget) {
    const Ref<Camera> source = Spawn<Camera>(R"(
        position: [1, 2, 3]
        Camera: {FieldOfView: 40, Far: 900, Clear: SolidColor, Viewport: [0, 0, 0.5, 1], RequiresDepthTexture: true,
                 Kind: Overlay})");
    source->LayerCullDistances[8] = 250.0f;
    source->TargetTexture = MakeAsset<RenderTexture>(RenderTextureDescriptor{32, 16});
    // Spawned switched off, so a CopyFrom that also carried the switch over would turn it on and
    // be caught by the last check.
    const Ref<Camera> copy = Spawn<Camera>("Camera: {enabled: false}");
    copy->CopyFrom(*source);
    const Ref<Camera> clone = Instantiate(source->Owner())->GetComponent<Camera>();

    for (const Ref<Camera>& camera : {copy, clone}) {
        EXPECT_EQ(camera->FieldOfView, 40.0f);
        EXPECT_EQ(camera->Far, 900.0f);
        EXPECT_EQ(camera->Clear, ClearFlags::SolidColor);
        EXPECT_EQ(camera->LayerCullDistances, source->LayerCullDistances);
        EXPECT_EQ(camera->Viewport.Width, 0.5f);
        EXPECT_EQ(camera->TargetTexture, source->TargetTexture);
        EXPECT_EQ(camera->RequiresDepthTexture, true);
        EXPECT_EQ(camera->Kind, CameraKind::Overlay);
        // The copy was spawned without a position, so CopyFrom has to bring the place of the
        // source's owner along with the settings.
        EXPECT_EQ(camera->GetTransform().Position(), Vec3(1, 2, 3));
    }
    EXPECT_FALSE(copy->IsEnabled()) << "a copy takes the settings, not the switch";
}

} // namespace
} // namespace Platform

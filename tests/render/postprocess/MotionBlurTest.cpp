/*
 * Checks the motion blur pass from three sides: the draws and shader values of the pass run by
 * itself, the pixels of a drawn scene, and the allocations of a steady frame. The recorded tests
 * hand settings to the pass with Use, then call Run, which builds a context by hand, executes the
 * pass and presents, so that the frame's record can be read. The pass object lives on between
 * calls of Run, so the view of one call is the history that the next is measured against. The
 * reprojection matrix is read back from the shader globals.
 */
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/MotionBlurPostProcessPass.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessCameraData.h"
#include "render/postprocess/PostProcessRenderPass.h"

namespace Orvo::Velmora {
namespace {

using Blur = MotionBlurPostProcessPass;

// Takes the worst column instead of a sum or mean, so one wrong column cannot hide among three
// good ones. Two matrices that differ by 0.01 in the translation column alone give 0.01.
float Difference(const Mat4& a, const Mat4& b) {
    float most = 0.0f;
    for (int column = 0; column < 4; ++column)
        most = std::max(most, Math::Distance(a[column], b[column]));
    return most;
}

// Has no braces of its own, so that MakeBlur and the pixel fixture can splice further fields in
// behind it.
constexpr std::string_view Shaders =
    "class: MotionBlurSettings, Shader: shaders/motion-blur.shader, MaskShader: shaders/blur-mask.shader";

class MotionBlurPass : public RecordedFrameTest {
protected:
    Asset<MotionBlurSettings> MakeBlur(std::string_view fields = "") {
        // The doubled braces come out as single ones, and the comma appears only when there are
        // fields to follow it: "Dither: false" ends the map with ", Dither: false}", while an
        // empty string adds nothing.
        return LoadText<MotionBlurSettings>(fmt::format("{{{}{}{}}}", Shaders, fields.empty() ? "" : ", ", fields));
    }
    void Use(Asset<MotionBlurSettings> blur) {
        Asset<PostProcessSettings> settings = blur;
        Pass->SetSettings(settings);
    }

    /// One frame of the pass alone, for a camera with that view.
    const RecordingDevice::Frame& Run(const Mat4& view) {
        // The projection is the same in each call, so between two calls just the view can move a
        // pixel.
        RenderingData data;
        data.Camera.View = view;
        data.Camera.Projection = glm::perspectiveLH_NO(1.0f, 1.5f, 0.3f, 1000.0f);
        data.Camera.PixelRect = {0, 0, 96, 64};
        const auto source = MakeAsset<RenderTexture>(RenderTextureDescriptor{96, 64, TextureFormat::Rgba8, 24});
        // The recorded draws are told apart by texture name, so both textures need one before the
        // pass executes.
        source->Rename("source");
        const auto destination = MakeAsset<RenderTexture>(RenderTextureDescriptor{96, 64});
        destination->Rename("destination");
        // This stack is never set up or executed; it lends its context to the pass under test.
        PostProcessContext& context = m_stack.Context;
        context.Setup(m_stack, Graphics::Get().Context(), data, source, source, destination, {96, 64},
                      source->Descriptor(), RenderUtils::OverScanMode::None, RenderUtils::BlitMode::Stretch);
        context.IsLastPass = true;
        Pass->Execute(context);
        context.Release();
        Graphics::Get().Device().Present();
        // The caller gets a reference to the device's own record and not a copy, so a test should
        // finish with one frame before it runs the next.
        return Device->LastFrame;
    }

    static Mat4 CurrentToPrevious() { return Graphics::Globals().GetMatrix("_CurrentToPreviousViewProjectionMatrix"); }
    std::vector<std::string> Keywords() const { return RenderUtils::GetEnabledKeywords(*Pass->MotionBlurMaterial); }

    std::shared_ptr<Blur> Pass = std::make_shared<Blur>();

private:
    PostProcessRenderPass m_stack;
};

TEST_F(MotionBlurPass, CarriesEachPixelToWhereItWasInTheFrameBefore) {
    Use(MakeBlur());
    const Mat4 view = glm::lookAtLH(Vec3(1, 2, -5), Vec3(0), Math::Up);
    Run(view);
    const Mat4 viewProjection = glm::perspectiveLH_NO(1.0f, 1.5f, 0.3f, 1000.0f) * view;
    // With no frame before it, the matrix is the inverse of the current view-projection alone, as
    // if the previous one had been the identity.
    EXPECT_LT(Difference(CurrentToPrevious(), glm::inverse(viewProjection)), 1e-4f) << "from no motion at first";
    Run(view);
    // The same view twice gives previous * inverse(current) = identity.
    EXPECT_LT(Difference(CurrentToPrevious(), Mat4(1.0f)), 1e-4f);

    // Eye and target both move by 1 along x, so the camera slides without turning.
    const Mat4 moved = glm::lookAtLH(Vec3(2, 2, -5), Vec3(1, 0, 0), Math::Up);
    Run(moved);
    const Vec4 point(0.3f, 0.5f, 2.0f, 1.0f), now = glm::perspectiveLH_NO(1.0f, 1.5f, 0.3f, 1000.0f) * moved * point;
    // The point's clip position under the moved camera, carried through the matrix, must land
    // where the former camera saw it. Both sides are divided by w first, because what counts is
    // the place on the screen.
    const Vec4 before = CurrentToPrevious() * now, expected = viewProjection * point;
    EXPECT_LT(Math::Distance(Vec2(before) / before.w, Vec2(expected) / expected.w), 1e-4f);
}

TEST_F(MotionBlurPass, TheSettingsChooseItsKeywordsAndValues) {
    Use(MakeBlur());
    // No frame has run yet: handing over the settings is enough to set the keywords and values.
    EXPECT_THAT(Keywords(), testing::UnorderedElementsAre("ENABLE_CAMERAMOTION", "_SAMPLECOUNT_MEDIUM", "ENABLE_DITHER",
                                                          "ALPHA_MOTION_MASK", "DEPTH_SCALE"));
    const ShaderValues& values = Pass->MotionBlurMaterial->Values;
    EXPECT_EQ(values.GetVector("_DitherData"), Vec4(1, 0.5f, 0, 0));
    EXPECT_EQ(values.GetFloat("_DepthScale"), 1.0f);
    EXPECT_EQ(values.GetFloat("_MaxPixelVelocity"), 20.0f);

    // A fresh pass, because the checks for absent values below would fail on one that had already
    // been given _DitherData and _DepthScale.
    Pass = std::make_shared<Blur>();
    Use(MakeBlur("SampleMode: VeryLow, NoGhosting: true, Dither: false, DepthScale: false, AlphaMotionMask: false,"
                 " DebugDepthScale: true"));
    EXPECT_THAT(Keywords(), testing::UnorderedElementsAre("ENABLE_CAMERAMOTION", "NO_GHOSTING", "_SAMPLECOUNT_VERY_LOW",
                                                          "_DEBUG_DEPTH_SCALE"));
    EXPECT_FALSE(Pass->MotionBlurMaterial->Values.Has("_DitherData"));
    EXPECT_FALSE(Pass->MotionBlurMaterial->Values.Has("_DepthScale"));
}

TEST_F(MotionBlurPass, WithMotionVectorsItOnlyBlits) {
    Use(MakeBlur("Mode: MotionVectors, NoGhosting: true"));
    // NoGhosting is switched on in the settings and still yields no keyword, since this mode
    // leaves the camera motion variant out altogether.
    EXPECT_THAT(Keywords(), testing::Not(testing::Contains(testing::AnyOf("ENABLE_CAMERAMOTION", "NO_GHOSTING"))));
    const RecordingDevice::Frame& frame = Run(Mat4(1.0f));
    ASSERT_EQ(frame.Draws.size(), 1u);
    EXPECT_EQ(frame.Draws[0].Source, "source");
    EXPECT_EQ(frame.Draws[0].Target, "destination");
    // Holds only while nothing has written the global before, so this test must not run a camera
    // motion frame first.
    EXPECT_FALSE(Graphics::Globals().Has("_CurrentToPreviousViewProjectionMatrix"));
}

TEST_F(MotionBlurPass, TheMaskGoesIntoTheAlphaOrIntoATargetThatLastsUntilTheBlurHasReadIt) {
    Use(MakeBlur());
    const RecordingDevice::Frame& inAlpha = Run(Mat4(1.0f));
    // The order matters: the source's alpha is prepared by the first draw, and the second one
    // writes the blurred picture to the destination.
    ASSERT_EQ(inAlpha.Draws.size(), 2u);
    EXPECT_EQ(inAlpha.Draws[0].Pass, "ClearAlpha");
    EXPECT_EQ(inAlpha.Draws[0].Target, "source");
    EXPECT_EQ(inAlpha.Draws[1].Target, "destination");

    // The same pass takes the new settings, so this also covers the change from one kind of mask
    // to the other.
    Use(MakeBlur("AlphaMotionMask: false"));
    const RecordingDevice::Frame& inTexture = Run(Mat4(1.0f));
    EXPECT_THAT(inTexture.Clears, testing::ElementsAre("_MotionVectors"));
    // The mask's target is cleared and gets no draw of its own here, which leaves the blur as the
    // single one.
    ASSERT_EQ(inTexture.Draws.size(), 1u);
    // The draw's record still holds the mask it was given, although the global is empty by the
    // time the frame is over.
    EXPECT_EQ(inTexture.Draws[0].Values.GetTexture("_BlurMask")->AssetName(), "_MotionVectors");
    EXPECT_EQ(Graphics::Get().Context().Pool().Count(), 1);
    EXPECT_FALSE(Graphics::Globals().GetTexture("_BlurMask")) << "given back after the blur";
}

/// A camera that slides sideways past a striped wall, with a red card riding in front of it as a bike would; the
/// mask in the picture's alpha, or in a target of its own.
class MotionBlurPixels : public DrawnFrameTest, public testing::WithParamInterface<bool> {
protected:
    MotionBlurPixels() {
        // Written before the camera is spawned, because the camera's settings refer to this file
        // by name.
        WriteFile("blur.yaml", fmt::format("{{{}, MaskLayer: [BlurMask], AlphaMotionMask: {}}}", Shaders, GetParam()));
        // The card is a child of the camera and moves along with it, so it stands still on the
        // screen. Blur derived from camera motion alone would smear it, which is what the mask has
        // to prevent.
        m_camera = Spawn<Camera>(R"(
            Camera: {PostProcessing: true, RequiresDepthTexture: true}
            PostProcessCameraData: {EnabledPasses: [MotionBlur, ColorGrading], Settings: {MotionBlurSettings: blur}}
            children:
              Bike:
                layer: BlurMask
                position: [0, -0.6, 3]
                MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials: [{Shader: shaders/unlit.shader,
                               Values: {_BaseColor: '#ff0000'}}]})");
        const auto wall = Spawn<MeshRenderer>(R"({position: [0, 0, 10], scale: [40, 12, 1],
            MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials: [{Shader: shaders/unlit.shader}]}})");
        Image stripes(16, 1, Color::Black);
        for (int x = 0; x < 16; x += 2)
            stripes.Set(x, 0, Color::White);
        const auto texture = MakeAsset<Texture>(stripes);
        // Point filtering without mipmaps keeps the stripes purely black and white; blended texels
        // would count as grey even in a still picture.
        texture->Filter = FilterMode::Point;
        texture->Mipmaps = false;
        wall->OwnMaterial()->SetBaseMap(texture);
    }

    /// Of the row at that height: how many pixels are neither black nor white.
    static int Greys(const Image& frame, int y) {
        // Green alone decides, which is enough for a black and white wall. The red card has no
        // green and counts as black.
        int greys = 0;
        for (int x = 0; x < frame.Width; ++x)
            greys += frame.At(x, y).G > 0.1f && frame.At(x, y).G < 0.9f;
        return greys;
    }

    // The first draw gives the blur its previous frame at the old position, and the second is
    // taken after the move. Slide(1) after Slide(0) thus shows a step of one unit, and Slide(0) at
    // the start shows none.
    Image Slide(float metres) {
        Draw();
        m_camera->GetTransform().SetPosition({metres, 0, 0});
        return Draw();
    }

    Ref<Camera> m_camera;
};

TEST_P(MotionBlurPixels, StreaksTheWorldAndLeavesTheBikeSharp) {
    const Image still = Slide(0.0f);
    const int wallRow = 100, bikeRow = 36;
    // Without this the count of greys further down would prove nothing, as the stripes might have
    // been soft from the start.
    ASSERT_LT(Greys(still, wallRow), 10) << "the stripes are sharp while nothing moves";
    ASSERT_THAT(still.At(80, bikeRow), IsNear(Color::Red, 0.01f));

    const Image moving = Slide(1.0f);
    EXPECT_GT(Greys(moving, wallRow), 35) << "the edges of the stripes are smeared";
    // Measured from the camera's new position, with 0.45 to the right of the card's middle as the
    // end of the columns compared.
    const Vec3 bike = m_camera->WorldToScreen(m_camera->GetTransform().Position() + Vec3(0.45f, -0.6f, 3));
    for (int x = 80; x < static_cast<int>(bike.x); ++x)
        EXPECT_THAT(moving.At(x, bikeRow), IsNear(Color::Red, 0.01f)) << x;
}

// The values become readable test names, ending in /InAlpha or /InATarget instead of an index.
INSTANTIATE_TEST_SUITE_P(InAlphaOrInATarget, MotionBlurPixels, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "InAlpha" : "InATarget"; });

// On the device that draws nothing, so that only the pipeline's own work is counted.
TEST_F(RuntimeTest, ASteadyFrameOfBlurAndGradingAllocatesNothing) {
    const Asset<Texture> black = Texture::Black(); // What the camera's target, the display, is read as.
    for (const char* mask : {"true", "false"}) {
        SCOPED_TRACE(mask);
        const auto data = Spawn<PostProcessCameraData>(fmt::format(
            "{{Camera: {{PostProcessing: true}}, PostProcessCameraData: {{EnabledPasses: [MotionBlur, ColorGrading],"
            " Settings: {{MotionBlurSettings: {{base: postprocess/motion-blur, AlphaMotionMask: {}}},"
            " ColorGradingSettings: postprocess/grading#Race}}}}}}",
            mask));
        CameraData camera;
        camera.Camera = data->GetComponent<Camera>().Get();
        camera.TargetDescriptor = {640, 360, TextureFormat::Rgba16F};
        camera.IsHdr = true;
        const CullingResults culling;
        RenderingData rendering;
        rendering.Culling = &culling;
        PostProcessRenderPass pass;
        float x = 0.0f;
        const auto frame = [&] {
            rendering.Camera = camera;
            // The camera moves 0.1 further in each frame, so the blur meets new motion and cannot
            // settle on an unchanged view.
            rendering.Camera.View = Math::Compose({x += 0.1f, 0, 0}, Math::Identity);
            pass.Setup(camera, RenderTargetId::CameraTarget(), RenderTargetId::CameraTarget(),
                       RenderUtils::OverScanMode::Center, RenderUtils::BlitMode::KeepHeight);
            pass.Execute(Graphics::Get().Context(), rendering);
            Graphics::Get().Context().EndFrame();
        };
        // The first frames may allocate, for instance to fill pools and caches; counting starts
        // after them.
        for (int i = 0; i < 3; ++i)
            frame();
        const size_t before = AllocationCount();
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_EQ(AllocationCount(), before);
        // The pass lets go before the object with its camera and settings is destroyed, and the
        // next round starts with new ones.
        pass.Dispose();
        data->Owner().DestroyNow();
    }
}

} // namespace
} // namespace Orvo::Velmora

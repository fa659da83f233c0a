/*
 * Runs the forward renderer on a recording device and checks what it asked for: which passes ran
 * and in what order, which targets they drew to and which cubes they drew. Tests build their scene
 * from YAML text. OptionalPasses, Drawn and Record each run a new frame before they report, so a
 * change to a camera or a setting shows in the next call. Cubes are told apart by the name AddCube
 * gives their material, which Drawn reads back from the recorded draws.
 */
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/CustomForwardRendererData.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::Velmora {
namespace {

using testing::ElementsAre;
using Names = std::vector<std::string>;

class ForwardRenderer : public RecordedFrameTest {
protected:
    // The sky in the scene is why Skybox turns up among the passes unless a camera clears to a
    // plain colour.
    ForwardRenderer() { Spawn("{Light: {}, Environment: {Sky: materials/sky}}"); }

    static CustomForwardRendererData& Data() { return *Assets().Load<CustomForwardRendererData>("settings/renderer"); }

    Ref<MeshRenderer> AddCube(std::string_view name, Vec3 position,
                              std::string_view material = "Shader: shaders/lit.shader") {
        // Doubled braces are fmt escapes. The material text lands inside an inline map, as in
        // Materials: [{Shader: shaders/lit.shader}], so several fields can be passed as one
        // comma-separated string.
        const auto renderer = Spawn<MeshRenderer>(
            fmt::format("MeshRenderer: {{Mesh: 'shapes/basic.shapes#Cube', Materials: [{{{}}}]}}", material));
        renderer->OwnMaterial()->SetAssetName(std::string(name));
        renderer->GetTransform().SetPosition(position);
        return renderer;
    }

    /// Of one frame, without those that every camera has.
    Names OptionalPasses() {
        const std::set<std::string> optional{"Main Light Shadows", "Depth Prepass",        "Copy Depth",      "Skybox",
                                             "Copy Color",         "Transparent Settings", "Post Processing", "Capture",
                                             "Final Blit"};
        Names passes = Record().Scopes;
        // Erasing keeps the recorded order, so the expected lists check order as well as presence.
        // A pass that is not in the set above is dropped unseen and has to be added there before a
        // test can expect it.
        std::erase_if(passes, [&](const std::string& scope) { return !optional.contains(scope); });
        return passes;
    }

    Names Drawn(std::string_view pass) {
        Names materials;
        for (const auto& draw : Record().Draws)
            if (draw.Scope == pass)
                materials.push_back(draw.Material);
        return materials;
    }
};

TEST_F(ForwardRenderer, ChoosesPassesAndTargetsForTheCamera) {
    AddCube("cube", {0, 0, 5});
    // Color and Depth are the targets of the frame's first draw; whatever they are, the last draw
    // must reach the display. With post-processing alone that pass writes there itself, so its row
    // has no Final Blit.
    const struct {
        const char* Camera;
        const char* Color;
        const char* Depth;
        Names Passes;
    } cases[] = {
        {"{}", "display", "display", {"Skybox"}},
        {"{Clear: SolidColor}", "display", "display", {}},
        {"{RequiresDepthTexture: true}",
         "_CameraColorTexture",
         "_CameraDepthAttachment",
         {"Copy Depth", "Skybox", "Final Blit"}},
        {"{RequiresOpaqueTexture: true}",
         "_CameraColorTexture",
         "_CameraColorTexture",
         {"Skybox", "Copy Color", "Final Blit"}},
        {"{PostProcessing: true}", "_CameraColorTexture", "_CameraColorTexture", {"Skybox", "Post Processing"}},
        {"{Stack: [Top]}\nchildren: {Top: {Camera: {Kind: Overlay}}}",
         "_CameraColorTexture",
         "_CameraDepthAttachment",
         {"Skybox", "Final Blit"}},
        // Smoothing is asked for, but the last camera has no post-processing to write its picture out.
        {"{Stack: [Top], PostProcessing: true, AntialiasingMode: Fxaa}\nchildren: {Top: {Camera: {Kind: Overlay}}}",
         "_CameraColorTexture",
         "_CameraDepthAttachment",
         {"Skybox", "Post Processing", "Final Blit"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Camera);
        const Ref<SceneObject> camera = Spawn(std::string("Camera: ") + row.Camera);
        EXPECT_EQ(OptionalPasses(), row.Passes);
        // LastFrame is read directly so that these checks look at the frame OptionalPasses has
        // just recorded, without running another.
        EXPECT_EQ(Device->LastFrame.Draws.front().Target, row.Color);
        EXPECT_EQ(Device->LastFrame.Draws.front().DepthTarget, row.Depth);
        EXPECT_EQ(Device->LastFrame.Draws.back().Target, "display");
        // Otherwise the next row would be recorded with two cameras in the scene.
        camera->DestroyNow();
    }
}

TEST_F(ForwardRenderer, ShadowsAndCaptureTakeTheirPlacesAndASetterRebuildsTheRenderer) {
    const auto camera = Spawn<Camera>("Camera: {}");
    AddCube("behind", {0, 0, -3});
    // A frame runs first, so that the changes below meet a renderer that is already in use.
    RunFrames();
    Graphics::Get().Settings().MainLightShadows = true;
    Data().SetShadowTransparentReceive(false);
    int captured = 0;
    camera->CaptureActions.Add(camera.Get(), [&](const Image& image) { captured = image.Width; });
    EXPECT_THAT(OptionalPasses(),
                ElementsAre("Main Light Shadows", "Skybox", "Transparent Settings", "Capture", "Final Blit"));
    EXPECT_EQ(captured, 1920);
    // The cube is out of the camera's view but must still cast its shadow.
    EXPECT_THAT(Drawn("Main Light Shadows"), ElementsAre("behind"));

    camera->TargetTexture = MakeAsset<RenderTexture>(RenderTextureDescriptor{64, 64, TextureFormat::Depth, 24});
    // A target that holds only depth leaves just the sky of the optional passes, although
    // MainLightShadows is still on.
    EXPECT_THAT(OptionalPasses(), ElementsAre("Skybox"));
}

TEST_F(ForwardRenderer, DrawsAtTheTargetDatasSizeAndCropsOnlyACustomViewport) {
    const auto camera = Spawn<Camera>("{Camera: {}, CameraRenderTargetData: {}}");
    AddCube("cube", {0, 0, 5});
    // A copy, because the later Record calls change the frame it comes from.
    const RecordingDevice::RecordedDraw cube = Record().Draws.front();
    const Mat4 projection = cube.Values.GetMatrix("_ViewProjection");
    EXPECT_EQ(cube.Viewport, (Rect{0, 0, 2119, 978}));
    // In a perspective matrix the ratio of these two entries is the aspect. It follows the target,
    // 2119 / 978 or about 2.167, while the camera itself goes on reporting the screen's 1.778.
    EXPECT_FLOAT_EQ(projection[1][1] / projection[0][0], 2119.0f / 978.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(Record().Draws.back().Values.GetVector("_BlitScaleOffset"), Vec4(1, 1, 0, 0));

    camera->Viewport.Width = 0.99f;
    // 0.82051 is the screen's aspect over the target's, 1.7778 / 2.1667. The viewport's 0.99
    // brings the crop about but is not multiplied in, which would give 0.8123.
    EXPECT_NEAR(Record().Draws.back().Values.GetVector("_BlitScaleOffset").x, 0.82051f, 1e-4f);
    RunFrames(20);
    // Targets are reused from frame to frame; one taken anew each time would have raised the
    // count.
    EXPECT_EQ(Graphics::Get().Context().Pool().Count(), 1);
}

TEST_F(ForwardRenderer, AMissingBlitShaderIsReported) {
    Data().shaders.blitPS = nullptr;
    // Asking for the opaque texture makes the camera draw to a texture first, which is what calls
    // for a final blit.
    Spawn("Camera: {RequiresOpaqueTexture: true}");
    RunFrames();
    EXPECT_EQ(TakeErrors("CustomFinalBlitRenderPass render pass will not execute"), 1);
}

TEST_F(ForwardRenderer, CullsAndSorts) {
    Spawn("{Camera: {CullingMask: {except: [UI]}}, LayerCullDistances: {Camera: ., Settings: "
          "[{Layers: [Scenery], Distance: 500}, {Layers: [Scenery], Distance: 20}]}}");
    // Far is spawned before near, so the opaque order of near, far can only come from sorting.
    for (const auto& [name, z] : {std::pair("far", 30), {"near", 5}, {"behind", -5}}) {
        AddCube(name, {0, 0, z});
        AddCube(name, {0, 0, z}, "Shader: shaders/lit.shader, Surface: Blended");
    }
    AddCube("masked", {0, 0, 9})->Owner().SetLayer(Layers::Find("UI"));
    // At 25 these two are nearer than the visible cube at 30, so only their own limits of 20 can
    // remove them. The entry of 500 for the same layer would have kept the first.
    AddCube("beyond its layer", {0, 0, 25})->Owner().SetLayer(Layers::Find("Scenery"));
    AddCube("beyond itself", {0, 0, 25})->MaxDistance = 20;
    EXPECT_THAT(Drawn("Render Opaques"), ElementsAre("near", "far"));
    EXPECT_THAT(Drawn("Render Transparents"), ElementsAre("far", "near"));
}

TEST_F(ForwardRenderer, DetailFollowsDistanceAndStaticPiecesMerge) {
    const auto camera = Spawn<Camera>("Camera: {}");
    WriteFile("stone.yaml", "{class: Material, Shader: shaders/lit.shader}");
    WriteFile("block.yaml", "MeshRenderer: {Mesh: 'shapes/basic.shapes#Cube', Materials: [stone]}");
    Spawn(R"(
        position: [0, 0, 10]
        StaticBatch: {}
        children:
          Left: {base: block, position: [1, 0, 0]}
          Right: {base: block, position: [3, 0, 0]}
          Statue:
            LodGroup: {Levels: [{Distance: 15, Renderers: [Fine]}, {Distance: 50, Renderers: [Coarse]}]}
            children:
              Fine: {base: block}
              Coarse: {base: block, MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad'}}
    )");
    // One triangle for the sky, and two cubes of twelve triangles each for Left and Right.
    constexpr int Sky = 1, Batch = 24;
    // The statue stands at z 10, so the camera is 10, 30 and 70 away: within 15 the cube's 12
    // triangles show, within 50 the quad's 2, and beyond that none. The first total is 1 + 24 + 12
    // = 37.
    for (const auto& [z, triangles] : {std::pair(0, 12), {-20, 2}, {-60, 0}}) {
        camera->GetTransform().SetPosition({0, 0, z});
        RunFrames();
        EXPECT_EQ(Graphics::Get().LastFrameStatistics().Triangles, Sky + Batch + triangles);
    }
    // The statue is out of range here, so the one draw left is Left and Right merged.
    EXPECT_EQ(Drawn("Render Opaques").size(), 1u);
}

} // namespace
} // namespace Orvo::Velmora

/*
 * Draws small scenes for real in an offscreen window and compares single pixels with the colours
 * they should have. Add and Unlit build objects from YAML text, Draw runs a frame and returns its
 * picture, and At finds the pixel where a point of the world landed. Some tests fill command
 * buffers themselves, either run at once through the render context or from a camera's
 * OnRenderObjects, and read the target back from the device. Tolerances leave room for rounding;
 * comparisons without one expect the exact colour.
 */
#include "platform/graphics/DebugDraw.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::Velmora {
namespace {

class Pixels : public DrawnFrameTest {
protected:
    // The pose is pasted in as leading fields of the object's map, so it must be valid YAML such
    // as "position: [0, 0, 2]". The material may be an asset's name or an inline map like the one
    // Unlit returns.
    Ref<MeshRenderer> Add(std::string_view shape, std::string_view material, std::string_view pose) {
        return Spawn<MeshRenderer>(fmt::format(
            "{{{}, MeshRenderer: {{Mesh: 'shapes/basic.shapes#{}', Materials: [{}]}}}}", pose, shape, material));
    }
    static std::string Unlit(std::string_view color, std::string_view surface = "Opaque") {
        return fmt::format("{{Shader: shaders/unlit.shader, Surface: {}, Values: {{_BaseColor: '{}'}}}}", surface,
                           color);
    }
    /// Red at the top right, green behind the centre, blue elsewhere.
    void AddTestCard() {
        Add("Quad", Unlit("#ff0000"), "position: [2, 1.5, 5], scale: [2, 2, 2]");
        Add("Quad", Unlit("#008000"), "position: [0, 0, 8], scale: [6, 6, 6]");
        // This quad is nearest to the camera but turned away from it, so it must be culled; if
        // back faces were drawn, the centre would be white and not green.
        Add("Quad", Unlit("#ffffff"), "position: [0, 0, 2], rotation: [0, 180, 0]");
    }
    // Works only with a camera at the origin whose background is #000080, which gives the blue of
    // the last check: 0x80 / 255 is 0.502, within 0.01 of 0.5.
    void ExpectTestCard() {
        const Image frame = Draw();
        // Red lies right of and above the centre, at row 80 of 120, so rows count upwards and a
        // route that flips the picture fails here.
        EXPECT_THAT(frame.At(108, 80), IsNear(Color::Red, 0.01f));
        EXPECT_THAT(frame.At(80, 60), IsNear(Color(0, 0.5f, 0), 0.01f));
        EXPECT_THAT(frame.At(20, 20), IsNear(Color(0, 0, 0.5f), 0.01f));
    }
    // The point must lie inside the picture, as the pixel is not clamped. The camera must still
    // stand as it did when the frame was drawn.
    static Color At(const Image& frame, const Camera& camera, Vec3 point) {
        const Vec3 pixel = camera.WorldToScreen(point);
        return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    static void UseHighQuality() {
        Graphics::Get().SetSettings(Assets().Load<PipelineSettings>("settings/pipeline-high"));
    }
};

TEST_F(Pixels, EveryRouteToTheDisplayGivesTheSamePicture) {
    AddTestCard();
    const std::string base = "Camera: {Background: '#000080'}\n";
    const std::string scaled = base + "CameraRenderTargetData: {_Mode: DeviceAspect, _Resolution: 0.75}\n";
    // Six cameras are tried with Hdr off and on, twelve pictures in all. They draw straight to the
    // display, through scaled targets, through a resolution scaler with a proxy, with depth and
    // colour copies, and with an overlay stacked on top. The aspect of 1.3333 is that of the 160
    // by 120 window, so the picture is not stretched.
    for (const bool hdr : {false, true}) {
        Graphics::Get().Settings().Hdr = hdr;
        for (const std::string& camera :
             {base, scaled,
              base + "CameraRenderTargetData: {_Mode: DeviceHeight, _Aspect: 1.3333}\nLayerCullDistances: {Camera: .}",
              scaled + "CameraResolutionScaler: {Camera: ., _CameraRenderTargetData: .}\n"
                       "children: {Proxy: {CameraRenderProxy: {Target: ..}}}",
              std::string("Camera: {Background: '#000080', RequiresDepthTexture: true, RequiresOpaqueTexture: true}"),
              std::string("Camera: {Background: '#000080', Stack: [Top]}\n"
                          "children: {Top: {Camera: {Kind: Overlay, CullingMask: [UI]}}}")}) {
            SCOPED_TRACE(camera);
            const Ref<SceneObject> object = Spawn(camera);
            ExpectTestCard();
            // The next camera must find the scene without this one, or the two would draw over
            // each other.
            object->DestroyNow();
        }
    }
}

TEST_F(Pixels, ASceneOfManyDrawsShowsWholeAndEachCaptureIsItsOwnFrame) {
    const auto camera = Spawn<Camera>("{position: [0, 0, -10], Camera: {Background: '#000080'}}");
    // Far more draws than the driver is handed at once.
    std::vector<Ref<MeshRenderer>> tiles;
    // Nine rows of twelve make 108 quads, 1.2 apart and centred on the origin: x runs from -6.6 to
    // 6.6 and y from -4.8 to 4.8. Tiles whose row and column add up to an odd number are red, the
    // others green.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 12; ++column)
            tiles.push_back(Add("Quad", Unlit((row + column) % 2 ? "#ff0000" : "#00ff00"),
                                fmt::format("position: [{}, {}, 0]", 1.2f * (column - 5.5f), 1.2f * (row - 4.0f))));
    // Has to repeat the placing used above, or the checks would look beside the tiles.
    const auto centreOf = [&](int row, int column) { return Vec3(1.2f * (column - 5.5f), 1.2f * (row - 4.0f), 0.0f); };
    const Image whole = Draw();
    // Three corners and a tile near the middle, so that a batch lost at the start, in between or
    // at the end is noticed.
    for (const auto& [row, column] : {std::pair(0, 0), std::pair(4, 6), std::pair(8, 11), std::pair(8, 0)})
        EXPECT_THAT(At(whole, *camera, centreOf(row, column)),
                    IsNear((row + column) % 2 ? Color::Red : Color::Green, 0.01f))
            << row << ", " << column;

    // The last tile added is row 8, column 11, which was red in the first picture. The next one
    // must show the new white background there.
    tiles.back()->Owner().DestroyNow();
    camera->Background = Color::White;
    const Image next = Draw();
    EXPECT_THAT(At(next, *camera, centreOf(8, 11)), IsNear(Color::White, 0.01f));
    EXPECT_THAT(At(next, *camera, centreOf(0, 0)), IsNear(Color::Green, 0.01f));
}

TEST_F(Pixels, AnObjectDarkensTheGroundWithAShadowMapOrABlob) {
    const auto camera = Spawn<Camera>("{position: [0, 8, 0], rotation: [90, 0, 0], Camera: {}}");
    // The light falls at 45 degrees towards positive x, so the cube at height 2 throws its shadow
    // 2 to the side, onto the point (2, 0, 0).
    Spawn("{rotation: [45, 90, 0], Light: {}}");
    const std::string grey = "{Shader: shaders/lit.shader, Values: {_BaseColor: '#a0a0a0'}}";
    Add("Quad", grey, "rotation: [90, 0, 0], scale: [40, 40, 1]");
    Add("Cube", grey, "position: [0, 2, 0]");
    Spawn("{position: [-3, 0, 0], rotation: [0, 0, 10], BlobShadow: {}}");
    const Vec3 open{0, 0, 3}, shadowed{2, 0, 0}, underBlob{-3, 0, 0};

    const Image low = Draw();
    const Color lit = At(low, *camera, open);
    // Under the settings the test starts with, the cube throws no shadow and only the blob darkens
    // the ground.
    EXPECT_THAT(At(low, *camera, shadowed), IsNear(lit, 0.01f));
    EXPECT_LT(At(low, *camera, underBlob).G, 0.5f * lit.G);

    UseHighQuality();
    const Image high = Draw();
    EXPECT_LT(At(high, *camera, shadowed).G, 0.75f * lit.G);
    // Ground out of the shadow must keep its brightness when the quality changes, which also makes
    // lit a fair measure for the check above.
    EXPECT_THAT(At(high, *camera, open), IsNear(lit, 0.02f));
}

TEST_F(Pixels, TheSkyFillsWhatIsUncoveredAndFogTakesWhatIsFar) {
    const auto camera = Spawn<Camera>("Camera: {}");
    // Zenith and horizon are the same blue, so the height at which the sky is sampled makes no
    // difference.
    Spawn(
        "Environment: {Sky: materials/sky, Zenith: '#0000ff', Horizon: '#0000ff', CloudCover: -1, FogColor: '#00ff00',"
        " FogStart: 10, FogEnd: 100, FogOpacity: 1}");
    const std::string black = "{Shader: shaders/lit.shader, Values: {_BaseColor: '#000000'}}";
    Add("Quad", black, "position: [-2, 1, 5]");
    // Both quads are black, so any colour on them comes from fog. The first, 5 ahead, is nearer
    // than FogStart and stays black; this one lies beyond FogEnd and turns wholly green.
    Add("Quad", black, "position: [80, 40, 200], scale: [40, 40, 1]");
    const Image frame = Draw();
    EXPECT_THAT(At(frame, *camera, {-2, 1, 5}), IsNear(Color::Black, 0.01f));
    EXPECT_THAT(At(frame, *camera, {80, 40, 200}), IsNear(Color::Green, 0.01f));
    EXPECT_THAT(frame.At(80, 110), IsNear(Color::Blue, 0.02f));
}

TEST_F(Pixels, InstancesSpritesAndLinesShowInTheirColours) {
    const auto camera = Spawn<Camera>("Camera: {}");
    // White at half alpha over the black background gives the grey expected below.
    Spawn("{position: [0, 2, 5], SpriteRenderer: {Tint: '#ffffff80'}}");
    Spawn("LineRenderer: {Points: [[-2, -2, 5], [2, -2, 5]], Width: 0.5, Tint: '#ffff00'}");
    ShaderValues values;
    // One colour for each instance, in the order of the matrices: red on the left, blue on the
    // right.
    values.SetVectorArray("_Color", std::array{Color::Red.Rgba(), Color::Blue.Rgba()});
    Graphics::DrawInstanced(
        Mesh::Quad(), Assets().Load<Material>("materials/hint"),
        std::array{Math::Compose({-2, 0, 5}, Math::Identity), Math::Compose({2, 0, 5}, Math::Identity)}, values);
    DebugDraw::SetEnabled(true);
    // Shifted a little from x = 0, which falls on the edge between pixel columns 79 and 80. The
    // line has to show although drawing is switched off again before the frame runs.
    DebugDraw::Line({0.02f, -1, 5}, {0.02f, 1, 5}, Color::Cyan);
    DebugDraw::SetEnabled(false);

    const Image frame = Draw();
    const std::pair<Vec3, Color> expected[] = {{{0, 2, 5}, Color::Gray},
                                               {{0, -2, 5}, Color::Yellow},
                                               {{-2, 0, 5}, Color::Red},
                                               {{2, 0, 5}, Color::Blue},
                                               {{0.02f, 0, 5}, Color::Cyan}};
    for (const auto& [point, color] : expected)
        EXPECT_THAT(At(frame, *camera, point), IsNear(color, 0.02f));
    // Instances and debug lines last for one frame and must be gone from the second picture, where
    // nothing asks for them again.
    const Image next = Draw();
    EXPECT_EQ(At(next, *camera, {2, 0, 5}), Color::Black);
    EXPECT_EQ(At(next, *camera, {0.02f, 0, 5}), Color::Black);
}

TEST_F(Pixels, ABlitReadsThroughItsScaleAndOffset) {
    Image corners(2, 2, Color::Black);
    corners.Set(1, 0, Color::Red);
    const auto source = MakeAsset<Texture>(corners);
    source->Filter = FilterMode::Point;
    const auto target = MakeAsset<RenderTexture>(RenderTextureDescriptor{4, 4});
    CommandBuffer buffer("Test");
    // The scale and offset map the target's 0 to 1 across onto 0.5 to 1 of the source, its right
    // column. Column 0 of the target reads at 0.125 * 0.5 + 0.5 = 0.5625, which is texel 1: red in
    // row 0 and black in row 1.
    buffer.Blit(source, target, {0.5f, 1.0f}, {0.5f, 0.0f});
    Graphics::Get().Context().Execute(buffer);
    const Image result = Graphics::Get().Device().Read(target.Get());
    EXPECT_EQ(result.At(0, 0), Color::Red);
    EXPECT_EQ(result.At(0, 3), Color::Black);
}

TEST_F(Pixels, ATextureOn565LevelsShowsItsOwnColoursAlsoOnceChangedOffThem) {
    Image picture(4, 1);
    for (int x = 0; x < 4; ++x)
        picture.Set(x, 0, Color::FromBytes(8 * x, 255 - 4 * x, 33 * x));
    RoundToRgb565(picture);
    const auto source = MakeAsset<Texture>(picture);
    source->Filter = FilterMode::Point;
    // If this did not hold, the first comparison would say nothing about textures on these levels.
    ASSERT_TRUE(source->IsOnRgb565Levels());
    const auto target = MakeAsset<RenderTexture>(RenderTextureDescriptor{4, 1});
    const auto shown = [&] {
        CommandBuffer buffer("Test");
        // Source and target are both 4 by 1 and the filter is Point, so texels map one to one and
        // the bytes can be compared exactly.
        buffer.Blit(source, target);
        Graphics::Get().Context().Execute(buffer);
        return Graphics::Get().Device().Read(target.Get()).Pixels;
    };
    EXPECT_EQ(shown(), picture.Pixels);

    // Five-bit levels lie about 8 apart and six-bit ones about 4, so 1, 2 and 3 fall between them
    // and would be lost if the texture were still stored that way.
    source->SetPixel(2, 0, Color::FromBytes(1, 2, 3));
    picture.Set(2, 0, Color::FromBytes(1, 2, 3));
    EXPECT_EQ(shown(), picture.Pixels) << "eight bits a channel again";
}

TEST_F(Pixels, TheDepthTextureHoldsTheSceneAndItsBufferCanMaskAnotherTarget) {
    WriteFile("depth.shader", R"(
        #include "include/blit.glsl"
        #pragma pass Show
        #ifdef FRAGMENT
        uniform highp sampler2D _CameraDepthTexture;
        void main() { oColor = vec4(texture(_CameraDepthTexture, vUv).rrr, 1.0); }
        #endif
    )");
    const auto camera = Spawn<Camera>("Camera: {Orthographic: true, Near: 0, Far: 10, RequiresDepthTexture: true}");
    Add("Quad", Unlit("#ffffff"), "position: [0, 0, 2.5], scale: [4, 4, 1]");
    const auto show = MakeAsset<Material>(Assets().Load<Shader>("depth.shader"));
    const auto depths = MakeAsset<RenderTexture>(RenderTextureDescriptor{160, 120});
    const auto mask = MakeAsset<RenderTexture>(RenderTextureDescriptor{160, 120, TextureFormat::R8});
    // The handler uses local variables by reference, so frames may only run while this test's
    // scope lives.
    Graphics::Get().OnRenderObjects.Add(camera.Get(), [&](CommandBuffer& buffer, Camera&) {
        buffer.Blit(Texture::Black(), depths, show);
        buffer.SetTarget(mask, ShaderId("_CameraDepthAttachment"));
        // The test rests on the scene's depth surviving this clear: if it were wiped, the quad
        // below would cover the centre too.
        buffer.ClearTarget(Color::Black, false);
        buffer.DrawMesh(Mesh::Quad(), Math::Compose({0, 0, 5}, Math::Identity, Vec3(8)),
                        Assets().Load<Material>("materials/sprite"), 0, 0);
    });
    RunFrames();
    GraphicsDevice& device = Graphics::Get().Device();
    // In an orthographic view depth is linear, so 2.5 between near 0 and far 10 is stored as 0.25.
    EXPECT_NEAR(device.Read(depths.Get()).At(80, 60).R, 0.25f, 0.01f);
    // The mask's quad at 5 lies behind the scene's quad at 2.5, so it is hidden at the centre and
    // shows only to the side of it.
    EXPECT_EQ(device.Read(mask.Get()).At(80, 60).R, 0.0f);
    EXPECT_EQ(device.Read(mask.Get()).At(115, 60).R, 1.0f);
}

// A circuit's shaders are released with it and loaded anew for its next race: the device keeps what it compiled.
TEST_F(Pixels, AShaderLoadedAgainIsNotCompiledAgainAndDrawsAsBefore) {
    WriteFile("half.shader", R"(
        #include "include/blit.glsl"
        #pragma pass Show
        #ifdef FRAGMENT
        uniform vec4 _Tint;
        void main() { oColor = vec4(texture(_BlitTex, vUv).rgb * _Tint.rgb, 1.0); }
        #endif
    )");
    const auto camera = Spawn<Camera>("Camera: {}");
    const auto target = MakeAsset<RenderTexture>(RenderTextureDescriptor{16, 16});
    Asset<Material> half;
    Graphics::Get().OnRenderObjects.Add(camera.Get(), [&](CommandBuffer& buffer, Camera&) {
        // Between rounds the material is null while this handler stays registered.
        if (half)
            buffer.Blit(Texture::White(), target, half);
    });
    GraphicsDevice& device = Graphics::Get().Device();
    // Watches the last round's shader without keeping it alive. It starts out empty, which counts
    // as expired, so the first round passes.
    std::weak_ptr<Shader> before;
    int linked = 0;
    for (const float tint : {0.5f, 0.25f, 0.75f}) {
        half = MakeAsset<Material>(Assets().Load<Shader>("half.shader"));
        half->Values.Set(ShaderId("_Tint"), Vec4(tint));
        EXPECT_TRUE(before.expired()) << "the shader is loaded anew";
        before = half->Shader.Shared();
        RunFrames();
        EXPECT_NEAR(device.Read(target.Get()).At(8, 8).R, tint, 0.01f);
        // The count is taken once the first round has drawn; later rounds must not raise it.
        if (linked == 0)
            linked = device.ProgramsLinked();
        EXPECT_EQ(device.ProgramsLinked(), linked) << "tint " << tint;
        // The material holds the shader, so it must be let go before ReleaseUnused can free it.
        half = nullptr;
        Assets().ReleaseUnused();
    }
    // Were the count stuck at zero, the comparisons above would pass without having shown
    // anything.
    EXPECT_GT(linked, 0);
}

TEST_F(Pixels, AShaderThatDoesNotCompileIsNamedOnceAndDrawsMagenta) {
    WriteFile("broken.shader", "#pragma pass Forward\nvoid main() { nonsense; }");
    Spawn("Camera: {}");
    Add("Quad", "{Shader: broken.shader}", "position: [0, 0, 2]");
    RunFrames();
    EXPECT_EQ(Draw().At(80, 60), Color::Magenta);
    // At least two frames have drawn with the broken shader by now, yet it is reported once.
    EXPECT_EQ(TakeErrors("broken.shader"), 1);
}

TEST_F(Pixels, TheShippedSurfaceShadersCompileWithEachKeyword) {
    UseHighQuality();
    // Taken by value, so the materials added below do not grow the list in the loaded asset.
    ShaderVariantCollection collection = *Assets().Load<ShaderVariantCollection>("settings/warm-up");
    for (const char* fields :
         {"Shader: shaders/lit.shader, Surface: Cutout, Keywords: [FOLIAGE]",
          "Shader: shaders/lit.shader, Keywords: [GLOSSY]", "Shader: shaders/unlit.shader, Keywords: [FOG]",
          "Shader: shaders/ui.shader", "Shader: shaders/text.shader"}) {
        collection.Materials.push_back(LoadText<Material>(fmt::format("{{class: Material, {}}}", fields)));
        collection.Materials.back()->SetBaseMap(Texture::White());
    }
    collection.WarmUp();
    RunFrames();
    // A lower bound, as the frame may hold other draws besides one for each material.
    EXPECT_GE(Graphics::Get().LastFrameStatistics().Draws, std::ssize(collection.Materials));
}

} // namespace
} // namespace Orvo::Velmora

/*
 * Bakes a skin's decals onto a livery's texture and checks the outcome by the material the body
 * wears and by pixels of a drawn frame. One templated fixture writes the assets, spawns the model
 * and keeps the plain livery; it runs over a drawing window or over a device that draws nothing. A
 * bake spans several frames, so the drawing tests start it, run frames until the baker is idle and
 * only then look at the body. They spawn their own camera after the bake.
 */
#include "visuals/customizators/LiveryDecalBaker.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::VKZ {
namespace {

/// A small window, whose middle the part fills.
class DrawnTest : public Velmora::DrawnFrameTest {
public:
    DrawnTest() : DrawnFrameTest({64, 64}) {}
};

/// As a headless race runs: a device that draws nothing.
class HeadlessTest : public RuntimeTest {
public:
    // Base constructors run before the body of Dressed, so this device is in place before the
    // textures and the model are made.
    HeadlessTest() { Runtime::Install<Graphics>(std::make_unique<NullDevice>()); }
};

/// A quad of 2 m facing -z in a grey livery, a projector in front of its middle that the skin gives a white picture
/// tinted red, and one above it that the skin gives nothing.
template<class Fixture>
class Dressed : public Fixture {
public:
    // The files come before the model, because the spawned text names the assets in them.
    Dressed() {
        Fixture::WriteFile("test/picture.png", EncodePng(Image(8, 4, Color::White)));
        Fixture::WriteFile("test/decals.yaml", R"(
            class: Material
            assets:
              Base: {Shader: shaders/unwrap-base.shader}
              Albedo: {Shader: shaders/unwrap-albedo.shader}
              Specular: {Shader: shaders/unwrap-specular.shader}
              Livery: {Shader: shaders/unlit.shader})");
        const Ref<SceneObject> model = Fixture::Spawn(R"(
            LiveryDecalBaker:
              GameObject: .
              CustomizatorBaseMaterial: test/decals#Base
              CustomizatorProjectorsAlbedoMaterial: test/decals#Albedo
              CustomizatorProjectorsSpecularMaterial: test/decals#Specular
            children:
              Body: {scale: [2, 2, 1], MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials: [test/decals#Livery]}}
              Number: {position: [0, 0, -5], CustomizatorProjector: {Orthographic: true, OrthographicSize: 0.2}}
              Sponsor: {position: [0, 0.6, -5], CustomizatorProjector: {Orthographic: true, OrthographicSize: 0.2}})");
        Baker = model->GetComponent<LiveryDecalBaker>();
        Body = model->FindChild("Body")->GetComponent<MeshRenderer>();
        // Kept from before the bake, to compare with what the body wears later and to put back
        // between bakes.
        Livery = Body->Materials[0];
        Livery->Values.SetTexture("_BaseMap", MakeAsset<Texture>(Image(32, 32, Color::Gray)));
        // Only Number has an entry, so Sponsor stays without a picture. White tinted with #ff0000
        // is the plain red that the tests look for.
        Skin = Fixture::template LoadText<VKZDBBikeLivery>(
            "{class: VKZDBBikeLivery, Decals: [{Projector: Number, Picture: test/picture.png, Color: '#ff0000'}]}");
        Fixture::RunFrames(3);
    }

    // An ASSERT in a helper returns from the helper alone, so the calling test goes on even when
    // the bake does not end in time.
    void Bake() {
        Baker->Bake(Skin, {Ref<Renderer>(Body)});
        ASSERT_TRUE(Fixture::RunUntil([&] { return Baker->IsIdle(); }));
    }

    Ref<LiveryDecalBaker> Baker;
    Ref<MeshRenderer> Body;
    Asset<Material> Livery;
    Asset<VKZDBBikeLivery> Skin;
};

using LiveryDecalBakerTest = Dressed<DrawnTest>;
using HeadlessLiveryDecalBakerTest = Dressed<HeadlessTest>;

TEST_F(LiveryDecalBakerTest, ThrowsTheSkinsDecalsThroughTheProjectorsOfTheirNamesOntoTheLivery) {
    Bake();
    ASSERT_NE(Body->Materials[0], Livery) << "the baked livery is worn";
    EXPECT_NE(dynamic_cast<const RenderTexture*>(Body->Materials[0]->Values.GetTexture("_BaseMap").Get()), nullptr);

    Spawn("{position: [0, 0, -3], Camera: {Clear: SolidColor, Background: '#000'}}");
    RunFrames(2);
    const Image frame = Draw();
    EXPECT_THAT(frame.At(32, 32), Velmora::IsNear(Color::Red, 0.05f)) << "the number, in its colour";
    // 32 - 11 = 21 and 32 + 11 = 43: both sides of the middle are read, since Sponsor stands off
    // the middle and must leave the grey as it was.
    for (const int y : {21, 43})
        EXPECT_THAT(frame.At(32, y), Velmora::IsNear(Color::Gray, 0.05f)) << "no picture, no decal: " << y;
}

TEST_F(LiveryDecalBakerTest, ARivalsBakeIsSmallerAndThePlainLiveryLeavesTheDeviceUntilItIsDrawnAgain) {
    // The last argument scales the baked texture: the livery is 32 pixels wide, and 32 * 0.5 = 16.
    Baker->Bake(Skin, {Ref<Renderer>(Body)}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Baker->IsIdle(); }));
    EXPECT_EQ(Body->Materials[0]->Values.GetTexture("_BaseMap")->Size(), Vec2i(16, 16));
    const Asset<Texture> plain = Livery->Values.GetTexture("_BaseMap");
    EXPECT_FALSE(plain->OnDevice()) << "the plain livery's copy is let go of";

    Spawn("{position: [0, 0, -3], Camera: {Clear: SolidColor, Background: '#000'}}");
    RunFrames(2);
    EXPECT_THAT(Draw().At(32, 32), Velmora::IsNear(Color::Red, 0.05f)) << "the number, at the smaller size";
    Body->Materials[0] = Livery;
    RunFrames(2);
    EXPECT_THAT(Draw().At(32, 32), Velmora::IsNear(Color::Gray, 0.05f)) << "the plain livery, made anew";
}

TEST_F(LiveryDecalBakerTest, ASecondSkinIsBakedIntoTheSameTextureAndASkinWithoutDecalsChangesNothing) {
    Bake();
    const Asset<Texture> baked = Body->Materials[0]->Values.GetTexture("_BaseMap");
    Body->Materials[0] = Livery; // as the skin's reset and the next skin leave it
    Bake();
    EXPECT_EQ(Body->Materials[0]->Values.GetTexture("_BaseMap"), baked) << "reused";

    // Without this the body would still wear the last bake, and the check below could not show
    // that an empty skin leaves the livery alone.
    Body->Materials[0] = Livery;
    Skin = LoadText<VKZDBBikeLivery>("{class: VKZDBBikeLivery, Decals: []}");
    Bake();
    EXPECT_EQ(Body->Materials[0], Livery);
}

TEST_F(HeadlessLiveryDecalBakerTest, BakesNothingWhereNothingDraws) {
    Baker->Bake(Skin, {Ref<Renderer>(Body)});
    // Asked before a frame has run, so the bake must not even start; the ten frames then show that
    // nothing follows late.
    EXPECT_TRUE(Baker->IsIdle());
    RunFrames(10);
    EXPECT_EQ(Body->Materials[0], Livery);
    EXPECT_TRUE(FindComponents<Camera>(true).empty()) << "no unwrap camera";
}

} // namespace
} // namespace Orvo::VKZ

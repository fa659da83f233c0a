/*
 * Bakes decals from projectors into the albedo and specular textures of a part and checks the
 * generated material, the picture and the number of frames spent. A small baker overrides the
 * hooks of the base class: it hands over the parts, names the set of projectors to use and notes
 * how many were set up. The fixture fills it with one white quad and one projector. A test changes
 * the part first, then bakes until the work is complete, and only then spawns a camera and looks.
 */
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/device/GraphicsDevice.h"
#include "render/pipeline/Fixtures.h"
#include "visuals/customizators/BaseProjectorCustomizator.h"

namespace Orvo::Velmora {
namespace {

/// One part: a quad of 2 m facing -z, white, with decals thrown at it from in front.
class TestBaker final : public BaseProjectorCustomizator {
public:
    // The pointers lead into Parts, so Parts must not be resized or replaced while a bake uses
    // them.
    std::vector<Customizable*> GetCustomizables() override {
        std::vector<Customizable*> parts;
        for (Customizable& part : Parts)
            parts.push_back(&part);
        return parts;
    }
    ObjectId GetProjectorsSet() override { return SetId; }
    void SetupProjectors(const std::vector<Ref<CustomizatorProjector>>& projectors) override {
        SetUp = static_cast<int>(projectors.size());
    }

    std::vector<Customizable> Parts;
    ObjectId SetId;
    // -1 means that no set-up has happened, which differs from a set-up with 0 projectors.
    int SetUp = -1;
};

REFLECT(TestBaker, BaseProjectorCustomizator) {}

class ProjectorCustomizatorTest : public DrawnFrameTest {
public:
    ProjectorCustomizatorTest() : DrawnFrameTest({64, 64}) {
        WriteFile("test/baker.yaml", R"(
            class: Material
            assets:
              Base: {Shader: shaders/unwrap-base.shader}
              Albedo: {Shader: shaders/unwrap-albedo.shader}
              Specular: {Shader: shaders/unwrap-specular.shader}
              Paint: {}
              Liveried: {Shader: shaders/unlit.shader})");
        const Ref<SceneObject> model = Spawn(R"(
            TestBaker:
              GameObject: .
              CustomizatorBaseMaterial: test/baker#Base
              CustomizatorProjectorsAlbedoMaterial: test/baker#Albedo
              CustomizatorProjectorsSpecularMaterial: test/baker#Specular
            children:
              Body: {scale: [2, 2, 1], MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials: [test/baker#Paint]}}
              Decals:
                children:
                  Red: {position: [0, 0, -5], CustomizatorProjector: {Orthographic: true, OrthographicSize: 0.25}})");
        Baker = model->GetComponent<TestBaker>();
        Body = model->FindChild("Body")->GetComponent<MeshRenderer>();
        Red = model->FindChild("Decals")->FindChild("Red")->GetComponent<CustomizatorProjector>();
        // Red in albedo and blue in specular, so that a pixel tells which of the two passes made
        // it.
        Red->SetTextures(Plain(Color::Red), Plain(Color::Blue));

        BaseProjectorCustomizator::Customizable part;
        part.Meshes = {Body};
        part.Albedo = Plain(Color::White, 32);
        part.Specular = Plain(Color::Gray, 32);
        part.MappingMaterialPrototype = Assets().Load<Material>("test/baker#Paint");
        part.GeneratedMaterialPrototype = Assets().Load<Material>("test/baker#Liveried");
        part.AlbedoMaterialProperty = "_BaseMap"; // the unlit shader's
        part.ProjectorsSets = {{ObjectId("Race"), {Red}}};
        // The part is copied here, so tests change Baker->Parts[0] and not this local one.
        Baker->Parts = {part};
        Baker->SetId = ObjectId("Race");
        RunFrames(3); // as in the game, where a model is dressed long after the first picture
    }

    static Asset<Texture> Plain(Color color, int size = 4) { return MakeAsset<Texture>(Image(size, size, color)); }
    void Bake() {
        Baker->StartCustomization();
        ASSERT_TRUE(RunUntil([&] { return Baker->IsCustomizationComplete(); }));
    }
    /// A picture of the display, once the baked textures have had a frame to settle.
    Image Look() {
        RunFrames(2);
        return Draw();
    }

    Ref<TestBaker> Baker;
    Ref<MeshRenderer> Body;
    Ref<CustomizatorProjector> Red;
};

TEST_F(ProjectorCustomizatorTest, ThrowsItsDecalsOntoThePartsTextureAndDressesThePartInIt) {
    Bake();
    const BaseProjectorCustomizator::Customizable& part = Baker->Parts[0];
    ASSERT_TRUE(part.GeneratedAlbedo);
    ASSERT_EQ(Body->Materials.size(), 1u);
    EXPECT_EQ(Body->Materials[0], part.GeneratedMaterial) << "worn by the model";
    const Material& worn = *part.GeneratedMaterial;
    EXPECT_EQ(worn.Values.GetTexture("_BaseMap").Get(), part.GeneratedAlbedo.Get());
    EXPECT_EQ(worn.Values.GetTexture("_SpecGlossMap").Get(), part.GeneratedSpecular.Get());
    // A keyword is switched on for a map that the part has, and left off for one that it lacks.
    EXPECT_TRUE(worn.Keywords.Contains("_SPECGLOSSMAP"));
    EXPECT_FALSE(worn.Keywords.Contains("_NORMALMAP")) << "it has no normal map";
    EXPECT_EQ(Baker->SetUp, 1);
    // Checked before the test spawns a camera of its own, which would be found as well.
    EXPECT_TRUE(FindComponents<Camera>(true).empty()) << "the unwrap camera is gone";

    // The model as a player sees it: the decal in the middle of its paint.
    Spawn("{position: [0, 0, -3], Camera: {Clear: SolidColor, Background: '#000'}}");
    const Image frame = Look();
    EXPECT_THAT(frame.At(32, 32), IsNear(Color::Red, 0.05f)) << "the decal";
    EXPECT_THAT(frame.At(32, 16), IsNear(Color::White, 0.05f)) << "the part's own albedo around it";
}

TEST_F(ProjectorCustomizatorTest, TheBakedSpecularIsThePartsOwnWithTheDecalsSpecularOverIt) {
    BaseProjectorCustomizator::Customizable& part = Baker->Parts[0];
    // The albedo goes to a property the shader does not show, which frees _BaseMap for the
    // specular; both under one name would overwrite each other.
    part.AlbedoMaterialProperty = "_Unused";
    part.SpecularMaterialProperty = "_BaseMap"; // the unlit shader shows the baked specular
    part.Specular = Plain(Color::Green, 32);
    Bake();
    Spawn("{position: [0, 0, -3], Camera: {Clear: SolidColor, Background: '#000'}}");
    const Image frame = Look();
    EXPECT_THAT(frame.At(32, 32), IsNear(Color::Blue, 0.05f)) << "the decal's specular";
    EXPECT_THAT(frame.At(32, 16), IsNear(Color::Green, 0.05f)) << "the part's own, copied";

    // Without projectors the pass is the copy alone, and takes no frame.
    part.ProjectorsSets.clear();
    const int first = Time::FrameCount();
    Bake();
    // One frame for the camera to start, one for the albedo's base and one for the remapping. With
    // no batches the specular adds none.
    EXPECT_NEAR(Time::FrameCount() - first, 1 + 1 + 1, 1);
    EXPECT_EQ(TakeInfos("Cannot get projectors for id Race"), 1);
    EXPECT_THAT(Look().At(32, 32), IsNear(Color::Green, 0.05f)) << "copied over the last bake's decal";
}

TEST_F(ProjectorCustomizatorTest, FifteenProjectorsBakeInBatchesOfSevenAndTheLastLeavesTheOtherSlotsAsTheyWere) {
    std::vector<Ref<CustomizatorProjector>> projectors;
    for (int i = 0; i < 15; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("Decal");
        // Each projector has its own x, by which the slots are told apart below.
        object->GetTransform().SetPosition({0.01f * static_cast<float>(i), 0, -5});
        const Ref<CustomizatorProjector> projector = object->AddComponent<CustomizatorProjector>();
        projector->SetTextures(Plain(Color::Red), Plain(Color::Blue));
        projectors.push_back(projector);
    }
    // This replaces the whole map, so Red takes no part in the bake.
    Baker->Parts[0].ProjectorsSets = {{ObjectId("Race"), projectors}};
    // 15 = 7 + 7 + 1, so there are three batches.
    const int first = Time::FrameCount();
    Bake();
    // A frame for the camera to start; the albedo pass takes a frame for the base and one a batch, the specular one
    // copies at once and takes a frame a batch; the remapping one more.
    EXPECT_NEAR(Time::FrameCount() - first, 1 + (1 + 3) + 3 + 1, 1);
    const Material& albedo = *Baker->CustomizatorProjectorsAlbedoMaterial;
    // The material keeps the values of the last batch, which held one projector and wrote slot 0
    // alone: that is number 14. Slot 1 still has the second batch's, 7 + 1 = 8. The batch size
    // therefore has to tell how many slots count.
    EXPECT_EQ(albedo.Values.GetFloat("_BatchSize"), 1.0f);
    EXPECT_EQ(albedo.Values.GetVector("_ProjectorWSPosition0").x, projectors[14]->GetTransform().Position().x);
    EXPECT_EQ(albedo.Values.GetVector("_ProjectorWSPosition1").x, projectors[8]->GetTransform().Position().x)
        << "the second batch's";
    EXPECT_FALSE(albedo.Values.Has("_ProjectorVP7")) << "seven slots";
}

TEST_F(ProjectorCustomizatorTest, InvalidOrDisabledProjectorsAreDroppedAndAnUnknownSetIsReported) {
    Red->SetSprites(Plain(Color::Red), nullptr); // a sprite without its specular one
    Bake();
    // The count is noted before the check for validity, so it includes the projector that is
    // dropped after it.
    EXPECT_EQ(Baker->SetUp, 1) << "set up, then dropped";
    EXPECT_TRUE(Baker->Parts[0].ResolvedProjectors->empty());
    Spawn("{position: [0, 0, -3], Camera: {Clear: SolidColor, Background: '#000'}}");
    EXPECT_THAT(Look().At(32, 32), IsNear(Color::White, 0.05f)) << "the part's own albedo, with no decal";

    // A set that no part knows is reported and the bake still completes, as Bake requires.
    Baker->SetId = ObjectId("Qualifying");
    Bake();
    EXPECT_EQ(TakeInfos("Cannot get projectors for id Qualifying"), 1);
}

TEST_F(ProjectorCustomizatorTest, WithoutTheProjectionPassThePartKeepsItsOwnTextures) {
    // Nothing is drawn here, but the material is still generated, with the part's own albedo in
    // it. With the specular taken away as well, its keyword must stay off.
    Baker->SkipProjectionPass = true;
    Baker->Parts[0].Specular = nullptr;
    Bake();
    const BaseProjectorCustomizator::Customizable& part = Baker->Parts[0];
    EXPECT_FALSE(part.GeneratedAlbedo);
    EXPECT_FALSE(part.GeneratedSpecular);
    EXPECT_EQ(part.GeneratedMaterial->Values.GetTexture("_BaseMap"), part.Albedo);
    EXPECT_FALSE(part.GeneratedMaterial->Keywords.Contains("_SPECGLOSSMAP"));
}

} // namespace
} // namespace Orvo::Velmora

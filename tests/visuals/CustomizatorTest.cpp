/*
 * Dresses a small bike in liveries through BikeCustomizator and compares the names of the
 * materials on its renderers, then checks BaseName by itself. Wear passes a livery and the
 * renderers to Init and runs the ApplyCustomization step; Worn reads the outcome back from the
 * renderers. A ResetCustomization step comes between the red livery and whatever is worn next.
 */
#include "visuals/customizators/Customizator.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/RuntimeTest.h"
#include "visuals/customizators/MaterialSwap.h"

namespace Orvo::VKZ {
namespace {

/// A bike of two renderers, one painted and one bare, and two liveries that repaint it red or blue.
class CustomizatorTest : public RuntimeTest {
public:
    CustomizatorTest() {
        // Liveries load their materials through the content system, as in the game.
        Assets().Load<Template>("systems/addressables")->Instantiate();
        // The paints are written first, since both the liveries and the bike's renderers refer to
        // them by path.
        WriteFile("test/paint.yaml", "{class: Material, assets: {Paint: {}, Red: {}, Blue: {}, Chrome: {}}}");
        WriteFile("test/liveries.yaml", R"(
            class: VKZDBBikeLivery
            assets:
              Red: {Id: red, RemappedMaterials: [{First: test/paint#Paint, Second: test/paint#Red}]}
              Blue: {Id: blue, RemappedMaterials: [{First: test/paint#Paint, Second: test/paint#Blue}]}
              Empty: {Id: empty})");
        // Tank has two material slots and Bars one, so an untouched bike reads Paint, Chrome,
        // Chrome.
        const Ref<SceneObject> bike = Spawn(R"(
            BikeCustomizator: {}
            children:
              Tank: {MeshRenderer: {Materials: [test/paint#Paint, test/paint#Chrome]}}
              Bars: {MeshRenderer: {Materials: [test/paint#Chrome]}})");
        Customizator = bike->GetComponent<BikeCustomizator>();
        // Worn walks this list in order, so Tank's names come before that of Bars; the expected
        // lists rely on it.
        Renderers = {bike->FindChild("Tank")->GetComponent<MeshRenderer>(),
                     bike->FindChild("Bars")->GetComponent<MeshRenderer>()};
    }

    // Takes the key under assets, such as Red, and not the lower-case Id.
    static Asset<VKZDBBikeLivery> Livery(std::string_view name) {
        return Assets().Load<VKZDBBikeLivery>(fmt::format("test/liveries#{}", name));
    }
    // An empty slot is listed as "none", so the names after it keep their positions.
    std::vector<std::string> Worn() const {
        std::vector<std::string> names;
        for (const Ref<Renderer>& renderer : Renderers)
            for (const Asset<Material>& material : renderer->Materials)
                names.push_back(material ? material->AssetName() : "none");
        return names;
    }
    // Init runs at each call, so one customizator can go from livery to livery; a null livery is
    // allowed and stands for a rider without one.
    void Wear(Asset<VKZDBBikeLivery> livery) {
        Customizator->Init(std::move(livery), Renderers);
        RunStep(Customizator->ApplyCustomization());
    }

    Ref<BikeCustomizator> Customizator;
    std::vector<Ref<Renderer>> Renderers;
};

TEST_F(CustomizatorTest, ALiveryReplacesTheMaterialsThatItNamesAndAResetPutsThemBack) {
    Wear(Livery("Red"));
    EXPECT_TRUE(Customizator->IsCustomizationComplete());
    // The livery's one pair names Paint, so Tank's first slot changes and both Chrome slots stay.
    EXPECT_THAT(Worn(), testing::ElementsAre("Red", "Chrome", "Chrome"));

    RunStep(Customizator->ResetCustomization());
    EXPECT_FALSE(Customizator->IsCustomizationComplete());
    EXPECT_THAT(Worn(), testing::ElementsAre("Paint", "Chrome", "Chrome"));

    // Blue's pair starts from Paint too, the material that the reset has just put back.
    Wear(Livery("Blue"));
    EXPECT_THAT(Worn(), testing::ElementsAre("Blue", "Chrome", "Chrome"));
}

TEST_F(CustomizatorTest, AModelKeptForARiderWithoutALiveryWearsNoneOfTheLastRidersOne) {
    Wear(Livery("Red"));
    RunStep(Customizator->ResetCustomization());
    Wear(nullptr);
    EXPECT_TRUE(Customizator->IsCustomizationComplete());
    EXPECT_THAT(Worn(), testing::ElementsAre("Paint", "Chrome", "Chrome"));
    Wear(Livery("Empty"));
    EXPECT_TRUE(Customizator->IsCustomizationComplete()) << "a livery of no pairs changes nothing, and completes";
    EXPECT_THAT(Worn(), testing::ElementsAre("Paint", "Chrome", "Chrome"));
}

TEST(MaterialBaseNameTest, IsTheNameBeforeItsFirstBracketWithoutBlanks) {
    // "Paint (Instance)" is cut at the bracket to "Paint " and then loses its blank; "(Paint)" has
    // nothing before its bracket, so its base is empty.
    const std::pair<std::string_view, std::string_view> cases[] = {{"Paint", "Paint"},
                                                                   {"Paint (Instance)", "Paint"},
                                                                   {"  Paint  ", "Paint"},
                                                                   {"Paint(2) (3)", "Paint"},
                                                                   {"(Paint)", ""}};
    for (const auto& [name, base] : cases) {
        Material material;
        material.SetAssetName(std::string(name));
        EXPECT_EQ(BaseName(material), base) << name;
    }
}

} // namespace
} // namespace Orvo::VKZ

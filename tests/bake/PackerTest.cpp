/*
 * Packs a small project in a temporary folder and opens the result as the game would, to check
 * what is packed, what is packed again and what is refused. The fixture writes the source files,
 * the tests add to them or change them, and Pack runs the stage from one folder into the other.
 * The build folder lasts for the whole test, so a second Pack finds what the first one left.
 */
#include "bake/driver/Bakery.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Texture.h"
#include "platform/reflect/Reflect.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Orvo::Bake {
namespace {

using namespace Platform;
using namespace testing;

struct PackedLinks final : DataAsset {
    Asset<DataAsset> Now;
    AssetReference Later;
};

REFLECT(PackedLinks, DataAsset) {
    FIELD(Now);
    FIELD(Later);
}

class Packing : public Test {
public:
    Packing() {
        Write("settings/runtime.yaml", "class: RuntimeSettings");
        Write("props/cone.yaml", "name: Cone");
        Write("downloads/extra/flag.yaml", "name: Flag");
        Write("menus/links.yaml", "class: PackedLinks\nNow: props/cone\nLater: downloads/extra/flag");
    }

    void Write(const std::string& address, std::string_view text) const {
        WriteWholeFile(Project.Path() / "data" / address, text);
    }
    BakeResult Pack() {
        // Emptied first, so that it tells of the latest run alone.
        Progress.str("");
        return RunStage(Stage::Pack, Generator::All(), {Project.Path(), Build.Path()}, Progress);
    }

    TemporaryFolder Project;
    TemporaryFolder Build;
    std::ostringstream Progress;
};

TEST_F(Packing, TheGameLoadsWhatWasPackedAndOnlyChangesArePackedAgain) {
    ASSERT_THAT(Pack().Errors, IsEmpty());
    EXPECT_EQ(Pack().Ran, 0);
    Write("props/cone.yaml", "name: Taller cone");
    ASSERT_THAT(Pack().Errors, IsEmpty());
    EXPECT_THAT(Progress.str(), AllOf(HasSubstr("pack props"), Not(HasSubstr("menus")), Not(HasSubstr("extra"))));

    const Runtime runtime;
    Catalogs().OpenShipped(Build.Path() / "content");
    // The menus were not packed again, so this shows that their earlier bundle finds the new cone.
    EXPECT_EQ(Assets().Load<PackedLinks>("menus/links")->Now.As<Template>()->Root().Name(), "Taller cone");
    EXPECT_FALSE(Assets().Exists("downloads/extra/flag"));
}

TEST_F(Packing, PicturesGoInTheTexelFormAndLoadAsTheyWerePainted) {
    Image flag(32, 16, Color::Red);
    flag.Set(3, 2, Color::FromBytes(10, 20, 30, 40));
    Write("props/flag.png", EncodePng(flag));
    ASSERT_THAT(Pack().Errors, IsEmpty());

    const Runtime runtime;
    Catalogs().OpenShipped(Build.Path() / "content");
    // The address keeps its .png although the bytes are texels.
    EXPECT_EQ(Assets().ReadFile("props/flag.png"), EncodeTexels(flag));
    EXPECT_EQ(Assets().Load<Texture>("props/flag.png")->Pixel(3, 2), Color::FromBytes(10, 20, 30, 40));
}

TEST_F(Packing, EveryBrokenReferenceIsReportedWithFileAndLine) {
    Write("menus/a.yaml", "class: PackedLinks\nLater: props/none");
    Write("menus/b.yaml", "class: PackedLinks\n\nNow: downloads/extra/flag");
    Write("menus/c.yaml", "class: PackedLinks\n\n\nLater: props/cone#Tip");
    Write("downloads/extra/d.yaml", "Wings: {}");
    // One error carries all four complaints. Blank lines in b and c push the reference down, so
    // the number is that of the reference itself. The flag that Now may not name here is accepted
    // for Later in menus/links.yaml.
    EXPECT_THAT(Pack().Errors, ElementsAre(AllOf(HasSubstr("menus/a.yaml:2:"), HasSubstr("menus/b.yaml:3:"),
                                                 HasSubstr("menus/c.yaml:4:"), HasSubstr("extra/d.yaml:1:"))));
}

TEST_F(Packing, ARaceNumberTakenTwiceIsRefusedWithFileAndLine) {
    Write("database/riders.yaml", "assets:\n  A: {RaceNumber: 7}\n  B: {RaceNumber: 8}\n  C:\n    RaceNumber: 7\n");
    EXPECT_THAT(
        Pack().Errors,
        ElementsAre(HasSubstr("database/riders.yaml:5: RaceNumber 7 of C is already A's (database/riders.yaml:2)")));
    EXPECT_FALSE(std::filesystem::exists(Build.Path() / "content/catalog.json")) << "Nothing is packed";
}

} // namespace
} // namespace Orvo::Bake

/*
 * Gives CheckTexts one bundle of files held in memory and compares its complaints, in whatever
 * order they come.
 */
#include "bake/pack/TextCheck.h"

#include <gmock/gmock.h>

namespace Orvo::Bake {
namespace {

TEST(TextCheckTest, ReportsWhatALanguageLacksAndWhatDataNamesInVain) {
    std::map<BundleId, BundleFiles> bundles;
    // Yes is in both languages and No only in English, so Italian lacks it. Empty and null ids,
    // the NameId NoText and the file that does not parse bring no complaint. LongName and
    // GAPLocalisationString are looked up as TextId is.
    bundles[{}] = {
        {"texts/en.yaml", "{LanguageId: en, Texts: [{TextId: Yes, Value: a}, {TextId: No, Value: b}]}"},
        {"texts/it.yaml", "{LanguageId: it, Texts: [{TextId: Yes, Value: c}]}"},
        {"views/menu.yaml", "A: {TextId: Yes, NameId: NoText}\nB: [{TitleTextId: Maybe}, {TextId: ''}, {TextId: ~}]"},
        {"database/riders.yaml", "assets:\n  A: {Id: A, LongName: Rider.A}"},
        {"views/broken.yaml", "{TextId: ["},
        {"views/race.yaml", "Gaps: {GAPLocalisationString: Gap}"},
    };
    EXPECT_THAT(CheckTexts(bundles),
                testing::UnorderedElementsAre("texts/it.yaml: lacks the text No",
                                              "views/menu.yaml:2: no language has the text Maybe",
                                              "database/riders.yaml:2: no language has the text Rider.A",
                                              "views/race.yaml:1: no language has the text Gap"));
}

} // namespace
} // namespace Orvo::Bake

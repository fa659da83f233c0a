// The language table: loading a language, its platform's wordings, the labels that follow it, and the choice at start.
#include "platform/input/Input.h"
#include "support/RuntimeTest.h"
#include "ui/localization/LocalizationSelector.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {
namespace {

// The tests run a LocalizationSystem over three small language files written on the spot and check
// which texts it serves and when. Loading takes frames, so a request through SetLanguage is
// followed by running frames until IsLoading clears, and the texts are read back afterwards. The
// system is spawned after the addressables, through whose addresses its list names the files.
// Labels and the selector are spawned by the tests that need them and work on that same system.
class LocalizationTest : public RuntimeTest {
public:
    LocalizationTest() {
        // Language a has wordings for two platforms, of which the PC's should apply here. Ghost
        // stands only among the PC's wordings and not in the main list, so it tests that a
        // platform can replace a text but not add one.
        WriteFile("texts/a.yaml", R"(
            class: LocalizationData
            LanguageId: a
            Texts: [{TextId: Hello, Value: Hello}, {TextId: Bye, Value: Bye}]
            PlatformTexts:
              - {class: PlatformLocalizationData, Platform: Android, Texts: [{TextId: Bye, Value: Bye on a phone}]}
              - {class: PlatformLocalizationData, Platform: PC, Texts: [{TextId: Hello, Value: Hello at a desk},
                                                                        {TextId: Ghost, Value: Boo}]})");
        // The languages b and c differ in the one text they have, so reading Hello is enough to
        // tell which of them is loaded.
        WriteFile("texts/b.yaml", "{class: LocalizationData, LanguageId: b, Texts: [{TextId: Hello, Value: Salve}]}");
        WriteFile("texts/c.yaml", "{class: LocalizationData, LanguageId: c, Texts: [{TextId: Hello, Value: Hola}]}");
        Spawn("base: systems/addressables");
        System = Spawn<LocalizationSystem>(R"(
            LocalizationSystem:
              ListData:
                - {LanguageId: a, AssetReference: texts/a}
                - {LanguageId: b, AssetReference: texts/b}
                - {LanguageId: c, AssetReference: texts/c}
                - {LanguageId: broken, AssetReference: ui/colors})");
    }

    // The wait ends when the system is idle, which is also the case after a failed load, so a test
    // that cares has to check Language() itself.
    void Load(std::string_view language) {
        System->SetLanguage(ObjectId(language));
        ASSERT_TRUE(RunUntil([this] { return !System->IsLoading(); }));
    }
    // The start value shows what a miss does to the output: "none: " means that it was emptied,
    // while "none: untouched" would mean that it was left alone.
    std::string Text(std::string_view id) const {
        std::string text = "untouched";
        return System->GetTextById(ObjectId(id), text) ? text : "none: " + text;
    }

    Ref<LocalizationSystem> System;
};

TEST_F(LocalizationTest, TheDesktopTakesItsOwnWordingsOfTheTextsThatTheLanguageHas) {
    EXPECT_EQ(Text("Hello"), "none: ") << "nothing before the first language";
    Load("a");
    EXPECT_EQ(System->Language(), ObjectId("a"));
    EXPECT_EQ(Text("Hello"), "Hello at a desk");
    EXPECT_EQ(Text("Bye"), "Bye");
    EXPECT_EQ(Text("Ghost"), "none: ");
}

TEST_F(LocalizationTest, OfTheRequestsMadeDuringALoadTheLastWinsAndAnUnlistedOneIsIgnored) {
    std::vector<std::string> loaded;
    // No frame runs between these requests, so b, c and zz all arrive while a is still loading.
    System->SetLanguage(ObjectId("a"));
    System->SetLanguage(ObjectId("b"));
    System->SetLanguage(ObjectId("c"));
    System->SetLanguage(ObjectId("zz"));
    // The condition doubles as a recorder: it notes the language whenever it has changed, and does
    // so before it asks whether loading is over, so the last change is not missed.
    ASSERT_TRUE(RunUntil([&] {
        if (loaded.empty() || loaded.back() != System->Language().GetName())
            loaded.push_back(System->Language().GetName());
        return !System->IsLoading();
    }));
    // The empty name is the time before the first language. The load of a is finished and not cut
    // short, b is replaced by c while it waits, and zz does not displace c.
    EXPECT_THAT(loaded, testing::ElementsAre("", "a", "c"));
    EXPECT_EQ(Text("Hello"), "Hola");
}

TEST_F(LocalizationTest, ALanguageThatCannotBeLoadedIsNamedAndTheLastOneStays) {
    Load("b");
    Load("broken");
    EXPECT_EQ(TakeWarnings("LocalizationSystem::Unable to Load localization data for language broken"), 1);
    EXPECT_EQ(TakeErrors("ui/colors is not a LocalizationData"), 1);
    EXPECT_EQ(System->Language(), ObjectId("b"));
    EXPECT_EQ(Text("Hello"), "Salve");
}

TEST_F(LocalizationTest, EnabledLabelsFollowTheLanguageAndThoseWithoutAnIdKeepTheirText) {
    Load("a");
    const Ref<SceneObject> labels = Spawn(R"(
        children:
          Greeting: {LocalizedTextLabel: {TextId: Hello}}
          Authored: {LocalizedTextLabel: {Text: Written by hand}}
          Missing: {LocalizedText: {TextId: Nowhere}}
          Asleep: {active: false, LocalizedTextLabel: {TextId: Hello}})");
    // The label is awake just long enough to take its text in language a, then sleeps through the
    // change to b.
    labels->FindChild("Asleep")->SetActive(true);
    RunFrames();
    labels->FindChild("Asleep")->SetActive(false);
    const auto text = [&](std::string_view name) { return labels->FindChild(name)->GetComponent<UI::Label>()->Text; };
    EXPECT_EQ(text("Greeting"), "Hello at a desk");
    // An id without a text shows as "@" and the written-out id when the label first appears.
    EXPECT_EQ(text("Missing"), "@" + ObjectId("Nowhere").ToString());
    EXPECT_THAT(text("Missing"), testing::EndsWith("ObjectName: Nowhere "));

    Load("b");
    EXPECT_EQ(text("Greeting"), "Salve");
    EXPECT_EQ(text("Authored"), "Written by hand");
    EXPECT_EQ(text("Missing"), "") << "a refresh leaves no placeholder";
    EXPECT_EQ(text("Asleep"), "Hello at a desk") << "a disabled label is not refreshed";
    // No frame runs between this call and the check, so a new id must take effect at once.
    labels->FindChild("Missing")->GetComponent<LocalizedText>()->SetTextId(ObjectId("Hello"));
    EXPECT_EQ(text("Missing"), "Salve");
}

TEST_F(LocalizationTest, TheDevicesLanguageChoosesItsBindingOrElseTheFallback) {
    // Italian has a binding and leads to b; French has none and leads to the fallback c. As the
    // first pass leaves b loaded, the second has to make a real change.
    for (const auto& [device, expected] :
         {std::pair(SystemLanguage::Italian, "b"), std::pair(SystemLanguage::French, "c")}) {
        Input::Script().SetLanguage(device);
        const Ref<SceneObject> selector = Spawn(R"(
            LocalizationSelector:
              FallbackLanguage: c
              LocalizationBindingsList: [{LanguageId: a, DeviceLanguage: German}, {LanguageId: b, DeviceLanguage: Italian}])");
        ASSERT_TRUE(RunUntil([&] { return System->Language() == ObjectId(expected); }));
        // None of the language files names a font.
        EXPECT_FALSE(System->GetCurrentFont());
        Destroy(selector);
    }
}

} // namespace
} // namespace Orvo::Velmora

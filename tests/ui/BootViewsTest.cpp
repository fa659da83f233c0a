// The loading screen and the view of a failed boot, in the real game.
#include "app/Launch.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "core/travel/TravelSystem.h"
#include "db/VKZGameDBSystem.h"
#include "online/iap/IAPSystem.h"
#include "platform/device/Application.h"
#include "platform/fsm/StateMachine.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controls/Button.h"
#include "server/StandIns.h"
#include "support/game/GameTest.h"
#include "ui/localization/LocalizedText.h"
#include "ui/screen/BootFailureView.h"
#include "ui/screen/LoadingScreenView.h"

#include <fstream>

namespace Orvo::VKZ {
namespace {

using testing::HasSubstr;

// Boots the game with its services already open, since the constructor runs before a test's body.
// The helpers wait for the failure view, press a button and collect the texts on show.
class BootViewsTest : public GameTest {
public:
    BootViewsTest() { OpenServices(); }

    // Stops at the first failure view it finds, be it old or new. After a retry, the previous view
    // must therefore be gone before this is called again. If none appears, the check fails and the
    // returned reference is empty.
    Ref<BootFailureView> RunUntilFailure() {
        EXPECT_TRUE(RunUntil([] { return static_cast<bool>(FindComponent<BootFailureView>()); }));
        RunFrames(2);
        return FindComponent<BootFailureView>();
    }

    // Takes keys and pad buttons alike. The frames that follow give the game time to act on the
    // press before a test looks at the result.
    void Tap(auto button) {
        Input::Script().Tap(button);
        RunFrames(3);
    }

    static std::vector<std::string> TextsBelow(const SceneObject& view) {
        std::vector<std::string> texts;
        for (const Ref<UI::Label>& label : view.GetComponentsInChildren<UI::Label>())
            texts.push_back(label->Text);
        return texts;
    }
};

TEST_F(BootViewsTest, TheLoadingScreenIsInTheDevicesLanguageFromItsFirstFrame) {
    // Must come before the boot scene opens: the texts are read as soon as the loading screen
    // exists, with no later frame to correct them.
    Input::Script().SetLanguage(SystemLanguage::Italian);
    OpenBootScene();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::FindByName("LoadingScreen")); }));
    EXPECT_THAT(TextsBelow(*SceneObject::FindByName("LoadingScreen")),
                testing::IsSupersetOf({"VKZ", "Caricamento", "Acceleratore"}));
}

TEST_F(BootViewsTest, TheLoadingScreenShowsThePadsControlsToAPlayerWhoLastUsedOne) {
    // A menu graph with a single empty state, so that arriving in the menu sets nothing further
    // going.
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");
    OpenBootScene();
    RunUntilTravelComplete();
    Input::Script().PlugPad();
    // Goes from keys to pad and back again, so a screen that merely remembers that a pad was once
    // used, or is plugged in, fails the third round.
    for (const bool pad : {false, true, false}) {
        if (pad)
            Tap(PadButton::South);
        else
            Tap(Key::Space);
        TravelSystem::Instance()->DoTravel("scenes/menu", {}, LoadingScreenMode::ShowAndHide);
        // The screen has to be looked at during the travel, as this mode hides it at the end.
        // Completing the travel at the foot of the loop keeps the next round from finding this
        // round's screen.
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(FindComponent<LoadingScreenView>()); }));
        const Ref<LoadingScreenView> view = FindComponent<LoadingScreenView>();
        EXPECT_EQ(view->PadControls->IsActive(), pad);
        EXPECT_EQ(view->KeyControls->IsActive(), !pad);
        const std::vector<std::string> caps = TextsBelow(*(pad ? view->PadControls : view->KeyControls));
        EXPECT_THAT(caps, testing::Contains(pad ? "Start" : "Esc"));
        RunUntilTravelComplete();
    }
}

TEST_F(BootViewsTest, ADamagedSaveIsNamedAndLeftAloneAndARetrySucceedsOnceItIsMovedAway) {
    const std::filesystem::path save = Application::PersistentDataFolder() / "saves/settings.sav";
    std::filesystem::create_directories(save.parent_path());
    const std::string damaged = "This is not what the game wrote.";
    std::ofstream(save) << damaged;
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");

    OpenBootScene();
    const Ref<BootFailureView> first = RunUntilFailure();
    EXPECT_THAT(first->Reason->Text, HasSubstr("settings.sav"));
    // The added slash makes the shown folder end where a folder name ends: "/a/sav" would
    // otherwise pass as the start of "/a/saves/settings.sav".
    EXPECT_THAT(save.string(), testing::StartsWith(first->SaveFolder->Text + "/"));

    Tap(Key::Enter);
    // The reference turns false once its view is destroyed. This shows that Enter started a new
    // attempt, and that the failure awaited next is a second one.
    EXPECT_FALSE(first);
    EXPECT_THAT(RunUntilFailure()->Reason->Text, HasSubstr("settings.sav"));
    // The unchanged size shows that two failed starts did not write a default save over the
    // damaged one.
    EXPECT_EQ(std::filesystem::file_size(save), damaged.size());
    TakeErrors("");

    std::filesystem::remove(save);
    // The pad's button triggers the same retry as Enter did above.
    Tap(PadButton::South);
    RunUntilTravelComplete();
    EXPECT_FALSE(FindComponent<BootFailureView>());
}

TEST_F(BootViewsTest, ADamagedSaveCanBeSetAsideAndTheStartGoesOnFromItsDefault) {
    const std::filesystem::path saves = Application::PersistentDataFolder() / "saves";
    std::filesystem::create_directories(saves);
    const std::string damaged = "This is not what the game wrote.";
    std::ofstream(saves / "settings.sav") << damaged;
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");

    OpenBootScene();
    const Ref<BootFailureView> view = RunUntilFailure();
    TakeErrors("");
    EXPECT_TRUE(view->SetAsideButton->Owner().IsActive() && view->SetAsideHint->IsActive());
    // The exit code is a failure as soon as the view is up, not only on quitting, and must return
    // to success once the start gets through.
    EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_FAILURE) << "Closing the window now ends a failed start";

    // Enter alone would retry, as the focus starts on that button. One step left is the button
    // that sets the save aside.
    Tap(Key::Left);
    Tap(Key::Enter);
    RunUntilTravelComplete();
    EXPECT_FALSE(FindComponent<BootFailureView>());
    EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_SUCCESS);
    EXPECT_EQ(TakeWarnings("settings.sav could not be read, and was kept as settings.sav.damaged-"), 1);
    // The kept file's name ends in a part that varies, so it is searched for by its beginning.
    // Exactly one must exist, of the old size, next to a settings.sav that the game can start
    // from.
    std::vector<std::filesystem::path> kept;
    for (const auto& file : std::filesystem::directory_iterator(saves))
        if (file.path().filename().string().starts_with("settings.sav.damaged-"))
            kept.push_back(file.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(kept[0]), damaged.size());
    EXPECT_TRUE(std::filesystem::exists(saves / "settings.sav"));
}

TEST_F(BootViewsTest, ATravelThatFailsSaysWhatFailedAndLeadsBackToTheMenuOrOut) {
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");
    OpenBootScene();
    RunUntilTravelComplete();
    // Going back comes first because it returns the game to the menu, from where the second round
    // can travel again. Quitting has to be last.
    for (const bool back : {true, false}) {
        TravelSystem::Instance()->DoTravel("tracks/nowhere/scene", {}, LoadingScreenMode::Show);
        // A travel that fails also counts as complete; the loading screen then stays up and
        // carries the notice.
        RunUntilTravelComplete();
        RunFrames(2);
        const Ref<LoadingScreenView> view = FindComponent<LoadingScreenView>();
        ASSERT_TRUE(view && view->FailureNotice->IsActive());
        EXPECT_THAT(view->FailureReason->Text, HasSubstr("tracks/nowhere/scene could not be loaded"));
        EXPECT_TRUE(view->BackButton->Owner().IsActive());
        EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_FAILURE) << "Closing the window now ends a game that failed";
        TakeErrors("");

        if (back) {
            Tap(Key::Enter);
            RunUntilTravelComplete();
            EXPECT_FALSE(FindComponent<LoadingScreenView>());
            EXPECT_EQ(Scenes::Active().Name(), "menu");
            EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_SUCCESS);
        } else {
            // The focus starts on the way back to the menu, and the button to its left quits.
            // Quitting from here keeps the failure as exit code, whereas going back cleared it.
            Tap(Key::Left);
            Tap(Key::Enter);
            EXPECT_TRUE(Runtime::Current().IsQuitRequested());
            EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_FAILURE);
        }
    }
}

TEST_F(BootViewsTest, ACatalogThatCannotBeReadIsRetriedAndTheMenuOpensWithItsGoodsAndTheStore) {
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");
    OpenBootScene();
    // Gives an empty string while there is no Boot object, so it can be polled at any moment of
    // the start.
    const auto bootState = [] {
        const Ref<SceneObject> boot = SceneObject::FindByName("Boot");
        return boot ? std::string(boot->GetComponent<StateMachine>()->ActiveState()) : std::string();
    };
    // Signed in and with the player's files: from here on nothing answers.
    ASSERT_TRUE(RunUntil([&] { return bootState() == "Cache"; }));
    // Cutting the services off any earlier would make the sign-in fail, and the boot would not get
    // as far as the catalog.
    Http().Reroute("https://services.vkz.invalid", "http://127.0.0.1:9");
    const Ref<BootFailureView> view = RunUntilFailure();
    ASSERT_TRUE(view);
    EXPECT_EQ(bootState(), "CatalogFailed");
    EXPECT_THAT(view->Reason->Text, HasSubstr("The shop's goods cannot be read"));
    TakeErrors("");
    TakeWarnings("");

    // The services must be reachable again before Enter is pressed, because the retry asks for the
    // catalog anew.
    Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
    Tap(Key::Enter);
    RunUntilTravelComplete();
    EXPECT_FALSE(FindComponent<BootFailureView>());
    const DBOnlineStoreItemsTable& store = *GameDBSystem::Instance()->OnlineStoreItemsTable();
    EXPECT_GT(store.GetCount(), 0);
    EXPECT_FALSE(store.GetIAPItems().empty());
    EXPECT_TRUE(IAP::IAPSystem::Instance()->InitSuccess());
    // The inventory that the user info brought is made of the catalog's goods.
    const VKZDBOnlineInventoryItemsTable& inventory = *GameDBSystem::Instance()->OnlineInventoryItemsTable();
    // Asserted so that the loop below cannot pass merely by having nothing to look at.
    ASSERT_GT(inventory.GetCount(), 0);
    for (const Asset<VKZDBOnlineInventoryItem>& item : inventory.Items)
        EXPECT_TRUE(item->StoreItem) << item->StoreItemId.GetName();
}

TEST_F(BootViewsTest, AFailureBeforeThereAreTextsIsReadableAndCanBeQuitWithTheMouse) {
    // Breaks the text table itself, so the view has to bring its own English words instead of
    // looking them up.
    WriteFile("texts/en.yaml", "class: Nonsense");
    OpenBootScene();
    const Ref<BootFailureView> view = RunUntilFailure();
    TakeErrors("");
    EXPECT_THAT(TextsBelow(view->Owner()),
                testing::IsSupersetOf({"The game could not start", "The game's content cannot be opened.", "Quit"}));

    // Clicks the middle of the button as laid out on screen, which tests its position and the
    // pointer rather than the focus that the keys move.
    Input::Script().Click(UI::Rectangle::Of(view->QuitButton->Owner()).ScreenRect().Center());
    RunFrames(3);
    EXPECT_TRUE(Runtime::Current().IsQuitRequested());
}

TEST_F(BootViewsTest, WithoutAnySystemTheKeysStillReachBothButtons) {
    // An unknown component spoils the scene of the systems. Retrying cannot mend that, so the view
    // must come back and still take keys after the second failure.
    WriteFile("scenes/systems.yaml", "objects: {Broken: {Nonsense: {}}}");
    OpenBootScene();
    RunUntilFailure();
    Tap(Key::Enter);
    RunUntilFailure();
    TakeErrors("");

    EXPECT_FALSE(FindComponent<BootFailureView>()->SetAsideButton->Owner().IsActive()) << "No save stopped it";
    // With no save to set aside, that button is hidden and the same step left lands on quitting
    // instead.
    Tap(Key::Left);
    Tap(Key::Enter);
    EXPECT_TRUE(Runtime::Current().IsQuitRequested());
    EXPECT_EQ(Runtime::Current().ExitCode(), EXIT_FAILURE);
}

} // namespace
} // namespace Orvo::VKZ

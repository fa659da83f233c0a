// The menus as a player meets them on the shipped data: every screen is left by Back, a time attack is set up with a
// pad alone, the profile's wallet leads to the shop and back, settings changed with the mouse alone are there after a
// restart, a race whose session cannot be opened is announced and started on a retry, and one whose end cannot be sent
// is announced, and is paid, and says so, once the next race has sent it; the top bar follows the profile.
#include "app/Launch.h"
#include "career/championship/ChampionshipDataController.h"
#include "career/profile/DriverProfileDataController.h"
#include "content/labels/AddressablesSystem.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/GameModeConfs.h"
#include "db/VKZGameDBSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/layout/Rectangle.h"
#include "play/PlayTest.h"
#include "race/events/RaceEvent.h"
#include "screens/championship/ChampionshipMainViewController.h"
#include "screens/championship/ChampionshipRoundViewController.h"
#include "screens/championship/ChampionshipSelectionViewController.h"
#include "screens/downloads/DownloadOffer.h"
#include "screens/garage/GarageViewController.h"
#include "screens/profile/LeaderboardsViewController.h"
#include "screens/profile/ProfileViewController.h"
#include "screens/settings/SettingsScreens.h"
#include "screens/shell/TopBarViewController.h"
#include "screens/shop/ShopItemPopups.h"
#include "screens/shop/ShopViewController.h"
#include "server/StandIns.h"
#include "support/race/MainMenuEntries.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "ui/views/DialogViewController.h"

#include <functional>
#include <mutex>

namespace Orvo::VKZ {
namespace {

class MenuFlowsTest : public PlayTest {
public:
    /// From the menu, into races of one lap.
    static void OneLapRaces() { PlayerDataSystem::GetContainer<SettingsData>()->SetValue<int>(ObjectId("Laps"), 1); }
    /// From the grid to the results, with the AI on the player's bike.
    Ref<RaceResultsViewController> RideToTheResults() {
        RideToTheStart();
        Human()->SetAIControlled(true);
        RunUntilResults(600.0);
        return RunUntilShown<RaceResultsViewController>(30.0);
    }
    /// Sends the game's calls where nothing answers, and waits for the player to be told that the result was not sent.
    void ExpectTheResultNotSentOnceTheServerIsAway(const std::function<void()>& leaveTheResults) {
        Http().Reroute("https://services.vkz.invalid", "http://127.0.0.1:9"); // nothing answers there
        leaveTheResults();
        ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "the player is not told";
        EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "Result not sent");
        EXPECT_EQ(TakeErrors("Cannot End Session"), 1);
        Input::Script().Tap(Key::Enter);
    }
    /// Waits for the notice of what a kept end paid, and answers it; its text.
    std::string PaidLateNotice() {
        const auto shown = [] {
            const Ref<DialogViewController> dialog = FindComponent<DialogViewController>();
            return dialog && dialog->State() == ViewController::ViewState::Shown &&
                   dialog->titleText->Text == "Race paid";
        };
        EXPECT_TRUE(RunUntil(shown, 60.0)) << "nothing says what the kept end paid";
        if (!shown())
            return {};
        std::string text = FindComponent<DialogViewController>()->mainText->Text;
        Input::Script().Tap(Key::Enter);
        return text;
    }
    /// Clicks the middle of the object at that path below the view.
    void ClickOn(const ViewController& view, std::string_view path, double seconds = 0.5) {
        const Ref<SceneObject> target = view.Owner().FindChild(path);
        ASSERT_TRUE(target) << "no " << path << " below " << view.Describe();
        Input::Script().Click(UI::Rectangle::Of(*target).ScreenRect().Center());
        RunSeconds(seconds);
    }
    /// Moves the focus by that direction of the pad until an object of that name has it.
    void FocusBy(PadButton direction, std::string_view name, int most = 8) {
        for (int i = 0; i < most && Focused() != name; ++i) {
            Input::Script().Tap(direction);
            RunSeconds(0.2);
        }
        ASSERT_EQ(Focused(), name);
    }
    /// Whether keys act on a control of that view: the first Enter then chooses, rather than only placing the focus.
    static bool IsFocusedBelow(const Ref<ViewController>& view) {
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        const Ref<UI::Selectable> control = focus ? focus->GetComponent<UI::Selectable>() : nullptr;
        if (!view || !control || !control->IsUsable())
            return false;
        for (Ref<SceneObject> object = focus; object; object = object->Parent())
            if (object.Get() == &view->Owner())
                return true;
        return false;
    }
    static ObjectId StoredId(std::string_view variable) {
        return PlayerDataSystem::GetContainer<SettingsData>()->GetValue<ObjectId>(ObjectId(variable));
    }
};

TEST_F(MenuFlowsTest, KeysReachTheMainMenusFooterBelowItsEntries) {
    Boot();
    EnterTheMenu();
    RunUntilShown<MainMenuViewController>();
    const auto focused = [] {
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        return focus ? std::string(focus->Name()) : std::string();
    };
    for (int i = 0; i < 7; ++i)
        Tap(Key::Down, 0.2);
    EXPECT_EQ(focused(), "Settings");
    Tap(Key::Down, 0.2);
    EXPECT_EQ(focused(), "Legal");
    Tap(Key::Right, 0.2);
    EXPECT_EQ(focused(), "Quit");
    Tap(Key::Up, 0.2);
    EXPECT_EQ(focused(), "Settings");
}

TEST_F(MenuFlowsTest, BackLeavesEachScreenOfTheMainMenuForIt) {
    Boot();
    EnterTheMenu();
    // The table that the walks by keys and pad and the menu's measurement go by is the menu's own list, in its order.
    const Ref<SceneObject> list = RunUntilShown<MainMenuViewController>()->Owner().FindChild("Entries");
    ASSERT_TRUE(list);
    std::vector<std::string> listed, walked;
    for (const SceneObject& child : list->Children())
        listed.push_back(child.Name());
    for (const MainMenuEntry& entry : MainMenuEntries())
        walked.emplace_back(entry.Name);
    EXPECT_EQ(walked, listed);

    // Each entry is one Down from the last, since the menu opens again on the entry that was chosen.
    RunUntilShown<MainMenuViewController>();
    for (const MainMenuEntry& entry : MainMenuEntries()) {
        if (entry.Name != MainMenuEntries().front().Name)
            Tap(Key::Down, 0.2);
        ASSERT_EQ(Focused(), entry.Name);
        Tap(Key::Enter);
        EXPECT_TRUE(RunUntil([&] { return entry.IsShown(); }, 10.0))
            << entry.Name << " opened nothing: " << entry.StateOfScreen();
        EXPECT_TRUE(IsFocusedBelow(entry.FindScreen()))
            << entry.Name << " opened without the focus on a choice of its own";
        Tap(Key::Escape);
        EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0))
            << "Back from " << entry.Name << " did not return to the main menu";
        RunFrames(2);
        EXPECT_EQ(Focused(), entry.Name) << "Back from " << entry.Name;
    }
    TakeWarnings("attempting on demand download"); // the garage's and the shop's pictures, on their first showing
    EXPECT_THAT(Logged(Log::Level::Warning), testing::IsEmpty());
}

/// At 8 frames a second, as on a large screen drawn by the processor, a player's B, Down and A come a frame apart,
/// while the main menu is still on its way back: each screen's B, Down and A open the entry below, as they would one
/// by one. From the garage the Down and the A were lost, since nothing took keys in the frame between the screens.
TEST_F(MenuFlowsTest, BackDownAndChooseInThreeSlowFramesOpenTheEntryBelow) {
    EnterTheMenuByPad();
    const auto& entries = MainMenuEntries();
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const MainMenuEntry& entry = entries[i];
        RunUntilShown<MainMenuViewController>();
        ASSERT_EQ(Focused(), entry.Name);
        PressPad(PadButton::South);
        ASSERT_TRUE(RunUntil([&] { return entry.IsShown(); }, 10.0)) << entry.StateOfScreen();
        RunSeconds(1.0);
        for (const PadButton button : {PadButton::East, PadButton::Down, PadButton::South}) {
            Input::Script().Tap(button);
            RunFrames(1, 0.125);
        }
        EXPECT_TRUE(RunUntil([&] { return entries[i + 1].IsShown(); }, 10.0))
            << "from " << entry.Name << ", " << entries[i + 1].Name << " is " << entries[i + 1].StateOfScreen();
        PressPad(PadButton::East);
    }
    TakeWarnings("attempting on demand download");
}

/// A notice or an offer over a screen shows that screen behind it, dimmed, as the shop's do: the main menu behind the
/// question whether to quit, the rider's page behind the offer of his maker's unlock, where both left an empty page.
/// Back from either takes up the same screen, with the focus on it.
TEST_F(MenuFlowsTest, ANoticeOrAnOfferShowsTheScreenThatItCameFromBehindIt) {
    Boot();
    EnterTheMenu();
    const Ref<MainMenuViewController> menu = RunUntilShown<MainMenuViewController>();
    Tap(Key::Escape);
    const Ref<DialogViewController> question = RunUntilShown<DialogViewController>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->titleText->Text, "Quit the game?");
    EXPECT_TRUE(IsShown<MainMenuViewController>() && menu && menu->Owner().IsActive()) << "the menu went";
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !FindComponent<DialogViewController>(); }, 10.0));
    RunFrames(2);
    EXPECT_EQ(FindComponent<MainMenuViewController>(), menu) << "the menu was made again";
    EXPECT_TRUE(IsFocusedBelow(menu));

    FocusTheMainMenuEntry("QuickRace");
    Tap(Key::Enter);
    const Ref<SelectDriverViewController> riders = RunUntilShown<SelectDriverViewController>();
    Tap(Key::Right);
    Tap(Key::Enter);
    const Ref<ManufacturerUnlockViewController> offer = RunUntilShown<ManufacturerUnlockViewController>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(IsShown<SelectDriverViewController>() && riders && riders->Owner().IsActive()) << "the riders went";
    Tap(Key::Escape);
    RunUntilShown<SelectDriverViewController>();
    EXPECT_FALSE(FindComponent<ManufacturerUnlockViewController>());
    EXPECT_TRUE(IsFocusedBelow(FindComponent<SelectDriverViewController>()));
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(MenuFlowsTest, APadAloneSetsUpATimeAttackInTheRainOnTheSecondCircuit) {
    EnterTheMenuByPad();
    Input::Script().Tap(PadButton::Down);
    RunSeconds(0.2);
    Input::Script().Tap(PadButton::South);
    RunUntilShown<SelectDriverViewController>();
    Input::Script().Tap(PadButton::South);
    RunUntilShown<SelectTrackViewController>();
    Input::Script().Tap(PadButton::RightShoulder);
    RunSeconds(0.5);
    Input::Script().Tap(PadButton::South);
    RunUntilShown<RaceSetupSummaryViewController>();
    RunSeconds(0.5);
    ASSERT_EQ(Focused(), "Start");
    FocusBy(PadButton::Up, "Weather");
    Input::Script().Tap(PadButton::Right);
    RunSeconds(0.2);
    EXPECT_EQ(StoredId("Weather"), ObjectId("Rainy"));
    FocusBy(PadButton::Down, "ChangeTrack");
    FocusBy(PadButton::Right, "Start");
    Input::Script().Tap(PadButton::South);

    RunUntilState("PreRace");
    EXPECT_EQ(Race()->GameModeConf->Prototype->GetId(), ObjectId("TimeAttack"));
    EXPECT_EQ(Race()->Track->Id, GameDBSystem::Instance()->Tracks()->GetItemAt(1)->Id);
    EXPECT_EQ(Race()->Weather->Id, ObjectId("Rainy"));
    EXPECT_EQ(Race()->TimeOfDay->Id, ObjectId("Default"));
    EXPECT_EQ(Bikes().size(), 1u);
}

// A circuit's fastest laps open the leaderboards under the name of the mode that the circuit was chosen in, as the
// rider and circuit screens before them are, and Back leads to that circuit; from the menu they are under its name.
TEST_F(MenuFlowsTest, TheLeaderboardsOfACircuitsFastestLapsAreUnderTheNameOfItsMode) {
    Boot();
    EnterTheMenu();
    const auto subtitle = [](const ViewController& screen) {
        const Ref<SceneObject> label = screen.Owner().FindChild("Subtitle");
        const Ref<BaseLocalizedLabel> text = label ? label->GetComponent<BaseLocalizedLabel>() : nullptr;
        return text ? text->Text : "";
    };
    for (const auto& [entry, mode] : {std::pair("QuickRace", "Quick race"), std::pair("TimeAttack", "Time attack")}) {
        RunUntilShown<MainMenuViewController>();
        FocusTheMainMenuEntry(entry);
        Tap(Key::Enter);
        RunUntilShown<SelectDriverViewController>();
        Tap(Key::Enter);
        ClickOn(*RunUntilShown<SelectTrackViewController>(), "Footer/FastestLaps");
        EXPECT_EQ(subtitle(*RunUntilShown<LeaderboardsViewController>()), mode) << entry;
        Tap(Key::Escape);
        RunUntilShown<SelectTrackViewController>();
        Tap(Key::Escape);
        RunUntilShown<SelectDriverViewController>();
        Tap(Key::Escape);
    }
    ClickOn(*RunUntilShown<MainMenuViewController>(), "Entries/Leaderboards");
    EXPECT_EQ(subtitle(*RunUntilShown<LeaderboardsViewController>()), "Menu");
}

TEST_F(MenuFlowsTest, ARaceWhoseSessionCannotOpenSaysSoAndStartsOnARetryOnceTheServerIsBack) {
    Boot();
    EnterTheMenu();
    RunUntilShown<MainMenuViewController>();
    Http().Reroute("https://services.vkz.invalid", "http://127.0.0.1:9"); // nothing answers there
    ChooseAQuickRace();
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 30.0)) << "the player is not told";
    EXPECT_EQ(TakeErrors("Cannot Start Session"), 1);
    Tap(Key::Enter); // Retry, to no avail
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 30.0));
    EXPECT_EQ(TakeErrors("Cannot Start Session"), 1);
    EXPECT_EQ(Scenes::Active().Name(), "menu");

    Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
    Tap(Key::Enter);
    RunUntilState("PreRace");
}

/// The credits that a session's rewards paid, all told.
int SoftCurrencyOf(const SessionRewards& rewards) {
    int sc = rewards.raceReward ? rewards.raceReward->SoftCurrency : 0;
    for (const LevelUpReward& levelUp : rewards.levelUpRewards)
        sc += levelUp.softCurrency;
    for (const QuestReward& quest : rewards.questRewards)
        sc += quest.SoftCurrency;
    return sc;
}

// A race whose results are taken while the server is away says that its result was not sent; the next race sends the
// kept end before it opens its own session, which would replace the kept end's, and opens none while the server has
// not taken it, even when the server is back just as the send gave up. Once it is back, the first race is paid, and
// the menu says what it paid before the second race, not after it.
TEST_F(MenuFlowsTest, ARaceWhoseEndCannotBeSentSaysSoAndIsPaidBeforeTheNextRace) {
    Boot();
    EnterTheMenu();
    OneLapRaces();
    const DriverProfileDataController& profile = *DriverProfileDataController::Get();
    ChooseAQuickRace();
    ASSERT_TRUE(RideToTheResults()) << "no results";

    const int scBefore = profile.SC();
    ExpectTheResultNotSentOnceTheServerIsAway([this] { Tap(Key::Enter); });
    RunUntilShown<SelectDriverViewController>(60.0);
    EXPECT_EQ(TakeErrors("GetUserInfo failed"), 1);
    EXPECT_EQ(profile.SC(), scBefore) << "nothing was paid while the server was away";

    {
        // Lines are taken here in place of the test's log: none but the send's giving up is expected among them.
        std::mutex guard;
        std::vector<std::string> lines;
        const Log::Capture serverBack([&](Log::Level level, std::string_view line) {
            const std::scoped_lock lock(guard);
            if (line.find("waits for the next start") != std::string_view::npos)
                Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
            else if (level != Log::Level::Info)
                lines.emplace_back(line);
        });
        ChooseAQuickRace();
        ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "the player is not told";
        EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "The race cannot start");
        EXPECT_THAT(lines, testing::IsEmpty()) << "a session was tried while the kept end waited";
    }
    EXPECT_EQ(Scenes::Active().Name(), "menu");
    Tap(Key::Enter); // Retry
    // Paid before the second race, and said so then: after that race, beside its own pay, the figures would seem to
    // be its own.
    const std::string notice = PaidLateNotice();
    RunUntilState("PreRace");
    const int paidLate = profile.SC() - scBefore;
    EXPECT_GT(paidLate, 0) << "the pay of the kept end was not read";
    EXPECT_THAT(notice, testing::HasSubstr(fmt::format("It paid {} credits, ", paidLate)));
    ASSERT_TRUE(RideToTheResults()) << "no results";
    Tap(Key::Enter);
    std::shared_ptr<SessionRewards> second;
    SkipTheRewards(Key::Enter, &second);
    ASSERT_TRUE(second) << "the second race showed no rewards";
    EXPECT_TRUE(RunUntil([] { return IsShown<SelectDriverViewController>(); }, 60.0));
    EXPECT_FALSE(IsShown<DialogViewController>()) << "the first race's pay is told again";
    EXPECT_EQ(profile.SC() - scBefore - SoftCurrencyOf(*second), paidLate) << "the first race was not paid once";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// A race ridden again from its results while the server is away: the end that it keeps is sent before the race starts
// again, and what it paid is told then, not in the menu after the race ridden again.
TEST_F(MenuFlowsTest, ARaceRiddenAgainAfterItsEndWasNotSentSaysWhatTheKeptEndPaidBeforeItStarts) {
    Boot();
    EnterTheMenu();
    OneLapRaces();
    const DriverProfileDataController& profile = *DriverProfileDataController::Get();
    ChooseAQuickRace();
    const Ref<RaceResultsViewController> results = RideToTheResults();
    ASSERT_TRUE(results);

    const int scBefore = profile.SC();
    ExpectTheResultNotSentOnceTheServerIsAway([&] { ClickOn(*results, "Footer/Restart"); });
    const auto cannotStart = [] {
        const Ref<DialogViewController> dialog = FindComponent<DialogViewController>();
        return dialog && dialog->State() == ViewController::ViewState::Shown &&
               dialog->titleText->Text == "The race cannot start";
    };
    ASSERT_TRUE(RunUntil(cannotStart, 120.0)) << "a session was opened over the kept end";
    TakeErrors("GetUserInfo failed");
    TakeWarnings("");

    Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
    Tap(Key::Enter); // Retry
    const std::string notice = PaidLateNotice();
    RunUntilState("PreRace");
    const int paidLate = profile.SC() - scBefore;
    EXPECT_GT(paidLate, 0) << "the kept end was not paid";
    EXPECT_THAT(notice, testing::HasSubstr(fmt::format("It paid {} credits, ", paidLate)));

    ASSERT_TRUE(RideToTheResults());
    Tap(Key::Enter);
    SkipTheRewards(Key::Enter);
    EXPECT_TRUE(RunUntil([] { return IsShown<SelectDriverViewController>(); }, 60.0));
    EXPECT_FALSE(IsShown<DialogViewController>()) << "the kept end's pay is told again";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// The top bar's level and balances follow the profile whatever changes it, as a read of the user info in the garage
// does after one that failed while the server was away: they had waited for the next race or purchase.
TEST_F(MenuFlowsTest, TheTopBarFollowsEachChangeOfTheProfile) {
    Boot();
    EnterTheMenu();
    RunUntilShown<MainMenuViewController>();
    const Ref<TopBarViewController> bar = FindComponent<TopBarViewController>();
    const Ref<CurrencyWidgetsController> balances = FindComponent<CurrencyWidgetsController>();
    ASSERT_TRUE(bar && balances);
    DriverProfileDataController& profile = *DriverProfileDataController::Get();
    ASSERT_TRUE(profile.LevelData()) << "the login brought no level";
    auto level = std::make_shared<DriverLevelData>(*profile.LevelData());
    ++level->Level;
    profile.SetSC(profile.SC() + 520);
    profile.SetHC(profile.HC() + 10);
    profile.SetLevelData(level);
    RunSeconds(0.2);
    EXPECT_EQ(balances->softCurrencyLabel->Text, std::to_string(profile.SC()));
    EXPECT_EQ(balances->hardCurrencyCurrencyLabel->Text, std::to_string(profile.HC()));
    EXPECT_EQ(bar->levelText->Text, std::to_string(level->Level));
}

TEST_F(MenuFlowsTest, TheProfilesWalletOpensTheShopOnItsCreditsAndTheShopsBackReturnsToTheProfile) {
    Boot();
    EnterTheMenu();
    RunUntilShown<MainMenuViewController>();
    FocusTheMainMenuEntry("Profile");
    Tap(Key::Enter);
    RunUntilShown<ProfileViewController>();
    ASSERT_EQ(Focused(), "Back");
    Tap(Key::Right, 0.2);
    ASSERT_EQ(Focused(), "Wallet");
    Tap(Key::Enter);
    RunUntilShown<ShopViewController>();
    EXPECT_EQ(VKZMainPlayerState::OfLocalHuman()->ShopCurrentState, VKZMainPlayerState::ShopState::SoftCurrency);
    Tap(Key::Escape);
    EXPECT_TRUE(RunUntil([] { return IsShown<ProfileViewController>(); }, 10.0)) << "the shop left for nowhere";
}

// The top bar's Home passed over what a screen had still to do: the shop's page, which stays up beside its popups,
// stayed under the main menu and every screen after it, and a setting or a race's rule changed before Home was lost
// at the next start.
TEST_F(MenuFlowsTest, HomeTakesTheShopDownAndSavesTheSettingsOnItsWay) {
    Boot();
    EnterTheMenu();
    const Ref<TopBarViewController> bar = FindComponent<TopBarViewController>();
    ASSERT_TRUE(bar);
    for (const bool browsed : {false, true}) {
        SCOPED_TRACE(browsed ? "back from a tile's details" : "on the shop's arrival");
        ClickOn(*RunUntilShown<MainMenuViewController>(), "Entries/Shop");
        RunUntilShown<ShopViewController>();
        if (browsed) {
            Tap(Key::Enter);
            RunUntilShown<ShopItemDetailsViewController>();
            Tap(Key::Escape);
            ASSERT_TRUE(RunUntil([] { return !FindComponent<ShopItemDetailsViewController>(); }, 10.0));
        }
        ClickOn(*bar, "Bar/Home");
        RunUntilShown<MainMenuViewController>();
        EXPECT_TRUE(RunUntil([] { return !FindComponent<ShopViewController>(); }, 10.0)) << "the shop stayed";
    }

    ClickOn(*RunUntilShown<MainMenuViewController>(), "Entries/Settings");
    ClickOn(*RunUntilShown<SettingsViewController>(), "Body/Pages/General");
    ClickOn(*RunUntilShown<GeneralSettingsViewController>(), "Body/Units/Right");
    ASSERT_EQ(StoredId("UnitSystem"), ObjectId("imperial"));
    ClickOn(*bar, "Bar/Home");
    RunUntilShown<MainMenuViewController>();
    EXPECT_FALSE(FindComponent<GeneralSettingsViewController>());

    FocusTheMainMenuEntry("QuickRace");
    Tap(Key::Enter);
    RunUntilShown<SelectDriverViewController>();
    Tap(Key::Enter);
    RunUntilShown<SelectTrackViewController>();
    Tap(Key::Enter);
    ClickOn(*RunUntilShown<RaceSetupSummaryViewController>(), "Body/Rules/Weather/Right");
    ASSERT_EQ(StoredId("Weather"), ObjectId("Rainy"));
    ClickOn(*bar, "Bar/Home");
    RunUntilShown<MainMenuViewController>();

    BootAgain();
    EnterTheMenu();
    EXPECT_EQ(StoredId("UnitSystem"), ObjectId("imperial"));
    EXPECT_EQ(StoredId("Weather"), ObjectId("Rainy"));
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// The round's rules are the settings, which a round left without a race kept only until the game was quit.
TEST_F(MenuFlowsTest, ARulesChoiceOnTheRoundIsKeptWhenTheRoundIsLeftWithoutARace) {
    Boot();
    OpenTheChampionship();
    const Ref<ChampionshipRoundViewController> round = EnterTheRound();
    ASSERT_TRUE(round);
    const ObjectId chosen = StoredId("Difficulty");
    ClickOn(*round, "Body/Details/Rules/Difficulty/Right");
    ASSERT_NE(StoredId("Difficulty"), chosen);
    const ObjectId changed = StoredId("Difficulty");
    Tap(Key::Escape);
    RunUntilShown<ChampionshipMainViewController>();

    BootAgain();
    EnterTheMenu();
    EXPECT_EQ(StoredId("Difficulty"), changed);
}

TEST_F(MenuFlowsTest, SettingsChangedWithTheMouseAreThereAfterARestart) {
    Boot();
    EnterTheMenu();
    ClickOn(*RunUntilShown<MainMenuViewController>(), "Entries/Settings");
    ClickOn(*RunUntilShown<SettingsViewController>(), "Body/Pages/General");
    const Ref<GeneralSettingsViewController> general = RunUntilShown<GeneralSettingsViewController>();
    ASSERT_EQ(StoredId("UnitSystem"), ObjectId("metric"));
    ClickOn(*general, "Body/Units/Right");
    EXPECT_EQ(StoredId("UnitSystem"), ObjectId("imperial"));
    EXPECT_EQ(Focused(), "Units") << "the row that the arrow belongs to is not the highlighted one";
    ClickOn(*general, "Footer/Back");
    ClickOn(*RunUntilShown<SettingsViewController>(), "Footer/Back");
    RunUntilShown<MainMenuViewController>();

    BootAgain();
    EnterTheMenu();
    EXPECT_EQ(StoredId("UnitSystem"), ObjectId("imperial"));
}

} // namespace
} // namespace Orvo::VKZ

namespace Orvo::VKZ {
namespace {

/// The riders' rows of the standings, in the list's order: each one's place and name as shown.
std::vector<std::pair<std::string, std::string>> Standings(const ChampionshipMainViewController& screen) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [item, model] : screen.DriversLeaderboardListViewControler->ListItemsBindings()) {
        const auto row = item.As<ChampionshipDriversLeaderboardItemViewController>();
        if (row && row->RankingText && row->DriverNameText)
            rows.emplace_back(row->RankingText->Text, row->DriverNameText->Text);
    }
    return rows;
}

TEST_F(MenuFlowsTest, AChampionshipIsCreatedItsQualifyingSkippedItsRaceScoredAndTheNextWeekendReached) {
    Boot();
    EnterTheMenu();
    RunUntilShown<MainMenuViewController>();
    Tap(Key::Down, 0.2);
    Tap(Key::Down, 0.2);
    Tap(Key::Enter);
    RunUntilShown<ChampionshipSelectionViewController>();
    Tap(Key::Enter); // the world series, whose riders are on the device
    RunUntilShown<SelectDriverViewController>();
    Tap(Key::Enter);
    const Ref<ChampionshipMainViewController> fresh = RunUntilShown<ChampionshipMainViewController>();
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(ChampionshipDataController::Get()->SelectedChampionshipExists());
    // Before any race is scored the riders go by name, with no places, and not in the roster's order, whose first
    // rider is the one that a new player rides.
    const std::vector<std::pair<std::string, std::string>> unscored = Standings(*fresh);
    ASSERT_EQ(unscored.size(), 20u);
    EXPECT_TRUE(std::ranges::is_sorted(unscored, {}, &std::pair<std::string, std::string>::second));
    EXPECT_TRUE(std::ranges::all_of(unscored, [](const auto& row) { return row.first == "-"; }));
    EXPECT_NE(unscored.front().second, "Teo Varrani");
    const Ref<ChampionshipRoundViewController> round = EnterTheRound();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->DBWeekend->GetId(), ObjectId("aldmere"));
    // Start names the stage that it rides: the qualifying, chosen first, then the race once that is chosen.
    const auto startText = [&] { return round->startButtonText ? round->startButtonText->Text : ""; };
    EXPECT_EQ(startText(), "Qualify");
    Tap(Key::Up, 0.2);
    Tap(Key::Down, 0.2);
    EXPECT_EQ(UI::EventSystem::Current()->Selected(), round->Owner().FindChild("Footer/Start"))
        << "Down from the last rule leads to the start";
    ClickOn(*round, "Body/Stages/Buttons/Race");
    EXPECT_FALSE(round->CurrentStageSelected->IsSkippable);
    EXPECT_EQ(startText(), "Race");
    ClickOn(*round, "Body/Details/Rules/Laps/Left"); // from three laps to one, as the player asks
    ClickOn(*round, "Body/Details/Rules/Laps/Left");
    ClickOn(*round, "Footer/Start");

    RideToTheStart();
    EXPECT_EQ(StoredId("SkipQualification"), ObjectId("skip"));
    EXPECT_EQ(Race()->GameModeConf.As<DBLapsRaceGameModeConf>()->NumLaps, 1);
    Human()->SetAIControlled(true);
    RunUntilResults(900.0);
    ASSERT_TRUE(RunUntil([] {
        const auto results = FindComponent<RaceResultsViewController>();
        return results && results->State() == ViewController::ViewState::Shown;
    }));
    Tap(Key::Enter);
    SkipTheRewards(Key::Enter);

    RunUntilShown<ChampionshipMainViewController>(60.0);
    const ChampionshipDataController& championships = *ChampionshipDataController::Get();
    EXPECT_EQ(championships.SelectedChampionshipLastWeekendId(), ObjectId("aldmere"));
    const Championship::Leaderboard& standings = *championships.GetSelectedChampionshipDriversLeaderboard();
    EXPECT_EQ(standings.size(), 20u);
    EXPECT_EQ(standings.front().Points, 25);
    const std::vector<std::pair<std::string, std::string>> scored =
        Standings(*FindComponent<ChampionshipMainViewController>());
    ASSERT_EQ(scored.size(), 20u);
    EXPECT_EQ(scored.front().first, "1");
    EXPECT_EQ(scored.back().first, "20");
    Tap(Key::Enter);
    EXPECT_EQ(RunUntilShown<ChampionshipRoundViewController>()->DBWeekend->GetId(), ObjectId("valcorra"));
}

// A championship whose riders are not on the device says so on its button, before it is pressed, where only the
// offer of their download that the press brought told the player; and the button says nothing more once they arrive.
// Back from the offer, the choice has that championship in focus again, not the first.
TEST_F(MenuFlowsTest, AChampionshipWhoseRidersAreMissingSaysSoOnItsButtonUntilTheyArrive) {
    Boot();
    EnterTheMenu();
    FocusTheMainMenuEntry("Championship");
    Tap(Key::Enter);
    RunUntilShown<ChampionshipSelectionViewController>();
    Tap(Key::Right, 0.2);
    Tap(Key::Enter);
    RunUntilShown<DownloadContentViewController>();
    Tap(Key::Escape);
    const Ref<ChampionshipSelectionViewController> choice = RunUntilShown<ChampionshipSelectionViewController>();
    ASSERT_TRUE(choice);
    EXPECT_EQ(Focused(), "Live");
    const auto plates = [](const ChampionshipTypeButton& button) {
        return std::pair(button.downloadRoot->IsActiveSelf(), button.downloadingRoot->IsActiveSelf());
    };
    const ObjectId missing = choice->liveRoster->DependencyKey;
    AddressablesSystem& content = *AddressablesSystem::Instance();
    ASSERT_TRUE(content.HasMissingDependencies(missing));
    ASSERT_FALSE(content.HasMissingDependencies(choice->lastRoster->DependencyKey));
    EXPECT_EQ(plates(*choice->liveButton), std::pair(true, false));
    EXPECT_EQ(plates(*choice->lastButton), std::pair(false, false));

    content.ResolveMissingDependencies(missing);
    choice->liveButton->ShowContentOf(missing); // as the screen does when it comes back from the offer
    EXPECT_EQ(plates(*choice->liveButton), std::pair(false, true));
    ASSERT_TRUE(RunUntil([&] { return !content.HasMissingDependencies(missing); }, 120.0));
    RunFrames(2);
    EXPECT_EQ(plates(*choice->liveButton), std::pair(false, false));
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ

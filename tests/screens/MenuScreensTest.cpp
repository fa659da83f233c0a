// The menu's screens and widgets in the booted game: what opening them writes, what their choices store and raise,
// and the faults that they must not have.
#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/device/WebAddress.h"
#include "platform/input/Input.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/layout/Rectangle.h"
#include "screens/downloads/DownloadOffer.h"
#include "screens/garage/GarageWidgets.h"
#include "screens/profile/ProfileViewController.h"
#include "screens/selection/DriverPageItemViewController.h"
#include "screens/selection/PagedScrollController.h"
#include "screens/selection/SelectDriverViewController.h"
#include "screens/selection/SelectTrackViewController.h"
#include "screens/selection/TrackInfoWidget.h"
#include "screens/settings/SettingsScreens.h"
#include "screens/setup/RaceSetupRulesWidget.h"
#include "screens/shell/LegalScreens.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

class MenuScreensTest : public MenuTest {
public:
    void Hide(const Ref<ViewController>& view) {
        Hud->HideView(view, false);
        RunSeconds(0.5);
    }

    static SettingsData& Settings() { return *PlayerDataSystem::GetContainer<SettingsData>(); }
    /// The name of the object that has the focus; empty when none has.
    static std::string Focused() {
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        return focus ? focus->Name() : std::string();
    }
    template<class T>
    static T Stored(std::string_view id) {
        return Settings().GetValue<T>(ObjectId(id));
    }
    template<class T>
    static void Store(std::string_view id, T value) {
        Settings().SetValue<T>(ObjectId(id), value);
    }
};

TEST_F(MenuScreensTest, ChoosersStepRoundTheirChoicesAndCallBackOnEveryChoiceMade) {
    const Ref<IntChooserHandler> chooser = Spawn<IntChooserHandler>(R"(
        IntChooserHandler:
          label: .
          choices: [{Value: 1, TextId: Rules.OneLap}, {Value: 3, TextId: Rules.LapCount}, {Value: 3, TextId: Assists.Off}]
        Label: {}
    )");
    int calls = 0;
    chooser->OnChooserValueChange.Add(chooser.Get(), [&] { ++calls; });
    chooser->PreviousChoice();
    EXPECT_EQ(chooser->currentIndex, 2);
    chooser->NextChoice();
    EXPECT_EQ(chooser->currentIndex, 0);
    EXPECT_EQ(chooser->label->Text, "1 lap");
    chooser->SetChooserValue(3); // the first of the two that carry it
    EXPECT_EQ(chooser->currentIndex, 1);
    EXPECT_EQ(chooser->label->Text, "3 laps");
    chooser->SetChooserValue(3); // the same again still calls back
    chooser->SetChooserValue(7); // none carries it: nothing happens
    EXPECT_EQ(chooser->currentIndex, 1);
    EXPECT_EQ(calls, 4);

    chooser->currentIndex = 2;
    chooser->RemoveChoice(1);
    EXPECT_EQ(chooser->currentIndex, 0); // 2 of two choices wraps to the front
    EXPECT_EQ(calls, 4);
    chooser->choices.clear();
    EXPECT_THROW(chooser->NextChoice(), EmptyChooserError);
}

TEST_F(MenuScreensTest, TheConsentGivesThePolicysAddressWhereNoBrowserOpensIt) {
    // A first start, as the fixture's boot is, asks for the consent already.
    Ref<GdprPermissionsViewController> consent = FindComponent<GdprPermissionsViewController>();
    if (!consent)
        consent = Show<GdprPermissionsViewController>("views/menu/consent");
    std::vector<std::string> opened;
    bool opens = true;
    WebAddress::SetOpener([&](std::string_view address) {
        opened.emplace_back(address);
        return opens;
    });
    consent->OnPolicyButtonPressed();
    EXPECT_FALSE(consent->policyNotOpened->IsActiveSelf()) << "a browser took it";
    opens = false;
    consent->OnPolicyButtonPressed();
    WebAddress::SetOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{consent->policyURL, consent->policyURL}));
    EXPECT_TRUE(consent->policyNotOpened->IsActiveSelf());
    EXPECT_EQ(consent->policyAddressText->Text, consent->policyURL);
}

TEST_F(MenuScreensTest, TheLegalScreenGivesTheAddressOfEachPageThatNoBrowserOpens) {
    const Ref<LegalsViewController> legal = Show<LegalsViewController>("views/menu/legal");
    const Ref<SceneObject> notOpened = legal->Owner().FindChild("Body/NotOpened");
    const auto address = [&] { return notOpened->FindChild("Address")->GetComponent<UI::Label>()->Text; };
    std::string opened;
    bool opens = true;
    WebAddress::SetOpener([&](std::string_view page) {
        opened = page;
        return opens;
    });
    for (const char* button : {"Body/Policy", "Body/Terms"}) {
        SCOPED_TRACE(button);
        const Ref<UI::Button> control = legal->Owner().FindChild(button)->GetComponent<UI::Button>();
        opens = true;
        control->Activate();
        EXPECT_FALSE(notOpened->IsActiveSelf()) << "a browser took " << opened;
        opens = false;
        control->Activate();
        EXPECT_TRUE(notOpened->IsActiveSelf());
        EXPECT_EQ(address(), opened);
        notOpened->SetActive(false);
    }
    // The game is rated in a phone's store; a desktop is not offered the button, which would open that store's page.
    const Ref<SceneObject> store = legal->Owner().FindChild("Body/Store");
    EXPECT_FALSE(store->IsActiveSelf());
    store->GetComponent<OpenStoreButton>()->OnClick();
    EXPECT_TRUE(notOpened->IsActiveSelf());
    EXPECT_EQ(address(), opened);
    WebAddress::SetOpener(nullptr);
    EXPECT_TRUE(opened.starts_with(OpenStoreButton::StorePagePrefix)) << opened;
}

TEST_F(MenuScreensTest, OpeningEachSettingsScreenWritesNothing) {
    EventCounter changes("events/settings#Changed");
    for (const char* screen : {"views/menu/settings_general", "views/menu/settings_audio",
                               "views/menu/settings_controls", "views/menu/settings_assists"}) {
        Hide(Show<ViewController>(screen));
        EXPECT_EQ(changes.Count, 0) << screen;
    }
}

TEST_F(MenuScreensTest, TheSimulativeDifficultyWithAnAidOnRaisesTheNoticeOnce) {
    struct Case {
        bool AutoSteer;
        int TractionControl;
        int Notices;
    };
    for (const Case& test : {Case{false, 0, 0}, Case{true, 0, 1}, Case{false, 1, 1}}) {
        Store("AutoSteer", test.AutoSteer);
        Store("CorneringHelp", false);
        Store("TractionControl", test.TractionControl);
        Store("AutoBrake", 0);
        Store("Difficulty", ObjectId("hard"));
        const Ref<GeneralSettingsViewController> general =
            Show<GeneralSettingsViewController>("views/menu/settings_general");
        EventCounter notices("events/menu#AssistNotice");
        general->DifficultyChooserHandler->NextChoice();
        EXPECT_EQ(Stored<ObjectId>("Difficulty"), ObjectId("simulative"));
        EXPECT_EQ(notices.Count, test.Notices) << test.AutoSteer << " " << test.TractionControl;
        Hide(general);
    }
}

TEST_F(MenuScreensTest, OnTheSimulativeDifficultyTheAidsShowOffAndKeepWhatIsStored) {
    Store("Difficulty", ObjectId("simulative"));
    Store("AutoSteer", true);
    Store("TractionControl", 2);
    const Ref<DriveAssistsViewController> assists = Show<DriveAssistsViewController>("views/menu/settings_assists");
    EXPECT_FALSE(assists->ToggleHandlersList[0]->GetToggleValue());
    EXPECT_FALSE(assists->ToggleHandlersList[0]->ToggleReference->Interactable);
    EXPECT_EQ(assists->IntChooserHandlerList[0]->GetChooserValue(), 0);
    EXPECT_TRUE(assists->SimulativeDifficultyWarningLabel->IsActiveSelf());
    EXPECT_TRUE(Stored<bool>("AutoSteer"));
    EXPECT_EQ(Stored<int>("TractionControl"), 2);
}

TEST_F(MenuScreensTest, TheLapChoicesFollowTheDifficultyAndALapCountNotAmongThemBecomesTheFirst) {
    Store("Difficulty", ObjectId("hard"));
    Store("Laps", 3);
    const Ref<ViewController> summary = Show<ViewController>("views/menu/summary");
    const Ref<QuickRaceSetupRulesWidget> rules =
        summary->Owner().FindChild("Body/Rules")->GetComponent<QuickRaceSetupRulesWidget>();
    rules->difficultyChooserHandler->NextChoice(); // to the simulative one, whose first choice is 5
    EXPECT_EQ(Stored<int>("Laps"), 5);
    rules->numLapsChooser->NextChoice();
    EXPECT_EQ(Stored<int>("Laps"), 10);
    rules->difficultyChooserHandler->NextChoice(); // round to easy, which offers no 10
    EXPECT_EQ(Stored<int>("Laps"), 1);
    rules->numLapsChooser->SetChooserValue(5);
    rules->difficultyChooserHandler->NextChoice(); // medium offers 5, which is kept
    EXPECT_EQ(Stored<int>("Laps"), 5);
}

// A quick race's grid comes from a simulated qualifying, with the player last: there is none to ride or skip.
TEST_F(MenuScreensTest, AQuickRacesSetUpOffersNoQualifyingSinceItRidesNone) {
    const Ref<ViewController> summary = Show<ViewController>("views/menu/summary");
    const Ref<SceneObject> rules = summary->Owner().FindChild("Body/Rules");
    EXPECT_FALSE(rules->FindChild("SkipQualification"));
    EXPECT_FALSE(rules->GetComponent<QuickRaceSetupRulesWidget>()->skipQualificationChooser);
    Hide(summary);
}

// Whether a weekend's qualifying is ridden is what its round screen writes as it starts: a choice of it in the general
// settings was overwritten there before anything read it.
TEST_F(MenuScreensTest, NoScreenButTheRoundOffersTheQualifying) {
    for (const char* screen : {"views/menu/summary", "views/menu/settings_general"}) {
        const Ref<ViewController> view = Show<ViewController>(screen);
        for (const Ref<ObjectIdChooserHandler>& chooser : view->GetComponentsInChildren<ObjectIdChooserHandler>())
            EXPECT_NE(chooser->ValueId, ObjectId("SkipQualification")) << screen;
        Hide(view);
    }
}

TEST_F(MenuScreensTest, TheSummariesOfferTheDatabasesWeathersAndTimesOfDayAndStoreTheChoice) {
    const auto idsOf = [](const ObjectIdChooserHandler& chooser) {
        std::vector<std::string> ids;
        for (const auto& choice : chooser.choices)
            ids.push_back(choice.ChoiceId.GetName());
        return ids;
    };
    for (const char* address : {"views/menu/summary", "views/menu/summary_time_attack"}) {
        Store("Weather", ObjectId("Rainy"));
        Store("TimeOfDay", ObjectId("Sunset"));
        const Ref<ViewController> summary = Show<ViewController>(address);
        const Ref<SceneObject> rules = summary->Owner().FindChild("Body/Rules");
        const Ref<ObjectIdChooserHandler> weather = rules->FindChild("Weather")->GetComponent<ObjectIdChooserHandler>();
        const Ref<ObjectIdChooserHandler> time = rules->FindChild("TimeOfDay")->GetComponent<ObjectIdChooserHandler>();
        EXPECT_THAT(idsOf(*weather), testing::ElementsAre("Sunny", "Rainy")) << address;
        EXPECT_THAT(idsOf(*time), testing::ElementsAre("Default", "Morning", "Midday", "Sunset")) << address;
        EXPECT_EQ(weather->GetChooserValue(), ObjectId("Rainy")) << address << " shows what is stored";
        EXPECT_EQ(time->GetChooserValue(), ObjectId("Sunset")) << address;
        weather->NextChoice();
        time->NextChoice();
        EXPECT_EQ(Stored<ObjectId>("Weather"), ObjectId("Sunny")) << address;
        EXPECT_EQ(Stored<ObjectId>("TimeOfDay"), ObjectId("Default")) << address;
        Hide(summary);
    }
    const Ref<ViewController> timeAttack = Show<ViewController>("views/menu/summary_time_attack");
    EXPECT_FALSE(timeAttack->Owner().FindChild("Body/Rules/Laps")) << "the clock has no laps or rivals to set";
    EXPECT_FALSE(timeAttack->Owner().FindChild("Body/Rules/Difficulty"));
}

// The circuits are measured to the metre; a length keeps that precision in either unit, trailing zeros included.
TEST_F(MenuScreensTest, ACircuitsLengthShowsToThreePlacesInKilometresAndInMiles) {
    const Ref<TrackInfoWidget> widget = Spawn<TrackInfoWidget>("base: views/menu/track_info");
    const auto track = Clone(GameDBSystem::Instance()->GetTrack(ObjectId("aldmere")).As<VKZDBTrack>());
    const struct {
        float Metres;
        const char* Kilometres;
        const char* Miles;
    } lengths[] = {{3964.0f, "3.964km", "2.463mi"}, {3330.0f, "3.330km", "2.069mi"}, {12000.0f, "12.000km", "7.456mi"}};
    for (const auto& length : lengths) {
        track->LengthInMeters = length.Metres;
        Store("UnitSystem", ObjectId("metric"));
        widget->Setup(track);
        EXPECT_EQ(widget->lengthText->Text, length.Kilometres);
        Store("UnitSystem", ObjectId("imperial"));
        Assets().Load<GameEvent>("events/settings#UnitSystem")->Raise();
        EXPECT_EQ(widget->lengthText->Text, length.Miles);
    }
}

// The profile's distance is in the player's units, as every length is: 16094 m are 16 km or 10 mi, truncated.
TEST_F(MenuScreensTest, TheProfilesDistanceIsInThePlayersUnits) {
    auto stats = std::make_shared<AggregatedStatsContainer>();
    auto distance = std::make_shared<AggregatedIntStat>();
    distance->StatId = DriverStats::DISTANCE_STAT_ID;
    distance->CumulatedValue = 16094;
    stats->Stats.push_back(distance);
    DriverProfileDataController::Get()->SetGlobalStats(stats);
    for (const auto& [units, shown] : {std::pair("metric", "16 km"), std::pair("imperial", "10 mi")}) {
        Store("UnitSystem", ObjectId(units));
        const Ref<ProfileViewController> profile = Show<ProfileViewController>("views/menu/profile");
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->distanceRunText->Text, shown);
        Hide(profile);
    }
}

// The rider is the one ridden most once races count one; before, the rider chosen stands in and is not called the
// most ridden.
TEST_F(MenuScreensTest, TheProfileCallsItsRiderMostRiddenOnlyOnceARaceCountsHim) {
    DriverProfileDataController& controller = *DriverProfileDataController::Get();
    controller.SetSelectedDriverId(ObjectId("varrani"));
    auto ridden = std::make_shared<AggregatedStringStat>();
    ridden->StatId = DriverStats::DRIVER_STAT_ID;
    const struct {
        std::vector<std::pair<std::string, int>> Counts;
        const char* Caption;
        const char* Rider;
    } cases[] = {{{}, "Your rider", "Teo Varrani"},
                 {{{"kazemori", 2}, {"varrani", 1}}, "Most ridden", "Ren Kazemori"},
                 {{{"nobody", 3}}, "Your rider", "Teo Varrani"}};
    for (const auto& row : cases) {
        ridden->Collection.clear();
        for (const auto& [id, count] : row.Counts)
            ridden->Collection[id] = count;
        auto stats = std::make_shared<AggregatedStatsContainer>();
        stats->Stats.push_back(ridden);
        controller.SetGlobalStats(stats);
        const Ref<ProfileViewController> profile = Show<ProfileViewController>("views/menu/profile");
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->riderCaptionText->Text, row.Caption) << row.Rider;
        EXPECT_EQ(profile->driverNameText->Text, row.Rider);
        Hide(profile);
    }
}

// Steering by tilt needs a device that senses it, which a desktop is not.
TEST_F(MenuScreensTest, TheControlsOfferTiltOnlyOnADeviceThatSensesIt) {
    const auto offered = [&] {
        const Ref<ControlsSettingsViewController> screen =
            Show<ControlsSettingsViewController>("views/menu/settings_controls");
        std::vector<std::string> ids;
        for (const auto& [item, model] : screen->ListItemsBindings())
            if (item->Owner().IsActiveSelf())
                ids.push_back(model->GetId().GetName());
        Hide(screen);
        return ids;
    };
    EXPECT_THAT(offered(), testing::ElementsAre("keyboard", "buttons"));
    Input::Script().Set(MotionSensors{.HasAccelerometer = true});
    RunFrames();
    EXPECT_THAT(offered(), testing::ElementsAre("keyboard", "buttons", "tilt"));
}

// Choosing a control scheme takes its button away, and the focus was on it: the focus goes to the scheme that can now
// be chosen, so that the next key acts from there. It was lost, and the next key only found the first row.
TEST_F(MenuScreensTest, ChoosingAControlSchemeByKeysLeavesTheFocusOnTheSchemeThatCanNowBeChosen) {
    Store("Controls", ObjectId("keyboard"));
    const Ref<ControlsSettingsViewController> screen =
        Show<ControlsSettingsViewController>("views/menu/settings_controls");
    const auto focusedScheme = [&] {
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        for (const auto& [item, model] : screen->ListItemsBindings())
            if (focus && focus->IsActive() && item.As<ControlsSettingsItemViewController>()->ButtonReference == focus)
                return model->GetId().GetName();
        return Focused();
    };
    std::vector<std::string> steps;
    for (const Key key : {Key::Down, Key::Enter, Key::Enter, Key::Up}) {
        Input::Script().Tap(key);
        RunSeconds(0.3);
        steps.push_back(Stored<ObjectId>("Controls").GetName() + " " + focusedScheme());
    }
    EXPECT_THAT(steps, testing::ElementsAre("keyboard buttons", "buttons keyboard", "keyboard buttons",
                                            "keyboard Sensitivity"));
}

TEST_F(MenuScreensTest, AGraphicsLevelChosenMeanwhileIsDroppedAndClosingTheScreenTakesThePleaseWaitDown) {
    Store("QualityLevel", ObjectId("low"));
    const Ref<GeneralSettingsViewController> general =
        Show<GeneralSettingsViewController>("views/menu/settings_general");
    general->GraphicsChooserHandler->NextChoice();
    RunSeconds(0.5);
    EXPECT_TRUE(general->IsApplyingGraphics());
    general->GraphicsChooserHandler->NextChoice(); // back to low, while the first change is applied
    RunSeconds(0.1);
    EXPECT_EQ(Stored<ObjectId>("QualityLevel"), ObjectId("high"));
    const Ref<ViewController> pleaseWait = FindComponents<ViewController>().back();
    ASSERT_EQ(pleaseWait->GetId(), ObjectId("PleaseWait"));
    Hide(general);
    EXPECT_TRUE(!pleaseWait || pleaseWait->State() == ViewController::ViewState::Hidden);
}

// The notice shown while a graphics level is applied leaves the focus on the Graphics row, so that the next keys go
// on from there: they changed the difficulty, from the row that its going sent the focus back to.
TEST_F(MenuScreensTest, AfterANewGraphicsLevelTheKeysGoOnFromTheGraphicsRow) {
    Store("QualityLevel", ObjectId("low"));
    Store("UnitSystem", ObjectId("metric"));
    const ObjectId difficulty = Stored<ObjectId>("Difficulty");
    Show<GeneralSettingsViewController>("views/menu/settings_general");
    Input::Script().Tap(Key::Down);
    RunSeconds(0.3);
    ASSERT_EQ(Focused(), "Graphics");
    Input::Script().Tap(Key::Right);
    const auto pleaseWaitGone = [] {
        const auto views = FindComponents<ViewController>();
        return std::ranges::none_of(
            views, [](const Ref<ViewController>& view) { return view->GetId() == ObjectId("PleaseWait"); });
    };
    RunSeconds(0.5);
    ASSERT_FALSE(pleaseWaitGone()) << "no notice while the level is applied";
    ASSERT_TRUE(RunUntil(pleaseWaitGone, 10.0));
    EXPECT_EQ(Stored<ObjectId>("QualityLevel"), ObjectId("high"));
    EXPECT_EQ(Focused(), "Graphics");
    Input::Script().Tap(Key::Down);
    RunSeconds(0.3);
    Input::Script().Tap(Key::Right);
    RunSeconds(0.3);
    EXPECT_EQ(Stored<ObjectId>("UnitSystem"), ObjectId("imperial"));
    EXPECT_EQ(Stored<ObjectId>("Difficulty"), difficulty);
}

// A view whose first choice is hidden opens on the first that is shown: the unlock offer, whose paid unlock gives way
// to the advert, and the other way round. Its first Enter then chooses.
TEST_F(MenuScreensTest, AnOfferOpensWithTheFocusOnTheChoiceThatItShows) {
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free" : "priced");
        GameDBSystem::Instance()->ManufacturerUnlockHcPrice = free ? 0.0f : 45.0f;
        const Ref<ManufacturerUnlockViewController> offer =
            Show<ManufacturerUnlockViewController>("views/menu/unlock_offer");
        ASSERT_TRUE(offer);
        const Ref<SceneObject> shown =
            offer->paidButtonRoot->IsActive() ? offer->paidButtonRoot : offer->watchAdButtonRoot;
        ASSERT_TRUE(shown->IsActive());
        EXPECT_EQ(Focused(), shown->Name());
        Hide(offer);
    }
}

// Every dialog orders its buttons alike: Cancel first, the choice that takes the offer or confirms last, at the right,
// and the focus on that one. The unlock and download offers had theirs the other way round.
TEST_F(MenuScreensTest, EveryDialogHasCancelLeftAndItsMainChoiceRightWithTheFocus) {
    struct Case {
        std::string_view Template;
        float Price;
    };
    for (const Case& test :
         {Case{"views/dialog", 0.0f}, Case{"views/menu/unlock_offer", 0.0f}, Case{"views/menu/unlock_offer", 45.0f},
          Case{"views/menu/download_offer", 0.0f}, Case{"views/menu/download_offer", 45.0f}}) {
        SCOPED_TRACE(fmt::format("{} at {}", test.Template, test.Price));
        GameDBSystem::Instance()->ManufacturerUnlockHcPrice = test.Price;
        GameDBSystem::Instance()->DownloadHcPrice = test.Price;
        const Ref<ViewController> dialog = Show<ViewController>(test.Template);
        ASSERT_TRUE(dialog);
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        ASSERT_TRUE(focus);
        std::vector<std::pair<float, std::string>> row;
        for (const Ref<UI::Selectable>& button : focus->Parent()->GetComponentsInChildren<UI::Selectable>())
            if (button->IsUsable() && button->Owner().Parent() == focus->Parent())
                row.emplace_back(UI::Rectangle::Of(button->Owner()).ScreenRect().Center().x, button->Owner().Name());
        std::ranges::sort(row);
        ASSERT_GE(row.size(), 2u);
        EXPECT_EQ(row.back().second, focus->Name()) << "the focused choice is not the rightmost";
        const auto cancel = std::ranges::find(row, std::string("Cancel"), &std::pair<float, std::string>::second);
        EXPECT_TRUE(cancel == row.end() || cancel == row.begin()) << "Cancel is not the leftmost";
        Hide(dialog);
    }
}

// Back and at once Enter on the rider's page asks for the offer while it still fades out: the same offer comes back,
// with its focus, and nothing is logged as an error. A second one while the first is up is the data's fault.
TEST_F(MenuScreensTest, AnOfferAskedForAgainWhileItClosesComesBackAsItIs) {
    const Ref<ManufacturerUnlockViewController> offer =
        Show<ManufacturerUnlockViewController>("views/menu/unlock_offer");
    ASSERT_TRUE(offer);
    const std::string first = Focused();
    const Asset<Template> prefab = Assets().Load<Template>("views/menu/unlock_offer");
    EXPECT_EQ(Hud->ShowView(prefab, false), offer);
    EXPECT_EQ(TakeErrors("Adding a View with duplicated id UnlockOffer!!!"), 1);

    Hud->HideView(offer, false);
    RunFrames();
    ASSERT_EQ(offer->State(), ViewController::ViewState::Hiding);
    EXPECT_EQ(Hud->ShowView(prefab, false), offer);
    RunSeconds(0.5);
    EXPECT_EQ(offer->State(), ViewController::ViewState::Shown);
    EXPECT_EQ(Focused(), first);
    EXPECT_EQ(Hud->Root->GetComponentsInChildren<ManufacturerUnlockViewController>().size(), 1u);
}

TEST_F(MenuScreensTest,
       ALockedRiderShowsHisLockAndPriceAndContinueDoesNothingForHimAndTheCircuitChoiceStartsOnTheFirstCircuit) {
    VKZMainPlayerState& player = *VKZMainPlayerState::OfLocalHuman();
    VKZMainGameState& game = *VKZMainGameState::Current();
    game.CurrentTrack = nullptr;
    const Ref<SelectTrackViewController> circuits = Show<SelectTrackViewController>("views/menu/circuit");
    EXPECT_EQ(player.CurrentTrack, GameDBSystem::Instance()->Tracks()->GetItemAt(0));
    Hide(circuits);

    GameDBSystem::Instance()->ManufacturerUnlockHcPrice = 45.0f;
    const Ref<SelectDriverViewController> riders = Show<SelectDriverViewController>("views/menu/rider");
    const auto page = [&](int index) {
        return riders->ScrollSnapController->PageAt(index).As<DriverPageItemViewController>();
    };
    EXPECT_FALSE(page(0)->lockRoot->IsActiveSelf()) << "the default rider is never locked";
    EXPECT_TRUE(page(1)->lockRoot->IsActiveSelf());
    EXPECT_EQ(page(1)->unlockPriceText->Text, "45");
    EventCounter forward("events/menu#Forward");
    riders->OnNextPageButtonPressed(); // the second rider has not been unlocked
    RunSeconds(0.5);
    ASSERT_NE(player.CurrentDriver, GameDBSystem::Instance()->DefaultDriver);
    riders->OnContinueButtonPressed();
    EXPECT_EQ(forward.Count, 0);
    EXPECT_FALSE(riders->continueButtonRoot->IsActiveSelf());
    EXPECT_TRUE(riders->unlockButtonRoot->IsActiveSelf());
    // Enter on his page, which keeps the focus, takes the way that the footer offers: the unlock, not nothing.
    ASSERT_EQ(Focused(), "Pages");
    EventCounter unlock("events/menu#Unlock");
    Input::Script().Tap(Key::Enter);
    RunSeconds(0.3);
    EXPECT_EQ(unlock.Count, 1);
    EXPECT_EQ(player.SelectedDriverToUnlock, player.CurrentDriver);
    riders->OnPreviousPageButtonPressed();
    RunSeconds(0.5);
    riders->OnContinueButtonPressed();
    EXPECT_EQ(forward.Count, 1);
    EXPECT_EQ(game.CurrentDriver, GameDBSystem::Instance()->DefaultDriver);
}

// Each arrival in the menu makes the player's state anew, while the game's holds the rider confirmed last: the choice
// opened on the roster's first rider after every race, whoever had ridden it.
// The pages do not wrap round: an arrow shows only while there is a page its way, and Right on the last circuit, as
// Left on the first, leaves the page where it is.
TEST_F(MenuScreensTest, APagersArrowsShowOnlyWhereThereIsAPageTheirWay) {
    VKZMainGameState::Current()->CurrentTrack = nullptr;
    VKZMainPlayerState::OfLocalHuman()->CurrentTrack = nullptr;
    const Ref<SelectTrackViewController> circuits = Show<SelectTrackViewController>("views/menu/circuit");
    ASSERT_TRUE(circuits);
    const Ref<SceneObject> previous = circuits->Owner().FindChild("Body/Pager/Previous");
    const Ref<SceneObject> next = circuits->Owner().FindChild("Body/Pager/Next");
    ASSERT_TRUE(previous && next);
    const int pages = static_cast<int>(circuits->scrollSnapController->Pages().size());
    ASSERT_GE(pages, 3);
    const auto arrows = [&] { return std::pair(previous->IsActiveSelf(), next->IsActiveSelf()); };
    EXPECT_EQ(arrows(), std::pair(false, true)) << "on the first page";
    for (int page = 1; page < pages; ++page) {
        Input::Script().Tap(Key::Right);
        RunSeconds(0.5);
        EXPECT_EQ(circuits->scrollSnapController->CurrentIndex(), page);
        EXPECT_EQ(arrows(), std::pair(true, page + 1 < pages)) << "on page " << page;
    }
    Input::Script().Tap(Key::Right);
    RunSeconds(0.5);
    EXPECT_EQ(circuits->scrollSnapController->CurrentIndex(), pages - 1);
    Hide(circuits);
}

TEST_F(MenuScreensTest, TheRiderChoiceOpensOnTheRiderConfirmedLast) {
    VKZMainPlayerState& player = *VKZMainPlayerState::OfLocalHuman();
    VKZMainGameState& game = *VKZMainGameState::Current();
    const Asset<VKZDBRoster> roster = GameDBSystem::Instance()->DefaultRoster;
    ASSERT_GT(roster->GetCount(), 3);
    game.CurrentRoster = roster;
    game.CurrentDriver = roster->GetItemAt(3).As<VKZDBDriver>();
    player.CurrentDriver = nullptr;
    const Ref<SelectDriverViewController> riders = Show<SelectDriverViewController>("views/menu/rider");
    RunSeconds(0.3);
    EXPECT_EQ(player.CurrentDriver, game.CurrentDriver);
    EXPECT_EQ(riders->ScrollSnapController->CurrentIndex(), 3);
    Hide(riders);

    game.CurrentDriver = nullptr; // none confirmed yet: the first
    player.CurrentDriver = nullptr;
    Show<SelectDriverViewController>("views/menu/rider");
    RunSeconds(0.3);
    EXPECT_EQ(player.CurrentDriver, roster->GetItemAt(0).As<VKZDBDriver>());
}

TEST_F(MenuScreensTest, ARidersPageDrawsItsBikesStatsAsTheProfilesBikeStandsOrAsItsDefaultSpec) {
    DriverProfileDataController& profile = *DriverProfileDataController::Get();
    const Asset<VKZDBBike> bike = GameDBSystem::Instance()->DefaultDriver->GetVehicle();
    // Each status a different fraction, so that a stat read from the wrong component shows.
    BikeStatusData worn;
    float fraction = 0.2f;
    for (BikeComponentStatusData* component :
         {&worn.ExaustSystemStatus, &worn.EngineStatus, &worn.BrakesStatus, &worn.SuspensionStatus, &worn.TiresStatus})
        component->StatValue = fraction += 0.15f;
    const auto expected = [&](const BikeStatusData& status) {
        const VKZDBBike::BikeBaseStats& base = bike->BaseStats;
        std::vector<float> distances;
        for (const float value : {base.ExaustSystemBaseValue * status.ExaustSystemStatus.StatValue,
                                  base.EngineBaseValue * status.EngineStatus.StatValue,
                                  base.BrakesBaseValue * status.BrakesStatus.StatValue,
                                  base.SuspensionBaseValue * status.SuspensionStatus.StatValue,
                                  base.TiresBaseValue * status.TiresStatus.StatValue})
            distances.push_back(0.12f + 0.88f * std::clamp(value, 0.0f, 1.0f));
        return testing::Pointwise(testing::FloatNear(1e-5f), distances);
    };
    const auto firstPage = [&] {
        const Ref<SelectDriverViewController> riders = Show<SelectDriverViewController>("views/menu/rider");
        const Ref<DriverPageItemViewController> page = FindComponent<DriverPageItemViewController>();
        EXPECT_EQ(page->driver, GameDBSystem::Instance()->DefaultDriver);
        const std::vector<float> distances = page->bikeStatsGraph->polygon->Distances;
        Hide(riders);
        return distances;
    };

    profile.SetBikeStatus(std::make_shared<BikeStatusData>(worn));
    EXPECT_THAT(firstPage(), expected(worn));
    profile.SetBikeStatus(nullptr);
    EXPECT_THAT(firstPage(), expected(bike->GetDefaultSpec()->BikeStatus));
}

} // namespace
} // namespace Orvo::VKZ

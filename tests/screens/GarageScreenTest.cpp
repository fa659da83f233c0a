// The garage screen, its popup and its widgets on the booted game, with kits of the test's own in the store and the
// inventory: what the plan holds after each choice, what the preview shows, and what the widgets draw.
#include "career/garage/Garage.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "platform/device/Clock.h"
#include "platform/input/Input.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/drawing/Image.h"
#include "screens/garage/GarageRenderView.h"
#include "screens/garage/GarageViewController.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

using enum BikeComponentType;

// Drives the garage screen through its handlers, its popup's event and scripted keys, and compares
// the player's plan, the previewed bike and the drawn widgets. SetUp empties the store, the
// inventory and the plan, and a test then sets a bike, adds kits and opens the screen, mostly in
// that order. The plan and the garage's state live in the player state and the bike in the
// profile, so both outlast a screen that is hidden and opened again. Tests that open the garage
// twice rely on this, and hide the old screen first.
class GarageScreenTest : public MenuTest {
public:
    void SetUp() override {
        MenuTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the database and the player are touched.
        if (HasFatalFailure())
            return;
        // The boot's catalog and inventory make way for the test's own kits.
        GameDBSystem::Instance()->OnlineStoreItemsTable()->ClearTable();
        GameDBSystem::Instance()->OnlineInventoryItemsTable()->ClearTable();
        // The plan is held by the player state and not by the screen, so units left in it would
        // show up in PlannedUnits.
        Player().GarageSelectedInventoryItems.clear();
        SetBike({});
    }

    static VKZMainPlayerState& Player() { return *VKZMainPlayerState::OfLocalHuman(); }
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }
    // Returns a copy: a status read before a change keeps its old values.
    static BikeStatusData Bike() { return *Profile().BikeStatus(); }

    /// Every component intact and untuned, but for those given.
    static void SetBike(std::initializer_list<std::pair<BikeComponentType, float>> integrities) {
        auto status = std::make_shared<BikeStatusData>();
        // Only the tuning is written. The integrity rests on what a new BikeStatusData starts
        // with, which is whole: with one component at 0.5 the screen's average reads 90%.
        for (const BikeComponentType component : {Engine, Suspension, Brakes, Tires, ExaustSystem})
            (*status)[component]->TuningKitValue = 0.84f;
        for (const auto& [component, integrity] : integrities)
            (*status)[component]->IntegrityValue = integrity;
        const VKZDBBikeStatDefinition& definition = GameDBSystem::Instance()->BikeStatDefinition;
        // Runs after the given integrities are in, since each stat is worked out from integrity
        // and tuning together and would otherwise describe the component before its wear.
        for (const BikeComponentType component : {Engine, Suspension, Brakes, Tires, ExaustSystem}) {
            BikeComponentStatusData& part = *(*status)[component];
            part.StatValue = definition.CalculateStatValue(part.IntegrityValue, part.TuningKitValue);
        }
        Profile().SetBikeStatus(status);
    }

    /// A kit in the store, of which the player owns `units`.
    template<class Kit>
    Asset<Kit> Own(std::string id, std::vector<std::string> tags, std::string customData, int units) {
        const auto kit = MakeAsset<Kit>();
        RunStep(kit->Initialize({.itemId = id, .tags = std::move(tags), .scPrice = 100, .customData = customData}));
        // The kit is created without a picture's address. The warnings with these texts are taken
        // here, whatever their number, so that they are not left for a later count.
        TakeWarnings("url is null");
        TakeWarnings("Empty URL");
        // The kit goes into the store before its units are made, because each unit is created from
        // the kit's id and the store's table.
        GameDBSystem::Instance()->OnlineStoreItemsTable()->AddItem(kit);
        VKZDBOnlineInventoryItemsTable& inventory = *GameDBSystem::Instance()->OnlineInventoryItemsTable();
        // Units are numbered from zero: two of "test_repair_engine" become "test_repair_engine-0"
        // and "test_repair_engine-1". With zero units the kit is in the store and the player owns
        // none.
        for (int i = 0; i < units; ++i)
            inventory.AddItem(VKZDBOnlineInventoryItem::CreateFromBackendInventoryItem(
                {.ItemInstanceId = fmt::format("{}-{}", id, i), .ItemId = id},
                *GameDBSystem::Instance()->OnlineStoreItemsTable()));
        return kit;
    }
    Asset<VKZDBOnlineStoreItemRepairKit> OwnRepair(std::string id, std::vector<std::string> tags, float integrity,
                                                   int units) {
        // Doubled braces are how fmt writes a single one: an integrity of 0.2 gives
        // {"integrity":0.2}.
        return Own<VKZDBOnlineStoreItemRepairKit>(std::move(id), std::move(tags),
                                                  fmt::format(R"({{"integrity":{}}})", integrity), units);
    }
    Asset<VKZDBOnlineStoreItemTuningKit> OwnTuning(std::string id, std::vector<std::string> tags, float tuning,
                                                   int units) {
        return Own<VKZDBOnlineStoreItemTuningKit>(std::move(id), std::move(tags),
                                                  fmt::format(R"({{"tuning":{},"duration":1800}})", tuning), units);
    }

    // Replaces Screen with the garage now shown. References taken from the earlier screen's
    // widgets belong to that one and have to be fetched again.
    Ref<GarageViewController> Open() {
        Screen = Show<GarageViewController>("views/menu/garage");
        return Screen;
    }
    /// Chooses the kit in the popup that the component's button opens; false when none opened.
    bool Choose(BikeComponentType component, bool tuning, const Asset<DBOnlineStoreItem>& kit) {
        const GarageViewController::ComponentWidget& widget = *Screen->GetComponentWidget(component);
        if (tuning)
            Screen->OnTuningButtonPressed(widget.TuningButton);
        else
            Screen->OnRepairButtonPressed(widget.IntegrityBar);
        // Asked for after the press, since a component that needs no more repair opens no popup.
        // That is the only way to get false.
        const Ref<GarageInventoryView> popup = Screen->InventoryView();
        if (!popup)
            return false;
        // Raised on the popup itself and not through a row's button, so a test can also choose a
        // kit whose row takes no press, such as one with no unit left.
        popup->ItemButtonPressed.Raise(*popup, Asset<DBOnlineStoreItem>(kit));
        // Gives the popup time to close, so that a following InventoryView tells of a new one. The
        // true returned below means that the popup opened, not that a unit was planned.
        RunSeconds(0.4);
        return true;
    }
    // Ids of the units and not of their kits, in the plan's order, so a comparison also shows
    // which unit was taken and what was planned first.
    std::vector<std::string> PlannedUnits() const {
        std::vector<std::string> units;
        for (const auto& item : Player().GarageSelectedInventoryItems)
            units.push_back(item->RemoteId);
        return units;
    }

    // The garage that was opened last. Choose and the tests reach the widgets through it, so Open
    // has to come before them.
    Ref<GarageViewController> Screen;
};

TEST_F(GarageScreenTest, AKitChosenAgainPlansAnotherUnitAndNothingOnceAllArePlanned) {
    SetBike({{Engine, 0.3f}});
    const auto kit = OwnRepair("test_repair_engine", {"repair", "engine"}, 0.2f, 2);
    Open();
    EXPECT_TRUE(Choose(Engine, false, kit));
    EXPECT_TRUE(Choose(Engine, false, kit));
    EXPECT_EQ(PlannedUnits(), (std::vector<std::string>{"test_repair_engine-0", "test_repair_engine-1"}));
    // Both units count: 0.3 + 0.2 + 0.2 = 0.7.
    EXPECT_NEAR(Screen->PreviewStatus().EngineStatus.IntegrityValue, 0.7f, 1e-5f);
    EXPECT_TRUE(Choose(Engine, false, kit)); // the popup still opens, but no unit is left to plan
    EXPECT_EQ(PlannedUnits().size(), 2u);
    EXPECT_FALSE(Screen->InventoryView()) << "the popup closes also when nothing was planned";
    // Closing the popup also puts the state back. A state left at repair would open the popup
    // again on the next visit.
    EXPECT_EQ(Player().GarageCurrentState, VKZMainPlayerState::GarageState::Default);
}

TEST_F(GarageScreenTest, RepairsAddUpToWholeAfterWhichTheirPopupNoLongerOpens) {
    SetBike({{Engine, 0.6f}, {Brakes, 0.5f}});
    const auto kit = OwnRepair("test_repair_engine", {"repair", "engine"}, 0.3f, 3);
    const auto generic = OwnRepair("test_repair_front", {"repair", "engine", "brakes"}, 0.25f, 1);
    Open();
    EXPECT_TRUE(Choose(Engine, false, kit));
    EXPECT_TRUE(Choose(Brakes, false, generic)); // one kit, two components
    // 0.5 + 0.25. The generic kit was chosen for the brakes, and its tags carry it to the engine
    // as well.
    EXPECT_NEAR(Screen->PreviewStatus().BrakesStatus.IntegrityValue, 0.75f, 1e-5f);
    EXPECT_NEAR(Screen->PreviewStatus().EngineStatus.IntegrityValue, 1.0f, 1e-5f); // 0.6 + 0.3 + 0.25, clamped
    // Two of the three engine units are still free, but the preview already has the engine whole.
    // It is the previewed integrity that decides, not the profile's 0.6.
    EXPECT_FALSE(Choose(Engine, false, kit));
    // A popup that does not open must leave no component selected either.
    EXPECT_EQ(Player().GarageSelectedComponent, None);

    const GarageViewController::ComponentWidget& engine = *Screen->GetComponentWidget(Engine);
    // The two buttons take turns: a planned repair is cleared from the place where it was chosen.
    EXPECT_FALSE(engine.IntegrityBar->repairButton->IsActiveSelf());
    EXPECT_TRUE(engine.IntegrityBar->clearButton->IsActiveSelf());
    Screen->OnRepairClearButtonPressed(engine.IntegrityBar); // takes the generic kit out too, and with it the brakes'
    EXPECT_TRUE(PlannedUnits().empty());
    EXPECT_NEAR(Screen->PreviewStatus().BrakesStatus.IntegrityValue, 0.5f, 1e-5f);
}

TEST_F(GarageScreenTest, ATuningKitWaitsForAWholeComponentAndReplacesThoseThatShareOne) {
    SetBike({{Engine, 0.9f}});
    const auto repair = OwnRepair("test_repair_engine", {"repair", "engine"}, 0.3f, 1);
    const auto mild = OwnTuning("test_tune_engine", {"tuning", "engine"}, 0.9f, 1);
    const auto strong = OwnTuning("test_tune_engine_rare", {"tuning", "engine", "rare"}, 0.95f, 1);
    const auto all = OwnTuning("test_tune_all", {"tuning", "engine", "brakes", "tires"}, 1.0f, 1);
    Open();
    EventCounter broken("events/garage#BrokenComponent");
    // The popup opens on a worn engine all the same; the refusal comes with the choice. At 0.9 the
    // engine is not whole, so the event is raised and nothing is planned.
    EXPECT_TRUE(Choose(Engine, true, mild));
    EXPECT_EQ(broken.Count, 1);
    EXPECT_TRUE(PlannedUnits().empty());
    EXPECT_FALSE(Screen->InventoryView());

    // 0.9 + 0.3 is clamped to whole in the preview, which is enough for tuning: the repair need
    // only be planned, not applied.
    EXPECT_TRUE(Choose(Engine, false, repair));
    EXPECT_TRUE(Choose(Engine, true, mild));
    // Both kits are for the engine, so the second takes the place of the first, while the repair
    // stays in the plan.
    EXPECT_TRUE(Choose(Engine, true, strong));
    EXPECT_EQ(PlannedUnits(), (std::vector<std::string>{"test_repair_engine-0", "test_tune_engine_rare-0"}));
    EXPECT_EQ(Screen->PreviewStatus().EngineStatus.TuningKitId, "test_tune_engine_rare");
    // Chosen from the brakes, but the kit's tags name the engine too, so the engine's rare kit has
    // to leave the plan.
    EXPECT_TRUE(Choose(Brakes, true, all));
    EXPECT_EQ(PlannedUnits(), (std::vector<std::string>{"test_repair_engine-0", "test_tune_all-0"}));
    // The planned repair makes the engine whole and the kit tunes it to 1.0, which together give
    // the full stat.
    EXPECT_FLOAT_EQ(Screen->PreviewStatus().EngineStatus.StatValue, 1.0f);
    EXPECT_LT(Bike().EngineStatus.StatValue, 1.0f) << "the profile's bike is the same until the plan is applied";

    // Nothing was chosen from the tyres. They offer to clear because the kit planned from the
    // brakes covers them, and clearing here takes it out for all three components.
    const GarageViewController::ComponentWidget& tires = *Screen->GetComponentWidget(Tires);
    EXPECT_TRUE(tires.TuningButton->clearButton->IsActiveSelf());
    Screen->OnTuningClearButtonPressed(tires.TuningButton);
    EXPECT_EQ(PlannedUnits(), (std::vector<std::string>{"test_repair_engine-0"}));

    // The first press finds a repair planned and raises the event. The third press comes after the
    // plan was emptied, so the count stays at one.
    EventCounter apply("events/garage#ApplyKits");
    Screen->OnApplyButtonPressed();
    Screen->OnClearButtonPressed();
    Screen->OnApplyButtonPressed(); // nothing planned: nothing to apply
    EXPECT_EQ(apply.Count, 1);
}

TEST_F(GarageScreenTest, AfterTheRefusalsNoticeTheGarageGoesOnFromTheRefusedComponentsTuningButton) {
    SetBike({{Brakes, 0.9f}});
    const auto kit = OwnTuning("test_tune_brakes", {"tuning", "brakes"}, 0.9f, 1);
    Open();
    EventCounter broken("events/garage#BrokenComponent");
    EXPECT_TRUE(Choose(Brakes, true, kit));
    EXPECT_EQ(broken.Count, 1);
    // The notice is a page of its own: the garage goes, and comes back once it is read.
    Hud->HideView(Screen, true);
    RunSeconds(0.5);
    Open();
    RunSeconds(0.5);
    const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
    // The refused component has to be remembered outside the screen, as this is a new visit. Its
    // tuning button takes the focus instead of the garage's usual first choice.
    EXPECT_EQ(focus, Screen->GetComponentWidget(Brakes)->TuningButton->tuneButton);
    EXPECT_FALSE(Screen->InventoryView()) << "the refusal closed the popup";
    Hud->HideView(Screen, true);
    RunSeconds(0.5);
    Open();
    RunSeconds(0.5);
    // The memory serves one visit. The engine is whole and untuned here, so its tuning is the
    // first choice that acts, ahead of the brakes'.
    EXPECT_NE(UI::EventSystem::Current()->Selected(), Screen->GetComponentWidget(Brakes)->TuningButton->tuneButton)
        << "a later visit opens as the garage always does";
}

/// A focused button turns white, and its figures dark with it: the popup's way to an advert's free kit kept its play
/// mark and its component's badge white, and they vanished while it had the focus.
TEST_F(GarageScreenTest, TheFiguresOfTheKitPopupsFocusedButtonsTurnDarkOnTheirWhite) {
    OwnTuning("test_tune_engine", {"tuning", "engine"}, 0.9f, 1);
    Open();
    Screen->OnTuningButtonPressed(Screen->GetComponentWidget(Engine)->TuningButton);
    RunSeconds(0.4);
    const Ref<GarageInventoryView> popup = Screen->InventoryView();
    ASSERT_TRUE(popup);
    popup->watchAdButtonRoot->SetActive(true); // as once an advert is ready
    for (const std::string_view path : {"Box/Foot/Shop", "Box/Foot/WatchAd"}) {
        const Ref<SceneObject> button = popup->Owner().FindChild(path);
        ASSERT_TRUE(button) << path;
        // Focus is set directly so that each button is looked at in its focused colours, whatever
        // the popup chose to focus by itself.
        UI::EventSystem::Current()->SetSelected(button);
        RunSeconds(0.5);
        for (const Ref<UI::Image>& figure : button->GetComponentsInChildren<UI::Image>()) {
            // What is seen is the image's own colour multiplied by the tint that fades over it;
            // either alone could look dark while the figure is not.
            const Color drawn = figure->GetColor() * figure->FadeColor();
            // Passes over the button's own background, which is meant to be white, figures that
            // are as good as transparent, and the one named "Mark".
            if (&figure->Owner() == button.Get() || drawn.A < 0.1f || figure->Owner().Name() == "Mark")
                continue;
            // Below half of the 3.0 that pure white adds up to.
            EXPECT_LT(drawn.R + drawn.G + drawn.B, 1.5f) << path << "/" << figure->Owner().Name() << " is light";
        }
    }
}

TEST_F(GarageScreenTest, TheSameKitAsOneThatHasRunOutReadsAsPlanned) {
    const ManualClock clock(DateTime(2031, 5, 17, 12, 0, 0));
    const auto kit = OwnTuning("test_tune_engine", {"tuning", "engine"}, 0.9f, 1);
    // The status is cloned, changed and set again as a whole, so the change goes through
    // SetBikeStatus and not behind the profile's back.
    auto status = Profile().BikeStatus()->Clone();
    status->EngineStatus.TuningKitId = "test_tune_engine";
    // A minute before the clock's fixed time, so the kit has run out before the screen first
    // looks.
    status->EngineStatus.TuningKitExpirationDate = static_cast<int>(clock.Utc.UnixSeconds()) - 60;
    Profile().SetBikeStatus(status);
    Open();
    const GarageTuningButton& button = *Screen->GetComponentWidget(Engine)->TuningButton;
    // The preview drops the id of a kit that has run out. Were it kept, a newly planned kit with
    // the same id could not be told from the one already fitted.
    EXPECT_TRUE(Screen->PreviewStatus().EngineStatus.TuningKitId.empty());
    EXPECT_TRUE(button.tuneButton->IsActiveSelf());
    EXPECT_TRUE(Choose(Engine, true, kit));
    EXPECT_EQ(PlannedUnits().size(), 1u);
    EXPECT_TRUE(button.clearButton->IsActiveSelf());
    EXPECT_FALSE(button.tuneButton->IsActiveSelf());
    EXPECT_EQ(button.itemImage->GetColor(), Color::White);
}

TEST_F(GarageScreenTest, BackFromTheShopReopensThePopupThatWasOpen) {
    SetBike({{Brakes, 0.5f}});
    OwnTuning("test_tune_brakes", {"tuning", "brakes"}, 0.9f, 1);
    Open();
    // Brakes at 0.5 could not take a tuning kit, but their popup may still be looked at and left
    // for the shop.
    Screen->ShowTuningView(Brakes);
    ASSERT_TRUE(Screen->InventoryView());
    EventCounter shop("events/garage#Shop");
    Screen->OnShopButtonPressed(*Screen->InventoryView());
    EXPECT_EQ(shop.Count, 1);
    // The shop is told which kind of kit was being looked for, so that it can open on that kind.
    EXPECT_EQ(Player().ShopCurrentState, VKZMainPlayerState::ShopState::Tuning);
    Hud->HideView(Screen, true);
    RunSeconds(0.5);
    Open();
    // Nothing was pressed on this new screen: the popup comes from the state and the component
    // that the player state kept.
    ASSERT_TRUE(Screen->InventoryView());
    EXPECT_EQ(Player().GarageCurrentState, VKZMainPlayerState::GarageState::Tuning);
    EXPECT_EQ(Player().GarageSelectedComponent, Brakes);
}

// The garage opens on the first repair or tuning that a press acts on. A whole component's repair and a tuning whose
// kit still runs do nothing when pressed: keys and pads pass them by, as the pointer does.
TEST_F(GarageScreenTest, TheGarageOpensOnItsFirstChoiceThatActsAndPassesThoseThatDoNothing) {
    const ManualClock clock(DateTime(2031, 5, 17, 12, 0, 0));
    // Ten minutes ahead of a clock that stands still, so the kit runs through all the cases.
    const int running = static_cast<int>(clock.Utc.UnixSeconds()) + 600;
    struct Case {
        std::string_view Bike;
        float EngineIntegrity;
        bool EngineTuned;
        BikeComponentType Focus;
        bool OnTuning;
    };
    // Whole: the engine's repair does nothing, so its tuning is first. Worn at 0.6: the repair
    // acts and comes before the tuning. Whole and tuned: both of the engine's choices do nothing,
    // so the focus falls to the suspension's tuning.
    for (const Case& test : {Case{"whole", 1.0f, false, Engine, true}, Case{"worn", 0.6f, false, Engine, false},
                             Case{"whole, engine tuned", 1.0f, true, Suspension, true}}) {
        SCOPED_TRACE(test.Bike);
        SetBike({{Engine, test.EngineIntegrity}});
        if (test.EngineTuned) {
            auto status = Profile().BikeStatus()->Clone();
            // No kit with this id is in the store here; the id and the time still to run are
            // enough to close the engine's tuning.
            status->EngineStatus.TuningKitId = "test_tune_engine";
            status->EngineStatus.TuningKitExpirationDate = running;
            Profile().SetBikeStatus(status);
        }
        Open();
        RunSeconds(0.5);
        const GarageViewController::ComponentWidget& focus = *Screen->GetComponentWidget(test.Focus);
        const Ref<SceneObject> expected =
            test.OnTuning ? focus.TuningButton->tuneButton : focus.IntegrityBar->repairButton;
        const Ref<SceneObject> focused = UI::EventSystem::Current()->Selected();
        EXPECT_EQ(focused, expected) << "the focus is on " << (focused ? focused->Name() : "nothing");

        const GarageViewController::ComponentWidget& engine = *Screen->GetComponentWidget(Engine);
        const auto usable = [](const Ref<SceneObject>& button) {
            return button->GetComponent<UI::Selectable>()->IsUsable();
        };
        // The buttons have to agree with the focus: repair is usable only below whole, tuning only
        // while no kit runs.
        EXPECT_EQ(usable(engine.IntegrityBar->repairButton), test.EngineIntegrity < 1.0f);
        EXPECT_EQ(usable(engine.TuningButton->tuneButton), !test.EngineTuned);
        if (test.EngineTuned) {
            Input::Script().Tap(Key::Left); // from the suspension's tuning, past the engine's
            RunSeconds(0.3);
            EXPECT_NE(UI::EventSystem::Current()->Selected(), engine.TuningButton->tuneButton);
        }
        // Hidden at the end of each case, because the focus under test is the one chosen as the
        // garage opens.
        Hud->HideView(Screen, true);
        RunSeconds(0.5);
    }
}

// A kit moves its vertex of the radar by a few pixels on a small screen: the stats are written beside the radar, and
// the stat after the plan beside each that it changes.
TEST_F(GarageScreenTest, TheRadarWritesEachStatAndBesideThoseThatThePlanChangesTheStatAfterIt) {
    const auto kit = OwnTuning("test_tune_engine", {"tuning", "engine"}, 0.9f, 1);
    Open();
    // Gathers "now after" for each stat whose change is shown. One index serves the roots and the
    // labels of both graphs, so the three lists have to keep the same order.
    const auto changed = [&] {
        std::vector<std::string> shown;
        for (size_t i = 0; i < Screen->statChangeRoots.size(); ++i)
            if (Screen->statChangeRoots[i]->IsActiveSelf())
                shown.push_back(Screen->bikeCurrentStatsGraph->valueLabels[i]->Text + " " +
                                Screen->bikePreviewStatsGraph->valueLabels[i]->Text);
        return shown;
    };
    // Fatal, because an empty list would let the checks that no change is shown pass without
    // looking at anything.
    ASSERT_EQ(Screen->statChangeRoots.size(), 5u);
    EXPECT_THAT(changed(), testing::IsEmpty());
    for (const Ref<UI::Label>& now : Screen->bikeCurrentStatsGraph->valueLabels)
        EXPECT_FALSE(now->Text.empty());

    // The bike is whole, so the tuning kit is taken without a repair before it.
    ASSERT_TRUE(Choose(Engine, true, kit));
    const BikeStatusData bike = Bike();
    const VKZDBBike::BikeBaseStats base = VKZMainGameState::Current()->CurrentDriver->GetVehicle()->BaseStats;
    // Reckons as the labels do: clamped at 1, then rounded to the nearest whole number, so 0.756
    // reads "76".
    const auto outOf100 = [](float value) { return fmt::format("{}", std::lround(std::min(value, 1.0f) * 100.0f)); };
    // The driver's vehicle scales the component's stat, so the expected figures are the base value
    // times the stat before and after the plan. A single element also says that no other stat is
    // marked as changed.
    EXPECT_THAT(changed(),
                testing::ElementsAre(outOf100(base.EngineBaseValue * bike.EngineStatus.StatValue) + " " +
                                     outOf100(base.EngineBaseValue * Screen->PreviewStatus().EngineStatus.StatValue)))
        << "the engine's alone, the second of the radar's vertices";
    EXPECT_TRUE(Screen->statChangeRoots[1]->IsActiveSelf());

    Screen->OnClearButtonPressed();
    EXPECT_THAT(changed(), testing::IsEmpty());
}

// Fit the kits and Clear all do nothing with nothing planned, and say so by taking no press. Clear all pressed by keys
// turns itself off: the keys go on from the first choice, and the next Enter acts.
// With nothing planned there is nothing to fit or to clear, and nothing "with the kits" to draw on the radar or to name
// in its legend.
TEST_F(GarageScreenTest, FitTheKitsAndClearAllTakeNoPressAndTheRadarShowsNoPlanWithNothingPlanned) {
    SetBike({{Engine, 0.5f}});
    const auto kit = OwnRepair("test_repair_engine", {"repair", "engine"}, 0.2f, 1);
    Open();
    // True only if both buttons are usable. Where neither should be, the test asks each by itself,
    // since a false here could hide one that still takes a press.
    const auto usable = [&] { return Screen->applyButton->IsUsable() && Screen->clearAllButton->IsUsable(); };
    // The legend's entry and the preview's graph have to go together, so a test that expects false
    // also requires the legend object to exist.
    const auto planShown = [&] {
        const Ref<SceneObject> legend = Screen->Owner().FindChild("Body/Bottom/Stats/Legend/After");
        EXPECT_TRUE(legend);
        return legend && legend->IsActive() && Screen->bikePreviewStatsGraph->Owner().IsActive();
    };
    EXPECT_FALSE(Screen->applyButton->IsUsable());
    EXPECT_FALSE(Screen->clearAllButton->IsUsable());
    EXPECT_FALSE(planShown());
    ASSERT_TRUE(Choose(Engine, false, kit));
    EXPECT_TRUE(usable());
    EXPECT_TRUE(planShown());

    // Goes by focus and the Enter key instead of calling the handler, because what matters is
    // where the focus lands when the pressed button turns itself off.
    Screen->clearAllButton->Select();
    RunSeconds(0.3);
    Input::Script().Tap(Key::Enter);
    RunSeconds(0.3);
    EXPECT_TRUE(PlannedUnits().empty());
    EXPECT_FALSE(Screen->applyButton->IsUsable());
    EXPECT_FALSE(Screen->clearAllButton->IsUsable());
    EXPECT_FALSE(planShown());
    // With the plan empty the engine is back at 0.5, so its repair is again the first choice that
    // acts.
    EXPECT_EQ(UI::EventSystem::Current()->Selected(), Screen->GetComponentWidget(Engine)->IntegrityBar->repairButton);
    Input::Script().Tap(Key::Enter);
    RunSeconds(0.4);
    EXPECT_TRUE(Screen->InventoryView()) << "the engine's repair opened at the first Enter";
}

TEST_F(GarageScreenTest, TheAverageAndThePeakFollowTheProfilesBike) {
    SetBike({{Engine, 0.5f}});
    Open();
    // One component at 0.5 and four whole: 4.5 / 5 = 0.9.
    EXPECT_EQ(Screen->integrityAverageLabel->Text, "Integrity 90%");
    EXPECT_FALSE(Screen->peakPerformanceLabel->IsActiveSelf());
    const StatIntegrityBar& worn = *Screen->GetComponentWidget(Engine)->IntegrityBar;
    const StatIntegrityBar& whole = *Screen->GetComponentWidget(Suspension)->IntegrityBar;
    // The worn and the whole component differ in colour and in taking touches, but the repair
    // button stays visible on both; it is hidden only in favour of the clear button.
    EXPECT_TRUE(worn.repairButtonCollider->BlocksPointer);
    EXPECT_EQ(worn.repairButtonImage->GetColor(), Color::White);
    EXPECT_EQ(worn.warningImage->warningImage->Sprite, worn.warningImage->warningOrangeSprite);
    EXPECT_FALSE(whole.repairButtonCollider->BlocksPointer) << "a whole component's repair takes no touches";
    EXPECT_EQ(whole.repairButtonImage->GetColor(), Color::Gray);
    EXPECT_TRUE(whole.repairButton->IsActiveSelf());
    Hud->HideView(Screen, true);
    RunSeconds(0.5);

    auto status = Profile().BikeStatus()->Clone();
    // Writes the stats alone. The engine's integrity stays at 0.5, so the peak label is shown to
    // follow the stat values and not the wear.
    for (BikeComponentStatusData* component : {&status->EngineStatus, &status->SuspensionStatus, &status->TiresStatus,
                                               &status->BrakesStatus, &status->ExaustSystemStatus})
        component->StatValue = 1.0f;
    Profile().SetBikeStatus(status);
    Open();
    EXPECT_TRUE(Screen->peakPerformanceLabel->IsActiveSelf());
}

TEST_F(GarageScreenTest, ThePopupSortsByRarityAndOffersOnlyWhatIsLeft) {
    SetBike({{Tires, 0.2f}});
    const auto epic = OwnRepair("test_tires_epic", {"repair", "tires", "epic"}, 0.5f, 1);
    const auto plain = OwnRepair("test_tires_plain", {"repair", "tires"}, 0.1f, 2);
    // No units: the kit is in the store only, and the popup is still expected to give it a row.
    const auto common = OwnRepair("test_tires_common", {"repair", "tires", "common"}, 0.2f, 0);
    Open();
    EXPECT_TRUE(Choose(Tires, false, plain));
    EXPECT_TRUE(Choose(Tires, false, plain));
    // Opened directly, as Choose would close it again. Two repairs of 0.1 bring the tyres from 0.2
    // to 0.4, which leaves them worn enough for the popup to open.
    Screen->ShowRepairView(Tires);
    const GarageInventoryView& popup = *Screen->InventoryView();
    std::vector<std::string> order;
    for (size_t i = 0; i < 3; ++i)
        order.push_back(popup.specificItemWidgets[i]->StoreItem()->RemoteId);
    // A kit without a rarity tag comes before a common one, and epic comes last. How many are left
    // plays no part in the order.
    EXPECT_EQ(order, (std::vector<std::string>{"test_tires_plain", "test_tires_common", "test_tires_epic"}));
    const GarageInventoryItem& planned = *popup.specificItemWidgets[0]; // owned 2, planned 2
    EXPECT_EQ(planned.quantityValueLabel->Text, "x0");
    EXPECT_FALSE(planned.button->Interactable);
    EXPECT_EQ(planned.image->GetColor(), Color::Clear);
    EXPECT_EQ(planned.emptyImage->GetColor(), Color::White);
    // The one unit of the epic kit is not planned, so this row counts it and can be pressed.
    EXPECT_EQ(popup.specificItemWidgets[2]->quantityValueLabel->Text, "x1");
    EXPECT_TRUE(popup.specificItemWidgets[2]->button->Interactable);
    EXPECT_FALSE(popup.specificItemWidgets[3]->StoreItem()) << "a row past the kits is left as it is laid out";
    EXPECT_FALSE(popup.watchAdButtonRoot->IsActiveSelf());
    // The first row's units are all planned and the second's kit is not owned, so the focus starts
    // at the third.
    EXPECT_EQ(popup.FirstFocusableObject, Ref<UI::Selectable>(popup.specificItemWidgets[2]->button));
    (void)common;
}

TEST_F(GarageScreenTest, EveryKitIsNamedAndARepairKitSaysWhatShareOfTheWearItRestores) {
    SetBike({{Tires, 0.2f}});
    const auto repair = OwnRepair("test_tires_epic", {"repair", "tires", "epic"}, 0.5f, 1);
    // Set after the kit is initialized and before the popup opens, since the row takes its text
    // from the name as it is then.
    repair->DisplayName = ObjectId("Store.RepairTiresEpic");
    const auto tuning = OwnTuning("test_tune_tires", {"tuning", "tires"}, 0.9f, 1);
    tuning->DisplayName = ObjectId("Store.TuningTiresRare");
    Open();
    Screen->ShowRepairView(Tires);
    const GarageInventoryItem& repairRow = *Screen->InventoryView()->specificItemWidgets[0];
    EXPECT_EQ(repairRow.nameLabel->Text, "Epic repair kit: tyres");
    EXPECT_TRUE(repairRow.repairShareLabel->Owner().IsActiveSelf());
    // The kit's integrity of 0.5 written as a percentage.
    EXPECT_EQ(repairRow.repairShareLabel->Text, "+50%");
    // The repair popup is closed and given time to go, so that the row fetched below belongs to
    // the tuning popup.
    Screen->OnInventoryCloseButtonPressed(*Screen->InventoryView());
    RunSeconds(0.4);

    SetBike({});
    Screen->ShowTuningView(Tires);
    const GarageInventoryItem& tuningRow = *Screen->InventoryView()->specificItemWidgets[0];
    EXPECT_EQ(tuningRow.nameLabel->Text, "Rare tuning kit: tyres");
    EXPECT_FALSE(tuningRow.repairShareLabel->Owner().IsActiveSelf()) << "a tuning kit restores no wear";
}

// Each button's icon stands out from the button, focused or not: the focused button turns white.
TEST_F(GarageScreenTest, TheRepairButtonsWrenchShowsOnTheButtonFocusedOrNot) {
    SetBike({{Engine, 0.5f}});
    Open();
    const GarageViewController::ComponentWidget& engine = *Screen->GetComponentWidget(Engine);
    SceneObject& repair = *engine.IntegrityBar->repairButton;
    // Weighs the drawn colour into one brightness from 0 to 1, green counting most and blue least,
    // so that a wrench and a button of different hues can still be compared.
    const auto drawn = [](const UI::Graphic& graphic) {
        const Color color = graphic.GetColor() * graphic.FadeColor();
        return 0.2126f * color.R + 0.7152f * color.G + 0.0722f * color.B;
    };
    // In the first pass the focus is put on the tuning button, which makes sure that the repair
    // button does not have it; in the second it goes to the repair button itself.
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        (focused ? repair : *engine.TuningButton->tuneButton).GetComponent<UI::Selectable>()->Select();
        RunSeconds(0.5);
        // Stops if the button is not in the state that the pass is about; the contrast measured
        // next would be that of the other state.
        ASSERT_EQ(repair.GetComponent<UI::Selectable>()->CurrentState() == UI::Selectable::State::Focused, focused);
        EXPECT_GT(std::abs(drawn(*repair.FindChild("Wrench")->GetComponent<UI::Image>()) -
                           drawn(*repair.GetComponent<UI::Image>())),
                  0.4f);
    }
}

TEST_F(GarageScreenTest, WarningsTimersAndTheRadarDrawTheirFigures) {
    const Ref<SceneObject> icon =
        Spawn("{Image: {}, BikeComponentStatusIcon: {warningImage: ., warningYellowSprite: "
              "ui/garage/warning-yellow.png, warningOrangeSprite: ui/garage/warning-orange.png, "
              "warningRedSprite: ui/garage/warning-red.png}}");
    BikeComponentStatusIcon& warning = *icon->GetComponent<BikeComponentStatusIcon>();
    struct Case {
        float Integrity;
        Asset<Sprite> Sprite;
    };
    // Each limit belongs to the graver side: 0.75 already warns in yellow while 0.7501 does not,
    // 0.5 is orange, and from 0.25 down to 0 it is red.
    for (const Case& test :
         {Case{0.7501f, nullptr}, Case{0.75f, warning.warningYellowSprite}, Case{0.5f, warning.warningOrangeSprite},
          Case{0.25f, warning.warningRedSprite}, Case{0.0f, warning.warningRedSprite}}) {
        warning.Setup({.IntegrityValue = test.Integrity});
        EXPECT_EQ(warning.warningImage->Sprite, test.Sprite) << test.Integrity;
        // With no sprite to show, the whole icon is switched off, and the next case has to switch
        // it on again.
        EXPECT_EQ(icon->IsActiveSelf(), test.Sprite != nullptr) << test.Integrity;
    }

    // Minutes do not roll over into hours: 65 minutes and 7 seconds read "65:07", and two hours
    // and five minutes "125:00".
    EXPECT_EQ(GarageTuningButton::FormatTimeLeft(TimeSpan::FromSeconds(65 * 60 + 7)), "65:07");
    EXPECT_EQ(GarageTuningButton::FormatTimeLeft(TimeSpan::FromSeconds(125 * 60)), "125:00");
    ManualClock clock(DateTime(2031, 5, 17, 12, 0, 0));
    const auto kit = OwnTuning("test_tune_engine", {"tuning", "engine"}, 0.9f, 0);
    // 90 seconds ahead of the fixed clock, which the label has to write as "01:30".
    const BikeComponentStatusData fitted{.TuningKitId = "test_tune_engine",
                                         .TuningKitExpirationDate = static_cast<int>(clock.Utc.UnixSeconds()) + 90};
    Open();
    GarageTuningButton& button = *Screen->GetComponentWidget(Engine)->TuningButton;
    button.Setup(Engine, fitted, fitted);
    RunFrames(2);
    EXPECT_TRUE(button.timerRoot->IsActiveSelf());
    EXPECT_EQ(button.timerLabel->Text, "01:30");
    EXPECT_FALSE(button.tuneButton->GetComponent<UI::Selectable>()->Interactable) << "the kit still runs";
    // One second past the end. Setup is not called again, so the button has to notice by itself,
    // from the clock, that the kit has run out.
    clock.Utc = clock.Utc + TimeSpan::FromSeconds(91);
    RunFrames(2);
    EXPECT_FALSE(button.timerRoot->IsActiveSelf());
    EXPECT_EQ(button.itemImage->GetColor(), Color::Clear);
    EXPECT_TRUE(button.tuneButton->GetComponent<UI::Selectable>()->Interactable) << "another kit may be chosen";

    BikeStatusData zero;
    for (BikeComponentStatusData* component :
         {&zero.EngineStatus, &zero.SuspensionStatus, &zero.TiresStatus, &zero.BrakesStatus, &zero.ExaustSystemStatus})
        component->StatValue = 0.0f;
    BikeStatsGraph& graph = *Screen->bikePreviewStatsGraph;
    graph.SetStats({.EngineBaseValue = 1,
                    .SuspensionBaseValue = 1,
                    .TiresBaseValue = 1,
                    .BrakesBaseValue = 1,
                    .ExaustSystemBaseValue = 1},
                   zero);
    // A stat of 0 is still drawn at 0.12 of the way out, so the polygon never shrinks to a point.
    EXPECT_THAT(graph.polygon->Distances, testing::Each(testing::FloatEq(0.12f)));
    (void)kit;

    // The rider's page names the radar's stats beside it with their values out of 100, in the vertices' order.
    const Ref<SceneObject> labelled = Spawn("{Rectangle: {}, PolygonGraphic: {}, BikeStatsGraph: {polygon: .}}");
    // A graph of its own with labels added by hand, as the garage's would mix in the driver's base
    // values.
    BikeStatsGraph& values = *labelled->GetComponent<BikeStatsGraph>();
    std::vector<Ref<SceneObject>> labels;
    for (int i = 0; i < 5; ++i) {
        labels.push_back(Spawn("{Rectangle: {}, PlainLabel: {}}"));
        values.valueLabels.push_back(labels.back()->GetComponent<UI::Label>());
    }
    // Each figure is base times stat, out of 100: exhaust 1 x 0.5 = 50, engine 0.9 x 0.84 = 0.756,
    // so 76, brakes 0.5 x 1 = 50, suspension 0, and tyres 1.5 clamped to 100. The suspension's
    // label says 0 and not the 12 at which the polygon stops.
    BikeStatusData held;
    held.ExaustSystemStatus.StatValue = 0.5f;
    held.EngineStatus.StatValue = 0.84f;
    held.BrakesStatus.StatValue = 1.0f;
    held.SuspensionStatus.StatValue = 0.0f;
    held.TiresStatus.StatValue = 1.0f;
    values.SetStats({.EngineBaseValue = 0.9f,
                     .SuspensionBaseValue = 1,
                     .TiresBaseValue = 1.5f,
                     .BrakesBaseValue = 0.5f,
                     .ExaustSystemBaseValue = 1},
                    held);
    std::vector<std::string> shown;
    for (const Ref<UI::Label>& label : values.valueLabels)
        shown.push_back(label->Text);
    EXPECT_EQ(shown, (std::vector<std::string>{"50", "76", "50", "0", "100"})) << "clamped as the polygon is";
}

TEST_F(GarageScreenTest, AGaragePictureOpenedOnADriverAlreadyShownFadesInAndFollowsTheTexture) {
    const Ref<Garage> garage = Garage::Instance();
    ASSERT_TRUE(garage);
    RunStep(garage->Init());
    garage->SetDriver(GameDBSystem::Instance()->DefaultDriver, true);
    // Waits for both: a driver is there and no other is on its way. Otherwise the next SetDriver
    // would not meet a driver already shown.
    ASSERT_TRUE(RunUntil([&] { return garage->LoadedDriver && !garage->LoadingDriver; }, 20.0));
    garage->SetDriver(GameDBSystem::Instance()->DefaultDriver, true); // announced at once, before the picture starts

    const Ref<GarageRawImageController> picture = Spawn<GarageRawImageController>(
        "{Rectangle: {Size: [300, 200]}, RawImage: {}, GarageRawImageController: {Image: ., BlitMode: Stretch}}");
    // Long enough for the fade to finish; the picture missed the announcement and has to find out
    // by itself that the driver is there.
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(picture->Image->FadeColor().A, 1.0f);
    // Kept so that the texture that follows can be compared with it in width.
    const Asset<Texture> first = picture->Image->Texture;
    EXPECT_TRUE(first);
    EXPECT_EQ(first, garage->RenderController()->RenderTarget());

    // A new resolution of the garage's camera makes a new texture, which every picture takes.
    garage->RenderController()->CameraResolutionScaler->CameraRenderTargetData()->SetResolution(0.25f);
    RunFrames(2);
    EXPECT_EQ(picture->Image->Texture, garage->RenderController()->RenderTarget());
    EXPECT_LT(picture->Image->Texture->Width(), first->Width());

    // Another bike: a picture that starts while it loads stays clear until it is there.
    const auto other = std::ranges::find_if(GameDBSystem::Instance()->DefaultRoster->Items, [&](const auto& driver) {
        return driver.template As<VKZDBDriver>()->GetVehicle() != garage->LoadedDriver->GetVehicle();
    });
    ASSERT_NE(other, GameDBSystem::Instance()->DefaultRoster->Items.end());
    garage->SetDriver(other->template As<VKZDBDriver>(), true);
    // Waits for the loading to begin, because the checks that follow are about the time in
    // between.
    ASSERT_TRUE(RunUntil([&] { return bool(garage->LoadingDriver); }));
    // The picture that was fully shown a moment ago has to clear as well, not only one that starts
    // now.
    EXPECT_FLOAT_EQ(picture->Image->FadeColor().A, 0.0f);
    // Starts in the middle of the loading, so it must take its clear state from the garage and
    // then fade in when the loading ends.
    const Ref<GarageRawImageController> late = Spawn<GarageRawImageController>(
        "{Rectangle: {Size: [300, 200]}, RawImage: {}, GarageRawImageController: {Image: .}}");
    RunFrames(1);
    EXPECT_FLOAT_EQ(late->Image->FadeColor().A, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return !garage->LoadingDriver; }, 20.0));
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(late->Image->FadeColor().A, 1.0f);
    // Pairs with Init at the top, so that the garage set up here is taken down before the test
    // ends.
    RunStep(garage->Uninit());
}

} // namespace
} // namespace Orvo::VKZ

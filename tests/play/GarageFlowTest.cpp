// The garage as a player meets it on the shipped data: a race wears the bike, the garage shows the wear, the kits that
// a new account owns are planned and fitted by keys alone, and the next race's bike is the faster for them. A pad
// alone and a mouse alone each fit a tuning kit. Each test fails at the first screen that does not come.
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "platform/ui/layout/Rectangle.h"
#include "play/PlayTest.h"
#include "screens/garage/GarageViewController.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "vehicle/VKZBike.h"
#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {
namespace {

using enum BikeComponentType;

class GarageFlowTest : public PlayTest {
public:
    static VKZMainPlayerState& Player() { return *VKZMainPlayerState::OfLocalHuman(); }
    static BikeStatusData Bike() { return *DriverProfileDataController::Get()->BikeStatus(); }
    /// Moves the focus by that key until an object of that name has it.
    void FocusBy(Key key, std::string_view name, int most = 8) {
        for (int i = 0; i < most && Focused() != name; ++i)
            Tap(key, 0.2);
        ASSERT_EQ(Focused(), name);
    }
    /// From the main menu, by the keys a player presses.
    Ref<GarageViewController> OpenTheGarage() {
        RunUntilShown<MainMenuViewController>();
        FocusTheMainMenuEntry("Garage");
        Tap(Key::Enter);
        return RunUntilShown<GarageViewController>();
    }
    void ClickOn(const SceneObject& root, std::string_view path, double seconds = 0.6) {
        const Ref<SceneObject> target = root.FindChild(path);
        ASSERT_TRUE(target) << "no " << path;
        Input::Script().Click(UI::Rectangle::Of(*target).ScreenRect().Center());
        RunSeconds(seconds);
    }
    /// Rides a quick race on the first circuit with the AI on the player's bike, to the results and past them; answers
    /// the top speed that the bike was given.
    float RideAQuickRace() {
        ChooseAQuickRace();
        RideToTheStart();
        const float topSpeed = HumanBike()->BikeController->GetMaxSpeed();
        Human()->SetAIControlled(true);
        RunUntilResults(900.0);
        EXPECT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }, 30.0));
        Tap(Key::Enter);
        SkipTheRewards(Key::Enter);
        RunUntilShown<SelectDriverViewController>(60.0); // the flow that the race was in
        Tap(Key::Escape);
        RunUntilShown<MainMenuViewController>();
        EXPECT_EQ(Focused(), "QuickRace") << "the main menu opens on the entry chosen before the race";
        return topSpeed;
    }
};

TEST_F(GarageFlowTest, RacesWearTheBikeAndTheKitsThatAreFittedMakeTheNextRaceFaster) {
    Boot();
    EnterTheMenu();
    const float freshTopSpeed = RideAQuickRace();
    const float wornTopSpeed = RideAQuickRace(); // on the bike that the first race wore
    EXPECT_LE(wornTopSpeed, freshTopSpeed);

    const BikeStatusData worn = Bike();
    for (const BikeComponentType component : {Engine, Suspension, Brakes, Tires, ExaustSystem})
        EXPECT_LT(worn[component]->IntegrityValue, 1.0f) << static_cast<int>(component);
    const Ref<GarageViewController> garage = OpenTheGarage();
    ASSERT_TRUE(garage);
    for (const GarageViewController::ComponentWidget& widget : garage->componentWidgets) {
        const UI::Rectangle& before = *widget.IntegrityBar->beforeBar;
        EXPECT_NEAR(before.Size[1].Value, worn[widget.ComponentType]->IntegrityValue, 1e-5f);
    }

    // The engine's repair: the new account's kit for the whole bike, on which the popup starts.
    ASSERT_EQ(Focused(), "Repair");
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return garage->InventoryView() && IsShown<GarageInventoryView>(); }));
    RunFrames(2);
    Tap(Key::Enter);
    EXPECT_EQ(Player().GarageSelectedInventoryItems.size(), 1u);
    EXPECT_EQ(Focused(), "RepairUndo") << "the focus goes on from the button that took the repair's place";
    EXPECT_FLOAT_EQ(garage->PreviewStatus().TiresStatus.IntegrityValue,
                    std::min(worn.TiresStatus.IntegrityValue + 0.15f, 1.0f));

    // The engine's tuning, now that it will be whole.
    FocusBy(Key::Down, "Tune");
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return garage->InventoryView() && IsShown<GarageInventoryView>(); }));
    RunFrames(2);
    Tap(Key::Enter);
    ASSERT_EQ(Player().GarageSelectedInventoryItems.size(), 2u);
    EXPECT_EQ(garage->PreviewStatus().EngineStatus.TuningKitId, "tuning_engine_common");
    EXPECT_GT(garage->PreviewStatus().EngineStatus.StatValue, worn.EngineStatus.StatValue);
    EXPECT_TRUE(garage->GetComponentWidget(Engine)->TuningButton->clearButton->IsActiveSelf());

    FocusBy(Key::Down, "Back");
    FocusBy(Key::Right, "Apply");
    Tap(Key::Enter, 1.0);
    EXPECT_TRUE(RunUntilShown<GarageViewController>(20.0)) << "the garage opens again on the fitted bike";
    ASSERT_TRUE(RunUntil([] { return Player().GarageSelectedInventoryItems.empty(); }, 20.0));
    const BikeStatusData fitted = Bike();
    EXPECT_EQ(fitted.EngineStatus.TuningKitId, "tuning_engine_common");
    EXPECT_GT(fitted.EngineStatus.StatValue, worn.EngineStatus.StatValue);
    EXPECT_GT(fitted.TiresStatus.IntegrityValue, worn.TiresStatus.IntegrityValue);
    // repair_tires_common is left, once the user info that follows the fitting has been read
    EXPECT_TRUE(RunUntil([] { return GameDBSystem::Instance()->OnlineInventoryItemsTable()->GetCount() == 1; }, 20.0))
        << GameDBSystem::Instance()->OnlineInventoryItemsTable()->GetCount() << " kits are left";

    Tap(Key::Escape);
    const float fittedTopSpeed = RideAQuickRace();
    EXPECT_GT(fittedTopSpeed, wornTopSpeed);
    std::cout << fmt::format("top speed: fresh {} km/h, worn {} km/h, fitted {} km/h; engine {} -> {}\n", freshTopSpeed,
                             wornTopSpeed, fittedTopSpeed, worn.EngineStatus.StatValue, fitted.EngineStatus.StatValue);
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(GarageFlowTest, APadAloneFitsATuningKit) {
    EnterTheMenuByPad();
    for (int i = 0; i < 3; ++i)
        PressPad(PadButton::Down, 0.2);
    PressPad(PadButton::South, 0.1);
    const Ref<GarageViewController> garage = RunUntilShown<GarageViewController>();
    ASSERT_TRUE(garage);
    // It opens on the engine's tuning: a whole bike's repairs have nothing to do, and take no press.
    ASSERT_EQ(Focused(), "Tune");
    PressPad(PadButton::South, 0.1);
    ASSERT_TRUE(RunUntil([] { return IsShown<GarageInventoryView>(); }));
    RunFrames(2);
    PressPad(PadButton::South);
    ASSERT_EQ(Player().GarageSelectedInventoryItems.size(), 1u);
    EXPECT_EQ(Focused(), "TuneUndo");
    for (int i = 0; i < 4 && Focused() != "Back"; ++i)
        PressPad(PadButton::Down, 0.2);
    for (int i = 0; i < 3 && Focused() != "Apply"; ++i)
        PressPad(PadButton::Right, 0.2);
    ASSERT_EQ(Focused(), "Apply");
    PressPad(PadButton::South, 0.1);
    ASSERT_TRUE(RunUntil([] { return Bike().EngineStatus.TuningKitId == "tuning_engine_common"; }, 20.0));
    RunUntilShown<GarageViewController>(); // again, on the fitted bike
    Input::Script().Tap(PadButton::East);
    EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0)) << "Back left the garage";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(GarageFlowTest, AMouseAloneFitsATuningKitAndLeaves) {
    Boot();
    EnterTheMenu();
    ClickOn(RunUntilShown<MainMenuViewController>()->Owner(), "Entries/Garage");
    const Ref<GarageViewController> garage = RunUntilShown<GarageViewController>();
    ASSERT_TRUE(garage);
    ClickOn(garage->Owner(), "Body/Bottom/Engine/Tuning/Tune");
    const Ref<GarageInventoryView> popup = RunUntilShown<GarageInventoryView>();
    ASSERT_TRUE(popup);
    ClickOn(popup->Owner(), "Box/Specific/Kit0");
    ASSERT_EQ(Player().GarageSelectedInventoryItems.size(), 1u);
    ClickOn(garage->Owner(), "Footer/Apply", 1.0);
    ASSERT_TRUE(RunUntil([] { return Bike().EngineStatus.TuningKitId == "tuning_engine_common"; }, 20.0));
    ClickOn(RunUntilShown<GarageViewController>()->Owner(), "Footer/Back");
    EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0)) << "Back left the garage";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ

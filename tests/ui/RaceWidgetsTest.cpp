// The shipped race views that fill as the race goes: the gaps to the riders around, the lap times, the speed cameras
// and the penalty banner.
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Image.h"
#include "race/providers/modes/SpeedCamDataProvider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "ui/RingHudTest.h"
#include "ui/racehud/GapsViewContainerController.h"
#include "ui/racehud/TimingListViews.h"

namespace Orvo::VKZ {
namespace {

using testing::ElementsAre;

class RaceWidgetsTest : public RingHudTest {
public:
    /// "" for a popup that is hidden, else its place and time.
    static std::string Shown(const Ref<GapViewController>& popup) {
        if (popup->CanvasGroupReference->Alpha == 0.0f)
            return "";
        return popup->PositionText->Text + " " + popup->TimeText->Text;
    }
    std::vector<std::string> Gaps() const {
        return {Shown(Container->TopGapVC), Shown(Container->MiddleGapVC), Shown(Container->BottomGapVC)};
    }

    static Asset<Sprite> SpriteOf(const Ref<UI::Image>& image) { return image->IsEnabled() ? image->Sprite : nullptr; }
    static Asset<Sprite> Picture(const std::string& address) { return Assets().Load<Sprite>(address); }

    /// The race of riders this far along, the player first, with its display up.
    void StartWithDisplay(std::initializer_list<float> places) {
        Start(places);
        Container = ShowView("views/race/display").As<GapsViewContainerController>();
    }

    static constexpr int Player = 0, A = 1, B = 2, C = 3;
    Ref<GapsViewContainerController> Container;
};

TEST_F(RaceWidgetsTest, TheGapsShowTheRiderJustAheadAndTheFirstToFollowOnTheSameLap) {
    // A leads, the player is second, B third and C fourth.
    StartWithDisplay({20, 30, 10, 5});

    TouchAt(0, A, 0);
    TouchAt(0.5, Player, 0);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", ""));
    TouchAt(2.5, B, 0);
    TouchAt(3, C, 0);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", "3 - 0:02.000")) << "only the first to follow counts";

    // First through a gate, the player has nobody ahead there, whatever the ranking.
    TouchAt(10, Player, 1);
    EXPECT_THAT(Gaps(), ElementsAre("", "2 Gap", ""));

    TouchAt(11, A, 1);
    TouchAt(20, A, 2);
    TouchAt(21.25, Player, 2);
    TouchAt(40, A, 0);
    TouchAt(45, A, 1);
    TouchAt(50, A, 2);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:01.250", "2 Gap", "")) << "A is a lap further on";
    TouchAt(52, B, 1);
    TouchAt(55, B, 2);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:01.250", "2 Gap", "3 - 0:33.750"));

    RunFrames(15);
    for (const Ref<GapViewController>& popup : {Container->TopGapVC, Container->MiddleGapVC, Container->BottomGapVC})
        EXPECT_EQ(popup->State(), ViewController::ViewState::Shown);
}

// The popups tell the order at a checkpoint; once the player's place has changed they would contradict it.
TEST_F(RaceWidgetsTest, TheGapsGoWhenThePlayersPlaceChangesUntilHisNextCheckpoint) {
    StartWithDisplay({20, 30, 10});
    TouchAt(0, A, 0);
    TouchAt(0.5, Player, 0);
    RunFrames(2);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", "")) << "the place has not changed";

    Ride(Player, 15.0f);
    ASSERT_EQ(Provider<RaceDataProvider>().GetVehicleRanking(Bikes[Player]), 1);
    EXPECT_THAT(Gaps(), ElementsAre("", "", ""));
    TouchAt(2.5, B, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "", "")) << "nor does the next to follow come back";

    TouchAt(10, Player, 1);
    EXPECT_THAT(Gaps(), ElementsAre("", "1 Gap", ""));

    // A passes through the gate behind the player, and then past him before he reaches it: A's passage was recorded
    // in second place, which is the player's by then.
    TouchAt(19, A, 1);
    TouchAt(20, A, 2);
    Place(A, 45.0f, 1.5f); // in its own lane
    RunFrames(2);
    ASSERT_EQ(Provider<RaceDataProvider>().GetVehicleRanking(Bikes[Player]), 2);
    TouchAt(20.5, Player, 2);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", ""));
}

// The places go by the racing line and the passages by the gates: riders side by side, or one who went round a gate,
// come through in another order than they are placed, and the popups name only the riders placed next to the player.
TEST_F(RaceWidgetsTest, TheGapsNameTheRidersPlacedJustAheadAndJustBehindWhateverTheirOrderAtTheGate) {
    // A leads, B is second, the player third and C fourth.
    StartWithDisplay({20, 40, 25, 10});

    TouchAt(0, A, 0);
    TouchAt(21.554, Player, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "3 Gap", "")) << "B, placed ahead, has not come through";
    TouchAt(22, B, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "3 Gap", "")) << "B comes through behind, but is placed ahead";
    TouchAt(25, C, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "3 Gap", "4 - 0:03.446"));

    TouchAt(30, B, 1);
    TouchAt(30.5, C, 1);
    TouchAt(31, Player, 1);
    EXPECT_THAT(Gaps(), ElementsAre("2 + 0:01.000", "3 Gap", "")) << "C came through between, but is placed behind";
}

// The line is passed as the riders leave the grid and again as they end the first lap, both passages filed under no
// lap completed: at the first lap's end the popups give the gaps there, not those of the start.
TEST_F(RaceWidgetsTest, AtTheEndOfTheFirstLapTheGapsAreThoseOfThatPassageNotOfTheStart) {
    // A leads, the player is second, B third and C fourth.
    StartWithDisplay({20, 30, 10, 5});
    TouchAt(0, A, 0);
    TouchAt(0.5, Player, 0);
    TouchAt(2.5, B, 0);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", "3 - 0:02.000"));
    TouchAt(2.75, C, 0);

    RideLapUntil(A, 60);
    RideLapUntil(Player, 63);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:03.000", "2 Gap", ""));
    RideLapUntil(B, 64);
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:03.000", "2 Gap", "3 - 0:01.000"));
}

TEST_F(RaceWidgetsTest, AtTheEndOfTheFirstLapARiderPlacedAheadWhoHasNotComeRoundHasNoGap) {
    StartWithDisplay({20, 30, 10});
    TouchAt(0, A, 0);
    TouchAt(0.5, Player, 0);
    TouchAt(2.5, B, 0);

    RideLapUntil(Player, 63);
    EXPECT_THAT(Gaps(), ElementsAre("", "2 Gap", "")) << "A went round the line, and left the grid ahead";
    RideLapUntil(B, 64);
    EXPECT_THAT(Gaps(), ElementsAre("", "2 Gap", "3 - 0:01.000"));
}

TEST_F(RaceWidgetsTest, TheLeaderSeesOnlyThePlaceAndTheWordFromTheTexts) {
    Start({30, 20});
    Container = ShowView("views/race/display").As<GapsViewContainerController>();
    TouchAt(1, 1, 0);
    TouchAt(2, 0, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "1 Gap", ""));

    // The popups go with the display, and leave their ids free for the next.
    Hud->HideAll(false);
    RunFrames(15);
    EXPECT_FALSE(Container);
    EXPECT_TRUE(Hud->AreAllHidden());
    Container = ShowView("views/race/display").As<GapsViewContainerController>();
    TouchAt(3, 0, 1);
    EXPECT_THAT(Gaps(), ElementsAre("", "1 Gap", ""));
}

TEST_F(RaceWidgetsTest, QueuedGapsWaitForTheSceneToTakeTheirStepsOneAtATime) {
    WriteFile("views/race/queued.yaml",
              "{base: views/race/display, GapsViewContainerController: {NoTransiction: false}}");
    Start({20, 30, 10});
    Container = ShowView("views/race/queued").As<GapsViewContainerController>();
    TouchAt(0, 1, 0);
    TouchAt(0.5, 0, 0);
    TouchAt(2.5, 2, 0);
    EXPECT_THAT(Gaps(), ElementsAre("", "", ""));
    Container->ForceProcessAnimationOnAll();
    EXPECT_THAT(Gaps(), ElementsAre("1 + 0:00.500", "2 Gap", "3 - 0:02.000"));
    RunFrames(15);

    // The player's next checkpoint hides what is shown at once, and queues what is new.
    TouchAt(10, 0, 1);
    EXPECT_THAT(Gaps(), ElementsAre("", "", ""));
    Container->ForceProcessAnimationOnAll();
    EXPECT_THAT(Gaps(), ElementsAre("", "", "")) << "not while they are hiding";
    RunFrames(15);
    Container->ForceProcessAnimationOnAll();
    EXPECT_THAT(Gaps(), ElementsAre("", "2 Gap", ""));
}

TEST_F(RaceWidgetsTest, EachKindOfRaceHasADisplayOfItsOwn) {
    Start({20, 30});
    struct Kind {
        std::string Display;
        bool HasGaps, HasLapCounter;
    };
    for (const Kind& kind : {Kind{"views/race/display", true, true}, Kind{"views/race/display_solo", false, true},
                             Kind{"views/race/display_endurance", false, false}}) {
        const Ref<ViewController> display = ShowView(kind.Display);
        EXPECT_EQ(display->GetId(), ObjectId("RaceDisplay")) << kind.Display;
        EXPECT_EQ(static_cast<bool>(display.As<GapsViewContainerController>()), kind.HasGaps) << kind.Display;
        EXPECT_EQ(static_cast<bool>(display->Owner().FindChild("Lap")), kind.HasLapCounter) << kind.Display;
        EXPECT_FALSE(display->Owner().FindChild("WrongWay")->IsActiveSelf()) << kind.Display;
        Hud->DestroyAll();
    }
}

TEST_F(RaceWidgetsTest, TheFastestLapIsMarkedAndTheRowItTookOverFromGoesBack) {
    Start({20});
    const auto laps = ShowView("views/race/laps").As<LapsTimeViewContainerController>();
    ASSERT_TRUE(RunUntil([&] { return laps->Rows().size() == 3; }));
    TouchAt(0, 0, 0);
    for (const double end : {90.0, 178.0, 267.0})
        RideLapUntil(0, end);

    std::vector<std::string> times;
    for (const Ref<LapsTimeViewController>& row : laps->Rows())
        times.push_back(row->LapText->Text + " " + row->TimeText->Text);
    EXPECT_THAT(times, ElementsAre("1 1:30.000", "2 1:28.000", "3 1:29.000"));
    const auto isMarked = [](const Ref<LapsTimeViewController>& row) {
        return SpriteOf(row->BackgroundImage) == Picture("ui/plates/row-best.png") &&
               SpriteOf(row->ClockImage) == Picture("ui/hud/best-lap.png") && row->TimeText->GetColor() == Color::White;
    };
    EXPECT_THAT(laps->Rows(), ElementsAre(testing::Not(testing::Truly(isMarked)), testing::Truly(isMarked),
                                          testing::Not(testing::Truly(isMarked))));
    EXPECT_EQ(SpriteOf(laps->Rows()[0]->ClockImage), Picture("ui/hud/lap.png"));
}

TEST_F(RaceWidgetsTest, LapRowsComeWithoutAPictureThatFailsAndNotAtAllInARaceWithoutLaps) {
    WriteFile("views/race/broken_laps.yaml",
              "{base: views/race/laps, LapsTimeViewContainerController: {BestLapClockReference: ui/colors}}");
    Start({20}, 2);
    const auto laps = ShowView("views/race/broken_laps").As<LapsTimeViewContainerController>();
    ASSERT_TRUE(RunUntil([&] { return laps->Rows().size() == 2; }));
    TouchAt(0, 0, 0);
    RideLapUntil(0, 60);
    EXPECT_EQ(laps->Rows()[0]->TimeText->Text, "1:00.000");
    EXPECT_EQ(SpriteOf(laps->Rows()[0]->BackgroundImage), Picture("ui/plates/row-best.png"));
    EXPECT_EQ(SpriteOf(laps->Rows()[0]->ClockImage), nullptr);

    Hud->DestroyAll();
    RaceEventUtils::GetSingleRaceEvent(State->RaceEvent)->GameModeConf.As<DBLapsRaceGameModeConf>()->NumLaps = 0;
    const auto none = ShowView("views/race/laps").As<LapsTimeViewContainerController>();
    RunFrames(10);
    EXPECT_TRUE(none->Rows().empty());
}

TEST_F(RaceWidgetsTest, SpeedCameraRowsFillWithThePlayersReadingsInTurn) {
    Start({20, 30}, 1, "SpeedCamDataProvider: {}");
    Provider<SpeedCamDataProvider>().SpeedCamCount = 3;
    const auto cameras = ShowView("views/race/speed_cameras").As<SpeedCamsContainerViewController>();
    const auto reading = Assets().Load<SpeedCamRecordedEvent>("events/providers#SpeedCameraRecorded");
    for (const auto& [rider, speed] :
         {std::pair(0, 183.46f), std::pair(1, 250.0f), std::pair(0, 99.94f), std::pair(0, 7.0f), std::pair(0, 1.0f)}) {
        reading->Vehicle = Bikes[rider];
        reading->Speed = speed;
        reading->Raise();
    }
    std::vector<std::string> rows;
    for (const Ref<SpeedCamsViewController>& row : cameras->Rows())
        rows.push_back(row->speedText->Text + " " + row->camIndexText->Text);
    EXPECT_THAT(rows, ElementsAre("1 183.5 km/h", "2 99.9 km/h", "3 7.0 km/h"));
}

TEST_F(RaceWidgetsTest, ARaceWithoutSpeedCamerasHasNoRows) {
    Start({20});
    EXPECT_TRUE(ShowView("views/race/speed_cameras").As<SpeedCamsContainerViewController>()->Rows().empty());
}

TEST_F(RaceWidgetsTest, ThePenaltyBannerFollowsThePenaltiesAndCountsTheTimedOneDown) {
    Start({20});
    Provider<RaceTimer>().SetEnabled(false);
    const Ref<ViewController> display = ShowView("views/race/display");
    const auto alpha = [&](std::string_view group) {
        return display->Owner().FindChild("Penalty/" + std::string(group))->GetComponent<UI::CanvasGroup>()->Alpha;
    };
    const auto banner = [&] { return std::pair(alpha("Yellow"), alpha("Red")); };
    PenaltyDataProvider& penalties = Provider<PenaltyDataProvider>();
    const auto cut = Assets().Load<PenaltyConfig>("database/penalties#Cut");
    const auto raise = [&](std::string_view event) {
        Assets().Load<PenaltyStatusChangedEvent>("events/race#" + std::string(event))->Raise(cut);
        RunFrames();
    };
    EXPECT_EQ(banner(), std::pair(0.0f, 0.0f));

    Provider<RaceTimer>().ElapsedSeconds = 10.0f;
    penalties.CountdownPenalty = cut;
    penalties.CountdownPenaltyTime = 85.0;
    raise("PenaltyStarted");
    EXPECT_EQ(banner(), std::pair(0.0f, 1.0f));
    EXPECT_EQ(TextOf(*display, "Penalty/Red/Timer"), "15.000") << "the seconds of the minute only";

    penalties.ContinuousPenalty = cut;
    raise("PenaltyStarted");
    EXPECT_EQ(banner(), std::pair(1.0f, 0.0f));
    penalties.CountdownPenalty = nullptr;
    raise("PenaltyEnded");
    EXPECT_EQ(banner(), std::pair(1.0f, 0.0f)) << "the continuous one still runs";
    penalties.ContinuousPenalty = nullptr;
    raise("PenaltyEnded");
    EXPECT_EQ(banner(), std::pair(0.0f, 0.0f));

    penalties.CountdownPenalty = cut;
    penalties.CountdownPenaltyTime = 9.0;
    raise("PenaltyStarted");
    EXPECT_EQ(TextOf(*display, "Penalty/Red/Timer"), "00.000") << "never below zero";
}

} // namespace
} // namespace Orvo::VKZ

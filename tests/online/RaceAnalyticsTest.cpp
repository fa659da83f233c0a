/*
 * Runs the race's analytics actions in a real race and reads back what the analytics client wrote.
 * The client's file is pointed into a temporary folder, a session is opened around the actions,
 * and the file is then parsed, one JSON event a line. Design events are checked by their names and
 * order, progression events by status, track and score.
 */
#include "platform/analytics/Analytics.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "support/game/RaceTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::VKZ {
namespace {

using Json = nlohmann::json;
using Platform::Analytics::Client;

class RaceAnalyticsTest : public RaceTest {
protected:
    // Set before any test opens a session, so its events land in the folder that goes with the
    // fixture.
    RaceAnalyticsTest() { Client().File = Folder.Path() / "analytics.jsonl"; }

    // A missing file gives no events. Only text up to a line break is parsed, so an unfinished
    // last line is left out instead of failing the parse. `text` merely views the bytes in `file`,
    // which must stay alive through the loop.
    std::vector<Json> Events() {
        std::vector<Json> events;
        const Files::ReadResult file = Files::Read(Client().File);
        std::string_view text = file ? AsText(file.Data) : std::string_view();
        for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
            events.push_back(Json::parse(text.substr(0, end)));
        return events;
    }
    static std::vector<std::string> Names(const std::vector<Json>& events) {
        std::vector<std::string> names;
        for (const Json& event : events)
            if (event["kind"] == "design")
                names.push_back(event["name"]);
        return names;
    }

    TemporaryFolder Folder;
};

TEST_F(RaceAnalyticsTest, ARaceIsReportedAsItStartsAndAnUnfinishedOneAsAFailure) {
    GoToRace({.Track = "aldmere", .Riders = 2});
    RunUntilStart();
    Carry(HumanBike(), 20.0f);
    RunSeconds(3.0);

    // Opened once the race is under way, so the session covers the three actions and little else.
    Client().StartSession();
    RunActions(
        R"([SendRaceStartAnalytics: {GameModeId: QuickRace, DifficultyVariable: settings/variables#Difficulty}])");
    RunActions(R"([SendRaceEndAnalytics: {GameModeId: QuickRace,
                   BrakeAssistVariable: settings/variables#AutoBrake, SteerAssistVariable: settings/variables#AutoSteer,
                   AntiSkidAssistVariable: settings/variables#CorneringHelp,
                   RacingLineAssistVariable: settings/variables#RacingLine,
                   TCSAssistVariable: settings/variables#TractionControl,
                   TouchConfigurationVariable: settings/variables#Controls,
                   DifficultyVariable: settings/variables#Difficulty, HorizonTiltVariable: settings/variables#HorizonTilt}])");
    RunActions("[SendLapTimeAnalyticsFsmAction: {GameModeId: QuickRace}]");
    Client().EndSession();

    const std::vector<Json> events = Events();
    const std::vector<std::string> names = Names(events);
    // Fatal, since the checks below index up to 14. The first four names come from the race's
    // start, and those of its end follow from index 4.
    ASSERT_GE(names.size(), 15u);
    EXPECT_EQ(names[0], "RaceStartRaceType:QuickRace");
    // Only the prefix is fixed here: the value depends on the settings and the bike in use.
    EXPECT_TRUE(names[1].starts_with("RaceStartDifficulty:")) << names[1];
    EXPECT_TRUE(names[2].starts_with("RaceStartBike:")) << names[2];
    EXPECT_EQ(names[3], "RaceStartTrack:aldmere");
    EXPECT_EQ(names[4], "RaceEndAutoBrake:1");
    EXPECT_EQ(names[5], "RaceEndAutoSteer:Enabled");
    EXPECT_TRUE(names[11].starts_with("RaceEndCamera:")) << names[11];
    EXPECT_EQ(names[12], "RaceEndFalls:aldmere");
    EXPECT_EQ(names[14], "RaceAvgOffroadPerLap:aldmere");
    // No lap is done yet: no lap time.
    EXPECT_EQ(names.size(), 15u);

    std::vector<Json> progressions;
    for (const Json& event : events)
        if (event["kind"] == "progression")
            progressions.push_back(event);
    // One Start and one Fail, in that order: the race was left before its finish, so its end
    // counts as a failure with a score of -1.
    ASSERT_EQ(progressions.size(), 2u);
    EXPECT_EQ(progressions[0]["status"], "Start");
    EXPECT_EQ(progressions[0]["progression"][0], "QuickRaceResult");
    EXPECT_EQ(progressions[0]["progression"][1], "aldmere");
    EXPECT_EQ(progressions[1]["status"], "Fail");
    EXPECT_EQ(progressions[1]["score"], -1);
    EXPECT_EQ(TakeInfos("Level fail analytic"), 1);
}

} // namespace
} // namespace Orvo::VKZ

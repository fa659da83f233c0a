/*
 * Points the analytics client at a file in a temporary folder, then compares the JSON lines found
 * there with what the game reported. The fixture spawns the database, travel, scene and game state
 * systems. The tests call the client directly or run an action in a small state machine built by
 * Run, and Events reads the file back, so the checks see what was really written. Events outside a
 * session are dropped, which is why the tests that expect lines call StartSession first. The
 * consent test needs no session, since it looks at stored preferences and at the state where the
 * machine ends.
 */
#include "platform/analytics/Analytics.h"
#include "career/rewards/SessionRewards.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "core/gamemode/GameState.h"
#include "core/settings/SettingsData.h"
#include "core/settings/VKZPrefs.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "online/analytics/AnalyticsUtils.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/fsm/StateMachine.h"
#include "support/RuntimeTest.h"
#include "support/game/PlayerData.h"

#include <nlohmann/json.hpp>

namespace Orvo::VKZ {
namespace {

using Json = nlohmann::json;
using namespace Platform::Analytics;

class AnalyticsTest : public RuntimeTest {
protected:
    AnalyticsTest() {
        // The client writes to File, so the path is set before a test can start a session.
        Client().File = Folder.Path() / "analytics.jsonl";
        Settings = LoadPlayerSettings(*this);
        Spawn<GameDBSystem>("base: systems/database");
        Spawn("TravelSystem: {}");
        Spawn("SceneSystem: {}");
        State = Spawn<GameState>("GameState: {}");
        // Instance is used here and in AddItem, so the systems have to be spawned first; the
        // rewards test later fills this same State.
        SceneSystem::Instance()->CurrentGameState = State;
    }

    /// The lines written so far, without the fields that change from run to run.
    std::vector<Json> Events() {
        std::vector<Json> events;
        // A file that cannot be read counts as an empty one. The text is a view into file.Data, so
        // file has to live until the loop below is done.
        const Files::ReadResult file = Files::Read(Client().File);
        std::string_view text = file ? AsText(file.Data) : std::string_view();
        // A pass takes the text up to the next newline, then drops it together with that newline.
        // Of "a", newline, "b", newline, "c" it parses a and b; c has no newline and is left out
        // without a failure.
        for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1)) {
            Json event = Json::parse(text.substr(0, end));
            event.erase("time");
            event.erase("session");
            events.push_back(std::move(event));
        }
        return events;
    }
    /// The state where the machine ended: Yes, No or Only.
    std::string Run(std::string_view action) {
        // The action sits in the start state Only. If it sends Yes or No, the machine moves to the
        // state of that name, which has no way out, so the active state tells the answer; an
        // action that sends neither leaves the machine in Only. The doubled braces are fmt's way
        // to write a single one, and the plain pair inside the brackets takes the action.
        const Ref<StateMachine> machine = Spawn<StateMachine>(fmt::format(
            "StateMachine: {{Graph: {{start: Only, states: {{Only: {{actions: [{}], on: {{Yes: Yes, No: No}}}}, "
            "Yes: {{}}, No: {{}}}}}}}}",
            action));
        RunFrames();
        return std::string(machine->ActiveState());
    }
    // Appends without looking for an item of the same id, so repeated calls leave several. The new
    // item is at the back of the table, where the kit naming test picks it up.
    void AddItem(const std::string& id, std::vector<std::string> tags) {
        const auto item = MakeAsset<DBOnlineStoreItem>();
        item->Id = ObjectId(id);
        item->RemoteId = id;
        item->Tags = std::move(tags);
        GameDBSystem::Instance()->OnlineStoreItemsTable()->Items.push_back(item);
    }

    // Members are destroyed in reverse order, so the folder outlives Settings and State.
    TemporaryFolder Folder;
    Ref<SettingsData> Settings;
    Ref<GameState> State;
};

TEST_F(AnalyticsTest, OnlyEventsInsideASessionAreWrittenOneLineEach) {
    Client().NewDesignEvent("Before");
    Client().StartSession();
    Client().NewDesignEvent("RaceStartTrack:Velmora");
    // 0.5 is exact both as a float and as the double that JSON holds, so the comparison below can
    // ask for equality; 0.1f would not equal 0.1.
    Client().NewDesignEvent("Options:Volume", 0.5f);
    // The empty third part is left out of the written progression, which has two entries rather
    // than three.
    Client().NewProgressionEvent(ProgressionStatus::Complete, "QuickRaceResult", "Velmora", "", 2);
    Client().NewResourceEvent(ResourceFlowType::Sink, "SC", 250, "purchase", "kit");
    Client().EndSession();
    Client().NewDesignEvent("After");

    EXPECT_EQ(Events(), (std::vector<Json>{
                            {{"kind", "session"}, {"status", "Start"}},
                            {{"kind", "design"}, {"name", "RaceStartTrack:Velmora"}},
                            {{"kind", "design"}, {"name", "Options:Volume"}, {"value", 0.5}},
                            {{"kind", "progression"},
                             {"status", "Complete"},
                             {"progression", {"QuickRaceResult", "Velmora"}},
                             {"score", 2}},
                            {{"kind", "resource"},
                             {"flow", "Sink"},
                             {"currency", "SC"},
                             {"amount", 250},
                             {"itemType", "purchase"},
                             {"itemId", "kit"}},
                            {{"kind", "session"}, {"status", "End"}},
                        }));
}

// An append that fails leaves part of its line at the end of the file, and a power cut leaves it for the next run of
// the game: the events after it are whole, each on its line, and the lost one is reported.
TEST_F(AnalyticsTest, WhicheverWriteOfAnEventFailsTheOthersAreWholeAndTheLossIsReported) {
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        // Makes the first write operation fail, then the second, and so on, until a pass in which
        // no failure occurred. That last pass ends the loop and also checks the undisturbed case;
        // failed starts at 1 just to let the first pass in.
        for (int operation = 0, failed = 1; failed; ++operation) {
            SCOPED_TRACE(operation);
            ASSERT_TRUE(Files::Replace(Client().File, {}));
            AnalyticsClient game;
            game.File = Client().File;
            game.StartSession();
            // Created after StartSession, so the session line is whole and operation 0 is the
            // first one that belongs to the event "During".
            std::optional<FaultyFileWriter> disk(std::in_place, operation, fault);
            game.NewDesignEvent("During");
            failed = disk->HasFailed();
            // The fault has to end before the next client writes, and HasFailed has to be read
            // before the writer is gone.
            disk.reset();
            EXPECT_EQ(TakeWarnings("An analytics event was lost"), failed ? 1 : 0);

            AnalyticsClient next; // the game's next run
            next.File = Client().File;
            next.StartSession();
            next.NewDesignEvent("After");

            std::vector<std::string> names, broken;
            const Files::ReadResult file = Files::Read(Client().File);
            ASSERT_TRUE(file) << file.Error;
            std::string_view text = AsText(file.Data);
            // The loop below stops at the last newline, so without this check a torn tail would
            // escape it.
            ASSERT_TRUE(text.ends_with('\n'));
            for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1)) {
                // With exceptions turned off, an unreadable line gives a discarded value, so it
                // can be counted as broken instead of ending the test.
                const Json event = Json::parse(text.substr(0, end), nullptr, false);
                if (event.is_discarded())
                    broken.emplace_back(text.substr(0, end));
                else
                    names.push_back(event.value("name", event.value("status", "")));
            }
            // A failure after the bytes were out, in closing the file, keeps the event though it was reported lost.
            if (failed && std::ranges::count(names, "During") == 0)
                EXPECT_EQ(names, (std::vector<std::string>{"Start", "Start", "After"}));
            else
                EXPECT_EQ(names, (std::vector<std::string>{"Start", "During", "Start", "After"}));
            // A torn line may stand on its own, but it may not swallow "After" or the second
            // "Start". Without a failure no broken line is allowed.
            EXPECT_LE(broken.size(), failed ? 1u : 0u);
        }
    }
}

// One rarity and one kind are taken, and the order of the tags does not settle the kind: with
// tuning, repair, epic and legendary the result is epicrepair, although tuning comes first. Tags
// that name none of the three give an empty id, whereas a null item gives no id at all.
TEST_F(AnalyticsTest, AKitIsNamedByItsRarityItsKindAndItsReach) {
    const struct {
        std::vector<std::string> Tags;
        std::string Id;
    } cases[] = {{{"all", "tuning", "rare"}, "raretuningall"},
                 {{"tuning", "repair", "epic", "legendary"}, "epicrepair"},
                 {{"engine"}, ""}};
    for (const auto& [tags, id] : cases) {
        AddItem("kit", tags);
        EXPECT_EQ(AnalyticsUtils::GetAnalyticsItemId(GameDBSystem::Instance()->OnlineStoreItemsTable()->Items.back()),
                  id);
    }
    EXPECT_FALSE(AnalyticsUtils::GetAnalyticsItemId(nullptr));
}

TEST_F(AnalyticsTest, ChangedOptionsAreSentRoundedHalfToEven) {
    Client().StartSession();
    const std::string action = "SendDirtyOptionsAnalyticsFsmAction: {FloatSettingsVariables: "
                               "[settings/variables#SteeringSensitivity, settings/variables#MasterVolume]}";
    // Nothing has been changed yet, so the one line in the file is the start of the session.
    Run(action);
    EXPECT_EQ(Events().size(), 1u);

    // Both values lie exactly halfway between two tenths and are exact in binary. 0.25 goes down
    // to 0.2 and 0.75 up to 0.8, as 2 and 8 are even; rounding halves up would give 0.3 for the
    // first.
    Settings->SetValue(ObjectId("SteeringSensitivity"), 0.25f);
    Settings->SetValue(ObjectId("MasterVolume"), 0.75f);
    Run(action);
    const std::vector<Json> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["name"], "Options:SteeringSensitivity");
    EXPECT_FLOAT_EQ(events[1]["value"].get<float>(), 0.2f);
    EXPECT_EQ(events[2]["name"], "Options:MasterVolume");
    EXPECT_FLOAT_EQ(events[2]["value"].get<float>(), 0.8f);
}

TEST_F(AnalyticsTest, ASessionsRewardsAndWearAreReported) {
    AddItem("kit", {"rare", "repair"});
    const auto rewards = std::make_shared<SessionRewards>();
    // A race reward without any gain is still reported, as the two lines with amount 0.
    rewards->raceReward = RaceReward{};
    rewards->questRewards.push_back({});
    rewards->questRewards[0].SoftCurrency = 5;
    // The two kit entries are added up, 1 + 2 = 3, under the name rarerepair made from the tags.
    // "other" is not in the table, so its line has an empty currency but keeps its amount.
    rewards->questRewards[0].Items = {{"kit", 1}, {"other", 1}, {"kit", 2}};
    rewards->levelUpRewards.push_back({.hardCurrency = 3});
    State->SetResults(rewards);
    State->BikeStatusChange = std::make_shared<BikeStatusChange>();
    // An integrity of 0.8 is a wear of 0.2, reported as 20 percent. The value is read back with
    // get<int>, which cuts off fractions, so 19.99 would show as 19.
    State->BikeStatusChange->EndStatus.TiresStatus.IntegrityValue = 0.8f;

    Client().StartSession();
    Run("SendRaceRewardsAnalyticsFsmAction: {}");
    Run("SendBikeWearAnalyticsFsmAction: {}");
    std::vector<std::string> seen;
    for (const Json& event : Events())
        if (event["kind"] == "resource")
            seen.push_back(fmt::format("{} {} {} {}", event["currency"].get<std::string>(), event["amount"].get<int>(),
                                       event["itemType"].get<std::string>(), event["itemId"].get<std::string>()));
        else if (event["kind"] == "design")
            seen.push_back(fmt::format("{} {}", event["name"].get<std::string>(), event["value"].get<int>()));
    EXPECT_EQ(seen, (std::vector<std::string>{"Xp 0 reward endRace", "SC 0 reward endRace", "SC 5 reward quest",
                                              "rarerepair 3 reward levelUp", " 1 reward levelUp", "HC 3 reward levelUp",
                                              "RaceEndTotalWear 20"}));
}

TEST_F(AnalyticsTest, TheConsentFlagsAreReadAsTheGraphsNeedThem) {
    const std::string asked = "EvaluateGdprPermissionAskedFsmAction: {TrueEvent: Yes, FalseEvent: No}";
    const std::string granted = "EvaluateGdprPermissionGrantedFsmAction: {TrueEvent: Yes, FalseEvent: No}";
    EXPECT_EQ(Run(asked), "No");
    EXPECT_EQ(Run(granted), "No");

    // Any stored number above zero counts as granted, not just 1; zero and negative numbers do
    // not.
    for (const auto& [stored, expected] : {std::pair{2, "Yes"}, {1, "Yes"}, {0, "No"}, {-1, "No"}}) {
        VKZPrefs::SetInt(VKZPrefs::GdprPermissionGrantedId, stored);
        EXPECT_EQ(Run(granted), expected) << stored;
    }
    Run("SetGdprPermissionAskedFsmAction: {Value: true}");
    EXPECT_EQ(Run(asked), "Yes");
    // Refusing stores 0 and keeps the key, so "asked and set to false" can still be told from
    // "never stored".
    Run("SetGdprPermissionAskedFsmAction: {Value: false}");
    EXPECT_TRUE(VKZPrefs::HasKey(VKZPrefs::GdprPermissionAskedId));
    EXPECT_EQ(VKZPrefs::GetInt(VKZPrefs::GdprPermissionAskedId), 0);
}

} // namespace
} // namespace Orvo::VKZ

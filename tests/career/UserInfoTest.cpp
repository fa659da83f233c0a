/*
 * Checks how a server's answer about an account becomes typed records. NewAccount builds a
 * complete answer, Parse runs it through UserInfoAspect::ParseUserInfo, and the tests read the
 * Result that comes back. The first test reads the full answer; the second starts each case from a
 * fresh one, removes or spoils a part of it and looks at the success flag and the start of the
 * error text. The two log counts at the end rely on the whole table of faults having run before
 * them.
 */
#include "career/userinfo/UserInfoAspect.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

using Result = UserInfoAspect::UserInfoAspectOperationResult;

/// What the server answers for a new account, before any race.
CombinedUserInfo NewAccount() {
    CombinedUserInfo info;
    info.UserVirtualCurrency = {{"HC", 20}, {"SC", 600}};
    // Xp has to stay the last entry: the "Cannot parse XP" case removes it with pop_back, so a
    // statistic added behind it would be dropped in its place and that case would fail.
    info.PlayerStatistics = {{"lap_aldmere", -90100}, {"Xp", 0}};
    // Each value is a JSON text of its own, so a case can break one record and leave the others
    // readable. BikeStatus names the tires alone, which lets the first test see what the
    // components it lacks are given.
    info.UserReadOnlyData = {
        {"DriverLevel", R"({"Level": 1, "CurrentLevelProgress": 0, "CurrentXP": 0, "CurrentLevelXP": 0,
                            "XpToNextLevel": 150})"},
        {"Stats", R"({"Resettable": false, "UtcLastReset": 0, "Stats": [
                      {"StatId": "RaceCompleted", "CumulatedValue": 3},
                      {"StatId": "Position", "Collection": {"1": 2, "4": 1}}]})"},
        {"BikeStatus", R"({"TiresStatus": {"StatValue": 0.85, "IntegrityValue": 0.8, "TuningKitId": null,
                                           "TuningKitValue": 0.84, "TuningKitExpirationDate": 0}})"},
        {"OneTimePurchases", R"({"PurchasedItems": ["starter_pack"]})"},
        {"DailyQuestsProgress", R"({"ProgressPerQuest": [{"QuestId": "km_15", "Completed": false, "Progress": 0.5}]})"},
        {"PerDeviceData", R"({"Map": {"phone": {"DownloadedKeys": ["Podium"]}}})"},
        {"UnlockedDriversData", R"({"Ids": ["varrani"]})"},
    };
    return info;
}

// Each call fills a new Result, so a record parsed for an earlier case can't hide one that this
// case fails to fill.
Result Parse(const CombinedUserInfo& info) {
    Result result;
    UserInfoAspect::ParseUserInfo(info, DBOnlineStoreItemsTable(), result);
    return result;
}

class UserInfoTest : public RuntimeTest {};

TEST_F(UserInfoTest, TheWholeAnswerBecomesTypedRecords) {
    const Result result = Parse(NewAccount());
    // This stops the test on failure, because the lines below dereference records that a failed
    // parse may not have filled.
    ASSERT_TRUE(result.Success) << result.ToString();
    EXPECT_EQ(result.SC, 600);
    EXPECT_EQ(result.HC, 20);
    EXPECT_EQ(result.XP, 0);
    EXPECT_EQ(result.DriverLeveData->XpToNextLevel, 150);
    EXPECT_EQ(result.BikeStatus->TiresStatus.IntegrityValue, 0.8f);
    // A JSON null for the kit is read as an empty string and does not fail the record.
    EXPECT_TRUE(result.BikeStatus->TiresStatus.TuningKitId.empty());
    EXPECT_EQ(result.BikeStatus->EngineStatus.IntegrityValue, 1.0f) << "a component the record lacks is intact";
    EXPECT_EQ(result.QuestsProgressData->ProgressPerQuest.at(0).Progress, 0.5f);
    EXPECT_EQ(result.OneTimePurchases->PurchasedItems, std::vector<std::string>{"starter_pack"});
    EXPECT_TRUE(result.PerDeviceDataMap->Map.at("phone").DownloadedKeys.contains("Podium"));
    EXPECT_EQ(result.UnlockedDrivers->Ids, std::vector<std::string>{"varrani"});

    // The cast gives null when the element was built as the other type. RaceCompleted has only a
    // CumulatedValue and must be an int stat; Position has a Collection and must be a string stat.
    const auto races = std::dynamic_pointer_cast<AggregatedIntStat>(result.GlobalStats->GetStat("RaceCompleted"));
    const auto places = std::dynamic_pointer_cast<AggregatedStringStat>(result.GlobalStats->GetStat("Position"));
    ASSERT_TRUE(races && places) << "each element is read by whether it has a collection";
    EXPECT_EQ(races->CumulatedValue, 3);
    EXPECT_EQ(places->GetValueByKey("1"), 2);
    // The ranking is the best place and not the largest number: of the keys "1" and "4" the answer
    // is "1".
    EXPECT_EQ(places->GetHighestRanking(), "1");
}

TEST_F(UserInfoTest, OptionalRecordsMayBeAbsentAndTheOthersFailByName) {
    for (const char* optional : {"DailyQuestsProgress", "PerDeviceData", "UnlockedDriversData"}) {
        CombinedUserInfo info = NewAccount();
        info.UserReadOnlyData.erase(optional);
        EXPECT_TRUE(Parse(info).Success) << optional;
    }
    // With all three gone, the quests are left null while the device map and the drivers are still
    // created empty. Code that reads the quests has to check the pointer first.
    CombinedUserInfo bare = NewAccount();
    bare.UserReadOnlyData.erase("DailyQuestsProgress");
    bare.UserReadOnlyData.erase("PerDeviceData");
    bare.UserReadOnlyData.erase("UnlockedDriversData");
    const Result result = Parse(bare);
    EXPECT_FALSE(result.QuestsProgressData);
    EXPECT_TRUE(result.PerDeviceDataMap->Map.empty());
    EXPECT_TRUE(result.UnlockedDrivers->Ids.empty());

    // Each fault is paired with the start of the error it must cause. A missing record and an
    // unreadable one are told apart by "No ..." and "Cannot parse ...", though a missing currency
    // or Xp also counts as "Cannot parse". Being optional covers absence only: quests or device
    // data that are present but malformed still fail the parse.
    const std::pair<std::function<void(CombinedUserInfo&)>, std::string> faults[] = {
        {[](auto& info) { info.UserVirtualCurrency.erase("HC"); }, "Cannot parse HC"},
        {[](auto& info) { info.UserVirtualCurrency.erase("SC"); }, "Cannot parse SC"},
        {[](auto& info) { info.PlayerStatistics.pop_back(); }, "Cannot parse XP"},
        {[](auto& info) { info.UserReadOnlyData.erase("DriverLevel"); }, "No DriverLevel in response"},
        {[](auto& info) { info.UserReadOnlyData["DailyQuestsProgress"] = "[3"; }, "Cannot parse Quests Progress data"},
        {[](auto& info) { info.UserReadOnlyData["DriverLevel"] = "{\"Level\": \"one\"}"; }, "Cannot parse DriverLevel"},
        {[](auto& info) { info.UserReadOnlyData.erase("Stats"); }, "No Aggregated Stats in response"},
        {[](auto& info) { info.UserReadOnlyData["Stats"] = "{Stats"; }, "Cannot parse global Stats "},
        {[](auto& info) { info.UserReadOnlyData.erase("BikeStatus"); }, "No BikeStatus in response"},
        {[](auto& info) { info.UserReadOnlyData["BikeStatus"] = "7"; }, "Cannot parse BikeStatus"},
        {[](auto& info) { info.UserReadOnlyData.erase("OneTimePurchases"); }, "No OneTimePurchases list in response"},
        {[](auto& info) { info.UserReadOnlyData["PerDeviceData"] = "{\"Map\": 4}"; }, "Cannot parse PerDeviceData"},
    };
    for (const auto& [spoil, text] : faults) {
        CombinedUserInfo info = NewAccount();
        spoil(info);
        const Result failed = Parse(info);
        EXPECT_FALSE(failed.Success) << text;
        ASSERT_TRUE(failed.Error) << text;
        // Only the start is compared, so the parser may add its own details after it.
        EXPECT_TRUE(failed.Error->Error.starts_with(text)) << failed.Error->Error;
        EXPECT_FALSE(failed.Error->InnerError) << text;
    }
    // One line comes from the case that erased Stats, the next from the one that spoiled its text.
    EXPECT_EQ(TakeErrors("Cannot fetch global stats key = Stats"), 1);
    EXPECT_EQ(TakeErrors("Cannot deserialize global stats!"), 1);
}

} // namespace
} // namespace Orvo::VKZ

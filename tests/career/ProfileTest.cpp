/*
 * Checks the rules of the profile and championship data through their two controllers, without
 * riding a race. SaveAndRestart writes both kinds of data, restarts the runtime and loads them
 * again, so what a test reads afterwards comes from the save. Championship tests begin with
 * BeginChampionship, which creates an entry and then selects it by its roster and season. The
 * controllers are fetched anew at each use, so no reference to one is carried over a restart.
 */
#include "career/championship/ChampionshipDataController.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/DBOnlineStoreItem.h"
#include "core/settings/DeviceIDManager.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

const ObjectId Track("aldmere");

class ProfileTest : public RuntimeTest {
protected:
    ProfileTest() { LoadPlayerSettings(*this); }

    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }
    static ChampionshipDataController& Championships() { return *ChampionshipDataController::Get(); }

    void SaveAndRestart() {
        using enum VKZPlayerDataSystem::SaveDataType;
        // Both kinds are saved in one call. If that fails, the helper returns before the restart.
        ASSERT_TRUE(RunStep(VKZPlayerDataSystem::Instance()->SaveData(DriverProfile | Championship)).Success);
        Restart();
        // The loading done by the constructor belonged to the runtime that has just ended, so it
        // is repeated here.
        LoadPlayerSettings(*this);
    }

    /// The first and the third ride for the same brand.
    DriverGrid Drivers() {
        // The table is read anew at each call, so riders from two calls are different objects and
        // can be matched only by their ids.
        return LoadText<DBDriverTable>(R"(
            class: DBDriverTable
            Items:
              - {Id: a, Vehicle: {class: VKZDBBike, Brand: {Id: red}}}
              - {Id: b, Vehicle: {class: VKZDBBike, Brand: {Id: blue}}}
              - {Id: c, Vehicle: {class: VKZDBBike, Brand: {Id: red}}}
              - {Id: d, Vehicle: {class: VKZDBBike, Brand: {Id: green}}})")
            ->Items;
    }

    void BeginChampionship() {
        DBDriverTable roster;
        roster.Id = ObjectId("roster");
        VKZDBChampionshipWeekendsTable weekends;
        weekends.Id = ObjectId("season");
        Championships().CreateNewChampionship(*Drivers()[1], roster, weekends);
        // The ids are the same ones that the championship was created with, which is how the
        // selection finds it.
        Championships().SelectActiveChampionship(roster.Id, weekends.Id);
    }

    static std::string Standings(const Championship::Leaderboard& entries) {
        std::string text;
        for (const auto& entry : entries)
            text += fmt::format("{}={} ", entry.Id.GetName(), entry.Points);
        return text;
    }
};

TEST_F(ProfileTest, WhatTheDeviceDecidesSurvivesARestartAndWhatTheBackendOwnsDoesNot) {
    EXPECT_EQ(Profile().SelectedDriverId(), ObjectId::Invalid);
    Profile().SetSelectedDriverId(ObjectId("varrani"));
    Profile().SetSelectedRosterId(ObjectId("world"));
    Profile().SetCompletedTutorial(ObjectId("Controls"));
    Profile().TrySetBestTimeAttackLapForTrack(Track, ObjectId("varrani"), TimeSpan::FromSeconds(83.217));
    Profile().TryAddTimeAttackTrophy(Track, Trophy::Tier::Silver);
    // The balance and the bike's state belong to the backend. They are set here only to show that
    // the save leaves them out: after the restart the balance is 0, not 40.
    Profile().SetHC(40);
    Profile().SetBikeStatus(std::make_shared<BikeStatusData>());

    SaveAndRestart();

    EXPECT_EQ(Profile().SelectedDriverId().GetName(), "varrani");
    EXPECT_EQ(Profile().SelectedRosterId().GetName(), "world");
    EXPECT_TRUE(Profile().HasCompletedTutorial(ObjectId("Controls")));
    EXPECT_FALSE(Profile().HasCompletedTutorial(ObjectId("Garage")));
    TimeSpan best;
    EXPECT_TRUE(Profile().TryGetBestTimeAttackLapForTrack(Track, best));
    // The lap was set as 83.217 seconds and is compared in whole milliseconds, so the save must
    // not lose the fraction.
    EXPECT_EQ(best, TimeSpan::FromMilliseconds(83217));
    EXPECT_EQ(Profile().Container()->TimeAttackState->GetTrophyCount(Trophy::Tier::Silver), 1);
    EXPECT_EQ(Profile().HC(), 0);
    EXPECT_FALSE(Profile().BikeStatus());
}

TEST_F(ProfileTest, OnlyABetterResultIsRecordedAndAsksForASave) {
    EXPECT_TRUE(Profile().TrySetBestTimeAttackLapForTrack(Track, ObjectId("first"), TimeSpan::FromSeconds(80.1)));
    EXPECT_TRUE(Profile().TryAddTimeAttackTrophy(Track, Trophy::Tier::Bronze));
    SaveAndRestart();
    int changes = 0;
    // The listener is added after the restart, to the container that was loaded, so the results
    // stored before it are not counted.
    Profile().Container()->Changed.Add(&Profile(), [&](DataContainer&) { ++changes; });

    EXPECT_FALSE(Profile().TrySetBestTimeAttackLapForTrack(Track, ObjectId("second"), TimeSpan::FromSeconds(80.1)));
    EXPECT_FALSE(Profile().TryAddTimeAttackTrophy(Track, Trophy::Tier::Bronze));
    // An invalid id is not recorded, and clearing a list that is already empty changes nothing, so
    // neither asks for a save.
    Profile().SetCompletedTutorial(ObjectId::Invalid);
    Profile().ClearTutorials();
    EXPECT_EQ(changes, 0);

    // One millisecond less than 80.1 seconds is enough for a record, and Gold replaces Bronze.
    // Each raises one change, hence two.
    EXPECT_TRUE(Profile().TrySetBestTimeAttackLapForTrack(Track, ObjectId("second"), TimeSpan::FromSeconds(80.099)));
    EXPECT_TRUE(Profile().TryAddTimeAttackTrophy(Track, Trophy::Tier::Gold));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Profile().Container()->TimeAttackState->Records.at(0).RiderId, ObjectId("first"));
}

TEST_F(ProfileTest, PricesAndDownloadsAreJudgedByCurrencyAndDevice) {
    Profile().SetSC(100);
    Profile().SetHC(5);
    // A price equal to the balance can be paid. Being short in either currency is enough for a
    // refusal: 101 and 1 fails on the first, 1 and 6 on the second. An item without a price in
    // either currency is not affordable.
    for (const auto& [soft, hard, affordable] :
         {std::tuple{100u, 0u, true}, {101u, 1u, false}, {0u, 5u, true}, {1u, 6u, false}, {0u, 0u, false}}) {
        DBOnlineStoreItem item;
        item.SCPrice = soft;
        item.HCPrice = hard;
        EXPECT_EQ(Profile().IsItemAffordableWithScOrHc(item), affordable) << soft << " " << hard;
    }

    // Without any data for the devices, a key counts as locked.
    EXPECT_FALSE(Profile().IsDependencyKeyDownloadUnlocked("Tracks"));
    const auto devices = std::make_shared<PerDeviceDataMap>();
    // "Riders" is unlocked on another device only, so it must stay locked on this one.
    devices->Map = {{DeviceIDManager::GetDeviceID(), {{"Tracks"}}}, {"another", {{"Riders"}}}};
    Profile().SetPerDeviceDataMap(devices);
    EXPECT_TRUE(Profile().IsDependencyKeyDownloadUnlocked(ObjectId("Tracks")));
    EXPECT_FALSE(Profile().IsDependencyKeyDownloadUnlocked("Riders"));
}

TEST_F(ProfileTest, ABrandScoresOnceAndTheStandingsSurviveARestart) {
    // With no championship selected, asking for a rank gives -1, while writing progress throws.
    // Once one is selected, a rider who is not on the board ranks 0, as b does below, and places
    // count from 1.
    EXPECT_EQ(Championships().GetSelectedChampionshipDriverRanking(ObjectId("a")), -1);
    EXPECT_THROW(Championships().SetSelectedChampionshipLastStepId(ObjectId("Race")), MissingReference);
    BeginChampionship();
    // Both boards are filled out of their final order, so the standings checked below can come
    // only from the sorting.
    for (const char* id : {"d", "c", "a"})
        Championships().GetSelectedChampionshipDriversLeaderboard()->emplace_back(ObjectId(id));
    for (const char* id : {"green", "blue", "red"})
        Championships().GetSelectedChampionshipBrandsLeaderboard()->emplace_back(ObjectId(id));

    // The places go a, b, c, d. Rider a gets 25, c gets 16 and d, beyond the table, nothing; b has
    // no entry on the riders' board, yet his 20 reach blue. Red takes only a's 25, not 25 + 16 =
    // 41.
    Championships().SelectedChampionshipAwardPoints(Drivers(), std::array{25, 20, 16});
    // An empty grid is stored on purpose: after the restart it has to be present though empty,
    // unlike the next step's grid, which was never set.
    Championships().SetSelectedChampionshipMainGrid({});
    SaveAndRestart();

    EXPECT_EQ(Standings(*Championships().GetSelectedChampionshipDriversLeaderboard()), "a=25 c=16 d=0 ");
    EXPECT_EQ(Standings(*Championships().GetSelectedChampionshipBrandsLeaderboard()), "red=25 blue=20 green=0 ");
    EXPECT_EQ(Championships().GetSelectedChampionshipDriverRanking(ObjectId("c")), 2);
    EXPECT_EQ(Championships().GetSelectedChampionshipDriverRanking(ObjectId("b")), 0);
    EXPECT_TRUE(Championships().SelectedChampionshipMainGrid());
    EXPECT_FALSE(Championships().SelectedChampionshipNextStepGrid());
}

TEST_F(ProfileTest, ALoadedSelectionIsItsListEntryAndACompletedOneStays) {
    BeginChampionship();
    SaveAndRestart();

    // This works on the selection as it was loaded. The active list empties only if that selection
    // is the same object as its entry there, not a second copy.
    Championships().SetSelectedChampionshipCompleted();
    EXPECT_EQ(Championships().ActiveChampionshipsCount(), 0);
    // Only an active championship can be deleted. For a completed one the call reports an error
    // and the entry stays.
    Championships().DeleteSelectedChampionship();
    EXPECT_EQ(TakeErrors("Trying to remove an inactive Championship!"), 1);
    EXPECT_EQ(Championships().CompletedChampionshipsCount(), 1);

    // Roster and season are the same as before, yet the selection has to find the new active entry
    // and not the completed one. Its number is 1 although the active list was empty, so completed
    // championships count in the numbering.
    BeginChampionship();
    EXPECT_FALSE(Championships().SelectedChampionshipCompleted());
    EXPECT_THAT(Championships().Container()->SelectedId.GetName(), testing::StartsWith("Championship-1-"));
}

} // namespace
} // namespace Orvo::VKZ

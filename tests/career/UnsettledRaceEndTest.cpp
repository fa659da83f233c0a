// The race's end that is kept on the device until the backend answers: what is kept is read back whole or not at all,
// whatever the disk does, and it goes with the saves only while the championship stands where it stood.
#include "career/session/UnsettledRaceEnd.h"
#include "career/championship/ChampionshipData.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Files.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

class UnsettledRaceEndTest : public RuntimeTest {
public:
    UnsettledRaceEndTest() { LoadPlayerSettings(*this); }

    static UnsettledRaceEnd EndOf(std::string session) {
        UnsettledRaceEnd end{.Args = {.SessionId = std::move(session)}};
        end.Args.Results = {.Position = 3, .LapTimes = {90100, 91000}};
        end.Args.RaceStatistics.KmTotal = 4.5f;
        return end;
    }
    bool Keep(UnsettledRaceEnd end) { return RunStep(UnsettledRaceEnd::Keep(std::move(end))); }
    std::optional<UnsettledRaceEnd> Read() { return RunStep(UnsettledRaceEnd::Read()); }
    /// The session of the end kept, or "none".
    std::string KeptSession() {
        const std::optional<UnsettledRaceEnd> end = Read();
        return end ? end->Args.SessionId : "none";
    }

    static ChampionshipData& Championships() { return *PlayerDataSystem::GetContainer<ChampionshipData>(); }
    static Championship& Select(std::string_view id) {
        auto championship = std::make_shared<Championship>();
        championship->Id = ObjectId(id);
        Championships().AddChampionship(championship);
        Championships().SetSelected(championship);
        return *championship;
    }
};

TEST_F(UnsettledRaceEndTest, AKeptEndIsReadBackWholeUntilItIsForgotten) {
    EXPECT_FALSE(Read());
    ASSERT_TRUE(Keep(EndOf("first")));
    ASSERT_TRUE(Keep(EndOf("second")));
    const std::optional<UnsettledRaceEnd> end = Read();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Args.SessionId, "second");
    EXPECT_EQ(end->Args.Results.Position, 3);
    EXPECT_EQ(end->Args.Results.LapTimes, (std::vector<int>{90100, 91000}));
    EXPECT_FLOAT_EQ(end->Args.RaceStatistics.KmTotal, 4.5f);
    UnsettledRaceEnd::Forget();
    EXPECT_FALSE(Read());
    UnsettledRaceEnd::Forget(); // nothing kept is no failure
}

TEST_F(UnsettledRaceEndTest, WhicheverOperationOfTheKeepingFailsTheOldEndOrTheNewRemainsAndTheFailureIsReported) {
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        ASSERT_TRUE(Keep(EndOf("old")));
        int failing = 0;
        for (;; ++failing) {
            SCOPED_TRACE(failing);
            std::optional<FaultyFileWriter> disk(std::in_place, failing, fault);
            const bool kept = Keep(EndOf("new"));
            const bool failed = disk->HasFailed();
            disk.reset();
            EXPECT_EQ(kept, !failed);
            EXPECT_EQ(TakeErrors("could not be kept"), failed ? 1 : 0);
            const std::string session = KeptSession();
            EXPECT_TRUE(session == "new" || (failed && session == "old")) << session;
            if (!failed)
                break;
            ASSERT_TRUE(Keep(EndOf("old")));
        }
        EXPECT_GE(failing, 5) << "Opening, writing, flushing, closing and renaming must each have failed";
    }
}

// The menu tells what a kept end paid in the game that sent it; a game started after it, as the next test's in the
// same process, would otherwise open its menu with a notice of another's pay over the first screen.
TEST_F(UnsettledRaceEndTest, WhatAKeptEndPaidIsToldOnlyInTheGameThatSentIt) {
    UnsettledRaceEnd::PaidLate() = SessionRewards{.raceReward = RaceReward{}};
    ASSERT_TRUE(UnsettledRaceEnd::PaidLate());
    Restart();
    EXPECT_FALSE(UnsettledRaceEnd::PaidLate());
}

TEST_F(UnsettledRaceEndTest, AFileThatHoldsNoEndIsReportedAndRemoved) {
    ASSERT_TRUE(Files::Replace(UnsettledRaceEnd::Location(), Bytes{'{', '"', 'A'}));
    EXPECT_FALSE(Read());
    EXPECT_EQ(TakeWarnings("holds no race's end"), 1);
    EXPECT_FALSE(Files::Exists(UnsettledRaceEnd::Location()));
}

TEST_F(UnsettledRaceEndTest, AnEndGoesWithTheSavesWhileItsChampionshipStandsWhereItStood) {
    EXPECT_TRUE(UnsettledRaceEnd::Of({}).MatchesTheSaves()) << "without a championship there is nothing to differ";

    Championship& championship = Select("Championship-0-a");
    Championships().SetChampionshipLastWeekend(championship, ObjectId("aldmere"));
    Championships().SetChampionshipLastStep(championship, ObjectId("Race"));
    const UnsettledRaceEnd end = UnsettledRaceEnd::Of({.SessionId = "s"});
    EXPECT_EQ(end.ChampionshipId, "Championship-0-a");
    EXPECT_TRUE(end.MatchesTheSaves());

    // Another championship selected since leaves the end with its own.
    Select("Championship-1-b");
    EXPECT_TRUE(end.MatchesTheSaves());
    // A progress that differs, as a save from before the race was scored holds.
    Championships().SetChampionshipLastStep(championship, ObjectId("Qualifying"));
    EXPECT_FALSE(end.MatchesTheSaves());
    Championships().SetChampionshipLastStep(championship, ObjectId("Race"));
    Championships().RemoveChampionship(Championships().GetById(ObjectId("Championship-0-a")));
    EXPECT_FALSE(end.MatchesTheSaves()) << "a championship that is gone";
}

} // namespace
} // namespace Orvo::VKZ

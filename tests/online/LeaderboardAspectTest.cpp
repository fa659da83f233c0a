/*
 * Reads one lap board through the leaderboard aspect, as a page from a position and as a page
 * around the player. The fixture writes four statistics straight into the backend, and each test
 * runs a read step to its end and compares the entries as short strings. The two kinds of page
 * treat a stored 0 differently, which is why one rider has it.
 */
#include "online/SignedInBackend.h"

#include "online/backend/LeaderboardAspect.h"

namespace Orvo::Velmora {
namespace {

using namespace std::chrono_literals;

class LeaderboardAspectTest : public SignedInBackend {
public:
    /// Three other riders and the player on a lap board of milliseconds negated; one rider has a stored 0.
    LeaderboardAspectTest() {
        // Lap times are negated so that a higher value is a faster lap: -90000 ranks above -92000.
        // The stored 0 therefore ranks first on the backend.
        Change([](Server::Transaction& tx, Server::BackendServer& backend, std::int64_t player) {
            for (const auto& [name, value] :
                 {std::pair("Aurel", -90000), std::pair("Brisk", 0), std::pair("Corvo", -95000)}) {
                const Server::SignInOutcome rider =
                    backend.Players().SignIn(tx, Server::SignInKind::CustomId, name, true);
                backend.Players().SetDisplayName(tx, rider.Player, name);
                backend.Store().SetStatistic(tx, rider.Player.Account, "Lap_Ridge", value);
            }
            backend.Store().SetStatistic(tx, player, "Lap_Ridge", -92000);
        });
    }

    // The start position is used for the plain page alone; a page around the player ignores it.
    std::shared_ptr<LeaderboardAspectOperationResult> Read(bool aroundPlayer, int32_t start = 0, int32_t count = 10) {
        const Ref<LeaderboardAspect> aspect = Online->GetAspect<LeaderboardAspect>();
        const auto result = std::make_shared<LeaderboardAspectOperationResult>();
        RunStep(aroundPlayer ? aspect->GetLeaderboardAroundPlayer("Lap_Ridge", count, result)
                             : aspect->GetLeaderboard("Lap_Ridge", start, count, result));
        return result;
    }
    /// "name:position:value" for each entry, with "?" for one without a value.
    std::vector<std::string> Rows(const LeaderboardAspectOperationResult& result) {
        std::vector<std::string> rows;
        // Needs a successful read, since a failed one has no leaderboard to go through. The
        // player's own display name is replaced by "me" to keep the expected rows fixed.
        for (const std::shared_ptr<Leaderboard::Entry>& entry : result.Leaderboard->Entries.value())
            rows.push_back(fmt::format("{0}:{1}:{2}{3}", entry->DisplayName == Me() ? "me" : entry->DisplayName,
                                       entry->Position, entry->Value, entry->IsValid ? "" : "?"));
        return rows;
    }
    std::string Me() { return Service->BackendPlayerProfile()->DisplayName; }
};

TEST_F(LeaderboardAspectTest, APageFromAPositionKeepsTheBackendsOrderAndEveryValue) {
    const auto page = Read(false);
    ASSERT_TRUE(page->Success) << page->ToString();
    EXPECT_EQ(page->Leaderboard->Id, "Lap_Ridge");
    EXPECT_THAT(Rows(*page), testing::ElementsAre("Brisk:0:0", "Aurel:1:-90000", "me:2:-92000", "Corvo:3:-95000"));
    // Starts at position 2 with a count of 1, and the entry keeps its position on the whole board.
    EXPECT_THAT(Rows(*Read(false, 2, 1)), testing::ElementsAre("me:2:-92000"));
    // Four entries hold positions 0 to 3, so a start of 4 gives an empty page and not a failure.
    EXPECT_TRUE(Read(false, 4)->Leaderboard->Entries->empty());
    EXPECT_EQ(TakeInfos("BackendService::GetLeaderboard()"), 3);
}

TEST_F(LeaderboardAspectTest, APageAroundThePlayerPutsEntriesWithoutAValueLastAndNumbersThemOn) {
    const auto page = Read(true);
    ASSERT_TRUE(page->Success) << page->ToString();
    // Brisk's 0 counts as no value here, so the entry moves from first to last and the others move
    // up: Aurel goes from position 1 to 0.
    EXPECT_THAT(Rows(*page), testing::ElementsAre("Aurel:0:-90000", "me:1:-92000", "Corvo:2:-95000", "Brisk:3:0?"));
    EXPECT_EQ(TakeInfos("BackendService::GetLeaderboardAroundPlayer()"), 1);

    const Leaderboard& board = *page->Leaderboard;
    EXPECT_FALSE(board.GetById(ObjectId("nobody")));
    const Asset<IModel> own = board.GetById(ObjectId(Service->BackendPlayerProfile()->Id));
    ASSERT_TRUE(own);
    EXPECT_EQ(own.As<Leaderboard::Entry>()->Position, 1);
    // Repeated calls have to return the same id object, not an equal new one.
    EXPECT_TRUE(own->GetId().IsSameObject(own->GetId()));
    EXPECT_EQ(board.GetAllItems().size(), 4u);
}

TEST_F(LeaderboardAspectTest, AFailedReadCarriesTheBackendsReportAndAnExpiredTokenAsksForAFreshLogin) {
    // The count of 0 is passed on to the backend, whose complaint has to come back in the inner
    // error.
    const auto refused = Read(true, 0, 0);
    EXPECT_FALSE(refused->Success);
    EXPECT_FALSE(refused->Leaderboard);
    ASSERT_TRUE(refused->Error && refused->Error->InnerError);
    EXPECT_EQ(refused->Error->InnerError->Code, ServiceErrorCodes::GET_LEADERBOARD_FAILED);
    EXPECT_THAT(refused->Error->InnerError->Reason, testing::HasSubstr("MaxResultsCount"));
    // A bad argument says nothing about the login, so no refresh is asked for.
    EXPECT_FALSE(Service->RequireLoginRefresh());

    // Moves the clock 25 hours on, past the life of the login token.
    Now = Now.load() + 25h;
    EXPECT_FALSE(Read(false)->Success);
    EXPECT_TRUE(Service->RequireLoginRefresh());
    EXPECT_TRUE(SignIn());
    EXPECT_TRUE(Read(false)->Success);
}

} // namespace
} // namespace Orvo::Velmora

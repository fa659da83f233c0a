/*
 * Checks the backend's board reads by signing players in, writing their lap times as statistics
 * and comparing the answers as short strings. Times go in negated, because the board puts the
 * largest value first and the shortest lap has to lead. Riders comes before a ranked read: it
 * makes the accounts, whose order settles ties, and returns the players who then ask. Rows puts
 * name, position and value in one string, so that a single expectation covers the order as well.
 */
#include "server/BackendCalls.h"

namespace Orvo::Server {
namespace {

class LeaderboardsTest : public BackendCalls {
public:
    LeaderboardsTest() { Start(); }

    /// Players "p0", "p1", ... in the order of their accounts, with these lap times; 0 for none.
    std::vector<Player> Riders(std::vector<std::int64_t> milliseconds) {
        std::vector<Player> riders;
        for (std::size_t i = 0; i < milliseconds.size(); ++i) {
            riders.push_back(SignIn(fmt::format("p{0}", i)));
            Change([&](Transaction& tx, BackendServer& backend) {
                backend.Players().SetDisplayName(tx, riders.back().Ids, fmt::format("Rider {0}", i));
                // A stored 0 would rank above the negated times, so a rider without a time gets no
                // statistic.
                if (milliseconds[i] != 0)
                    backend.Store().SetStatistic(tx, riders.back().Ids.Account, "Lap_Ridge", -milliseconds[i]);
            });
        }
        return riders;
    }
    /// "name:position:value" for each entry.
    static std::vector<std::string> Rows(const nlohmann::json& answer) {
        std::vector<std::string> rows;
        for (const nlohmann::json& entry : answer["Board"])
            rows.push_back(fmt::format("{0}:{1}:{2}", entry["DisplayName"].get<std::string>(),
                                       entry["Position"].get<int>(), entry["Value"].get<int>()));
        return rows;
    }
};

TEST_F(LeaderboardsTest, APageFromAPositionRanksTheLargestFirstAndTheOlderAccountOnATie) {
    const std::vector<Player> riders = Riders({91000, 90500, 0, 91000, 89900});
    const auto page = [&](int start, int count) {
        return Rows(Ok("GetBoard",
                       {{"StatisticName", "Lap_Ridge"}, {"StartPosition", start}, {"MaxResultsCount", count}},
                       riders[0]));
    };
    // Rider 2 has no time and is left out. Riders 0 and 3 tie at 91000 yet take positions 2 and 3,
    // not a shared one.
    EXPECT_THAT(page(0, 10),
                testing::ElementsAre("Rider 4:0:-89900", "Rider 1:1:-90500", "Rider 0:2:-91000", "Rider 3:3:-91000"));
    // The position counts from the top of the board, not of the page.
    EXPECT_THAT(page(2, 1), testing::ElementsAre("Rider 0:2:-91000"));
    // Four ranked riders hold positions 0 to 3, so 4 is just past the end: an empty page, not a
    // refusal.
    EXPECT_TRUE(page(4, 10).empty());
    const nlohmann::json entry =
        Ok("GetBoard", {{"StatisticName", "Lap_Ridge"}, {"StartPosition", 0}, {"MaxResultsCount", 1}},
           riders[0])["Board"][0];
    EXPECT_EQ(entry["PlayerId"], riders[4].Ids.PlayerId);
    EXPECT_TRUE(Ok("GetBoard", {{"StatisticName", "Lap_Nowhere"}, {"StartPosition", 0}, {"MaxResultsCount", 5}},
                   riders[0])["Board"]
                    .empty());
}

TEST_F(LeaderboardsTest, APageAroundThePlayerIsCentredOnHimAsFarAsTheEndsAllow) {
    const std::vector<Player> riders = Riders({95000, 94000, 93000, 92000, 91000, 90000, 0});
    const auto around = [&](const Player& player, int count) {
        return Rows(Ok("GetBoardAroundPlayer", {{"StatisticName", "Lap_Ridge"}, {"MaxResultsCount", count}}, player));
    };
    // Rider 2 stands at 3, so a count of 3 takes one neighbour on either side, positions 2 to 4.
    EXPECT_THAT(around(riders[2], 3), testing::ElementsAre("Rider 3:2:-92000", "Rider 2:3:-93000", "Rider 1:4:-94000"));
    // At the top the window slides down to 0 to 2 rather than shrinking.
    EXPECT_THAT(around(riders[5], 3), testing::ElementsAre("Rider 5:0:-90000", "Rider 4:1:-91000", "Rider 3:2:-92000"));
    EXPECT_THAT(around(riders[0], 2), testing::ElementsAre("Rider 1:4:-94000", "Rider 0:5:-95000"));
    // One without a time stands after the last, with none.
    EXPECT_THAT(around(riders[6], 2), testing::ElementsAre("Rider 0:5:-95000", "Rider 6:6:0"));
}

TEST_F(LeaderboardsTest, ReadsOutsideTheRulesAreRefusedNamingTheField) {
    const Player rider = SignIn("p");
    for (const auto& [body, field] : std::vector<std::pair<nlohmann::json, std::string>>{
             {{{"StatisticName", "Xp"}, {"StartPosition", -1}, {"MaxResultsCount", 10}}, "StartPosition"},
             {{{"StatisticName", "Xp"}, {"StartPosition", 0}, {"MaxResultsCount", 0}}, "MaxResultsCount"},
             {{{"StatisticName", "Xp"}, {"StartPosition", 0}, {"MaxResultsCount", 101}}, "MaxResultsCount"},
             {{{"StatisticName", ""}, {"StartPosition", 0}, {"MaxResultsCount", 10}}, "StatisticName"},
             {{{"StartPosition", 0}, {"MaxResultsCount", 10}}, "StatisticName"}}) {
        std::string message;
        // Only one field in each body breaks a rule, so the message has to start with that one.
        EXPECT_EQ(Refused("GetBoard", body, rider, &message), 1000) << body;
        EXPECT_THAT(message, testing::StartsWith(field)) << body;
    }
    // The body keeps the rules here, so 1001 answers the forged credentials.
    EXPECT_EQ(Refused("GetBoardAroundPlayer", {{"StatisticName", "Xp"}, {"MaxResultsCount", 10}}, {{}, "forged"}),
              1001);
}

} // namespace
} // namespace Orvo::Server

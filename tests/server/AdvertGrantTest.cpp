// The advert network and the backend wired as the game wires them, on the shipped rules: what an advert pays, to
// whom, for what and when, called over HTTP as the game or any other local process calls them.
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/StandIns.h"
#include "support/RuntimeTest.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <set>

namespace Orvo::Server {
namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Json = nlohmann::json;

// Thirty-two lowercase hex digits, the same shape that Watch makes. The table of refusals sends
// "made-up" in its place to get InvalidRequest.
constexpr const char* Hash = "0123456789abcdef0123456789abcdef";

class AdvertGrantTest : public RuntimeTest {
public:
    struct Player {
        std::string Id;
        std::string Token;
    };

    AdvertGrantTest() {
        // Set before the first SignIn, because Post reads its response right after running frames.
        Http().Lockstep = true;
        Me = SignIn("device-1");
        Other = SignIn("device-2");
    }

    Json Post(const std::string& path, const Json& body, const std::string& token) {
        HttpRequest request{.Method = HttpMethod::Post, .Url = Services.Origin() + path, .Body = body.dump()};
        request.Headers.emplace_back("Content-Type", "application/json");
        // An empty token leaves the header out altogether, which is a different case from sending
        // a token the server doesn't know.
        if (!token.empty())
            request.Headers.emplace_back(BackendServer::TokenHeader, token);
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        RunFrames();
        // With exceptions off, a body that is not JSON gives a discarded value here instead of
        // throwing.
        return Json::parse(call->Response().Body, nullptr, false);
    }
    Player SignIn(const std::string& device) {
        const Json result = Post("/backend/SignInWithCustomId",
                                 {{"TitleId", "7C3E1"}, {"CustomId", device}, {"CreateAccount", true}}, "")["Result"];
        // A refused sign-in has no strings to convert, so the JSON library throws and the test
        // fails before its body runs.
        return {result["PlayerId"], result["SessionToken"]};
    }
    std::string Fill(const Player& player) {
        return Post("/ads/fill", {{"appKey", "vkz-android"}}, player.Token)["Result"]["adId"];
    }
    static Json Parameters(const Player& player, const std::string& item, const std::string& type = "InventoryItem",
                           const std::string& hash = Hash) {
        return {{"playerId", player.Id}, {"itemId", item}, {"rewardType", type}, {"rewardHash", hash}};
    }
    // The player named in the parameters and the player whose token is sent are passed separately,
    // so that a test can make them disagree.
    Json Start(const std::string& advert, const Json& parameters, const Player& by) {
        return Post(
            "/ads/start",
            {{"appKey", "vkz-android"}, {"adId", advert}, {"placement", "Shop"}, {"serverParameters", parameters}},
            by.Token);
    }
    Json Complete(const std::string& advert, const Player& by, const std::string& hash = Hash) {
        return Post("/ads/complete", {{"appKey", "vkz-android"}, {"adId", advert}, {"rewardHash", hash}}, by.Token);
    }
    /// Fills, starts and completes one advert of the player's once its length has passed.
    Json Watch(const Player& player, Json parameters) {
        // A new hash for each advert: the first ends in 1 after 31 zeros, the tenth ends in a. It
        // replaces the one from Parameters, and as the JSON is taken by value the caller's copy
        // keeps its own.
        parameters["rewardHash"] = fmt::format("{:032x}", ++m_watched);
        const std::string advert = Fill(player);
        // The reply is dropped, so callers see only what Complete answers.
        Start(advert, parameters, player);
        // Six seconds is the advert's whole length, as the SecondsLeft checks in the first test
        // show.
        Now = Now.load() + 6s;
        return Complete(advert, player, parameters["rewardHash"]);
    }
    // A multiset, so that a second copy of an item already held still shows as a difference. The
    // player must have signed in, since the lookup's result is dereferenced unchecked.
    std::multiset<std::string> Items(const Player& player) {
        BackendServer& backend = Services.Backend();
        Transaction tx(backend.Db());
        std::multiset<std::string> items;
        for (const ItemInstance& item :
             backend.Store().Inventory(tx, backend.Players().FindByPlayerId(tx, player.Id)->Account))
            items.insert(item.CatalogId);
        return items;
    }
    std::string Unlocked(const Player& player) {
        BackendServer& backend = Services.Backend();
        Transaction tx(backend.Db());
        const std::optional<std::string> record = backend.Store().ReadOnlyData(
            tx, backend.Players().FindByPlayerId(tx, player.Id)->Account, "UnlockedDriversData");
        // No record yet reads as an empty string, so the before and after values can be compared
        // either way.
        return record.value_or("");
    }

    // State and Now must stay declared above Services, which takes the folder's path and reads the
    // clock. Members are destroyed in reverse, so the folder also outlives the services using it.
    TemporaryFolder State;
    // Moves only when a test moves it, which lets the seconds left be compared exactly. It is
    // atomic so that the clock callback may read it from another thread.
    std::atomic<std::chrono::steady_clock::time_point> Now{std::chrono::steady_clock::now()};
    StandIns Services{{.ContentFolder = BuildFolder() / "content",
                       .StateFolder = State.Path(),
                       .Log = [](const std::string& line) { ADD_FAILURE() << line; },
                       .Adverts = {.Now = [this] { return Now.load(); }}}};
    Player Me;
    Player Other;

private:
    int m_watched = 0;
};

TEST_F(AdvertGrantTest, AnAdvertPaysItsOwnPlayerForWhatItWasStartedWithOnceItsLengthHasPassed) {
    const std::multiset<std::string> before = Items(Me);
    const std::string advert = Fill(Me);
    EXPECT_EQ(Start(advert, Parameters(Me, "ad_repair_all"), Me)["Result"]["rewardHash"], Hash);

    // No time has passed since Start, so all 6 seconds are left; 5 seconds later 1 is left.
    const Json early = Complete(advert, Me);
    EXPECT_EQ(early["Error"]["Name"], "AdvertNotOver") << early.dump();
    EXPECT_EQ(early["Error"]["SecondsLeft"], 6.0);
    Now = Now.load() + 5s;
    EXPECT_EQ(Complete(advert, Me)["Error"]["SecondsLeft"], 1.0);
    // The length is now over, so the next two refusals can only come from the hash and the player.
    // Neither uses the advert up, as the right call still pays afterwards.
    Now = Now.load() + 1s;
    EXPECT_EQ(Complete(advert, Me, "ffffffffffffffffffffffffffffffff")["Error"]["Name"], "WrongRewardHash");
    EXPECT_EQ(Complete(advert, Other)["Error"]["Name"], "UnknownAdvert") << "another player's token";
    EXPECT_EQ(Items(Me), before);

    EXPECT_EQ(Complete(advert, Me)["Result"]["rewarded"], true);
    // Exactly one more copy is expected, whatever the player held before.
    std::multiset<std::string> paid = before;
    paid.insert("ad_repair_all");
    EXPECT_EQ(Items(Me), paid);
    EXPECT_EQ(Complete(advert, Me)["Error"]["Name"], "UnknownAdvert") << "an advert pays once";
    EXPECT_EQ(Items(Me), paid);
}

TEST_F(AdvertGrantTest, StrangersOtherPlayersMadeUpAdvertsAndUnknownRewardsAreRefusedAndPayNothing) {
    const std::multiset<std::string> mine = Items(Me);
    const std::multiset<std::string> others = Items(Other);
    const std::string unlocked = Unlocked(Other);
    // Filled but never started. Every start in the table must be refused, or the AdvertNotStarted
    // case further down would meet a started advert.
    const std::string advert = Fill(Me);

    struct Case {
        std::string Path;
        Json Body;
        std::string Token;
        std::string Refusal;
    };
    // A valid body, sent with no token and then with the other player's, so that only the token is
    // at fault.
    const Json start = {{"appKey", "vkz-android"},
                        {"adId", advert},
                        {"placement", "Shop"},
                        {"serverParameters", Parameters(Me, "ad_repair_all")}};
    for (const Case& bad : std::vector<Case>{
             {"/ads/fill", {{"appKey", "vkz-android"}}, "", "NotAuthenticated"},
             {"/ads/fill", {{"appKey", "vkz-android"}}, "made-up", "NotAuthenticated"},
             {"/ads/fill", {{"appKey", "another-game"}}, Me.Token, "UnknownApp"},
             {"/ads/start", start, "", "NotAuthenticated"},
             {"/ads/start", start, Other.Token, "NotYourPlayer"},
             {"/ads/start",
              {{"appKey", "vkz-android"},
               {"adId", advert},
               {"placement", "Shop"},
               {"serverParameters", Parameters(Other, "ad_repair_all")}},
              Me.Token,
              "NotYourPlayer"},
             {"/ads/start",
              {{"appKey", "vkz-android"},
               {"adId", "made-up"},
               {"placement", "Shop"},
               {"serverParameters", Parameters(Me, "ad_repair_all")}},
              Me.Token,
              "UnknownAdvert"},
             {"/ads/start",
              {{"appKey", "vkz-android"},
               {"adId", advert},
               {"placement", "Shop"},
               {"serverParameters", Parameters(Me, "ad_repair_all", "InventoryItem", "made-up")}},
              Me.Token,
              "InvalidRequest"},
             {"/ads/complete",
              {{"appKey", "vkz-android"}, {"adId", advert}, {"rewardHash", Hash}},
              Me.Token,
              "AdvertNotStarted"},
             {"/ads/complete",
              {{"appKey", "vkz-android"}, {"adId", "made-up"}, {"rewardHash", Hash}},
              Me.Token,
              "UnknownAdvert"},
         }) {
        const Json reply = Post(bad.Path, bad.Body, bad.Token);
        EXPECT_EQ(reply["Error"]["Name"], bad.Refusal) << bad.Path << " " << bad.Body.dump() << " " << reply.dump();
    }

    for (const auto& [parameters, refusal] : std::vector<std::pair<Json, std::string>>{
             {Parameters(Me, "no_such_item"), "names no item of the catalog: no_such_item"},
             {Parameters(Me, "repair_engine_common"), "cannot be earned by an advert"},
             {Parameters(Me, "NoSuchMaker", "ManufacturerUnlock"), "names no rider of the game's: NoSuchMaker"}}) {
        // These rewards are well formed, and GrantRefused comes in the reply to Complete, after
        // the advert has run its length.
        const Json reply = Watch(Me, parameters);
        EXPECT_EQ(reply["Error"]["Name"], "GrantRefused") << parameters.dump();
        EXPECT_THAT(reply["Error"]["Message"].get<std::string>(), testing::HasSubstr(refusal));
    }
    // Compared after both loops, so one check covers every refusal above.
    EXPECT_EQ(Items(Me), mine);
    EXPECT_EQ(Items(Other), others);
    EXPECT_EQ(Unlocked(Other), unlocked);

    // The same steps with a rider the game knows do pay. This comes last because it changes what
    // the player has unlocked.
    EXPECT_EQ(Watch(Me, Parameters(Me, "thornby", "ManufacturerUnlock"))["Result"]["rewarded"], true);
    EXPECT_THAT(Unlocked(Me), testing::HasSubstr("thornby"));
}

} // namespace
} // namespace Orvo::Server

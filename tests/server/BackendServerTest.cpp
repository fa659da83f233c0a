/*
 * Checks a backend on the shipped rules through its HTTP calls: sign-in, tokens, display names,
 * functions, malformed bodies and published files. A test signs a device in, takes the token and
 * ids from the answer, and passes them to Call or Run, which go through Post and come back as a
 * Reply. Refusals are told apart by their numeric code. The clock is the fixture's, so expiry is
 * tested by moving Now instead of waiting. Two tests look behind HTTP, at the store in a
 * transaction and at the database file on disk.
 */
#include "server/backend/BackendServer.h"

#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendError.h"
#include "server/backend/JsonText.h"
#include "server/games/GamesService.h"
#include "support/RuntimeTest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>

namespace Orvo::Server {
namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Json = nlohmann::json;

// A sign-in that names another title is refused with 1000.
constexpr const char* Title = "7C3E1";

// An answer as a test reads it. Code() is 0 when the body has no "Error", and also when it was not
// JSON at all, so a test that needs success checks Status too. Result() throws when there is no
// "Result", which stops a test that goes on after a refusal.
struct Reply {
    int Status = 0;
    Json Body;
    int Code() const { return Body.contains("Error") ? Body["Error"]["Code"].get<int>() : 0; }
    const Json& Result() const { return Body.at("Result"); }
};

// A backend and its host for each test, on an empty state folder, so no account is left over from
// another test.
class BackendTest : public RuntimeTest {
public:
    // The members are already built here, so the backend is in place on the host before the host
    // starts.
    BackendTest() {
        Host.Start();
        Http().Lockstep = true;
    }

    Reply Post(const std::string& path, const std::string& body, const std::string& token = "") {
        HttpRequest request{.Method = HttpMethod::Post, .Url = Host.Origin() + path, .Body = body};
        request.Headers.emplace_back("Content-Type", "application/json");
        // Without a token the header is left out altogether, which is how a test makes a call that
        // is not signed in.
        if (!token.empty())
            request.Headers.emplace_back(BackendServer::TokenHeader, token);
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        RunFrames();
        const HttpResponse& response = call->Response();
        // Parsing does not throw: a body that is not JSON becomes a discarded value, in which
        // Code() finds no error.
        return {response.Status, Json::parse(response.Body, nullptr, false)};
    }
    Reply Call(const std::string& name, const Json& body, const std::string& token = "") {
        return Post("/backend/" + name, body.dump(), token);
    }
    // AccountInfo is asked for because TitleIdOf reads the title's id of the player from it, and
    // Run depends on that. With `create` false the sign-in succeeds only if the device already has
    // an account.
    Json SignIn(const std::string& device, bool create = true) {
        const Reply reply = Call("SignInWithCustomId", {{"TitleId", Title},
                                                        {"CustomId", device},
                                                        {"CreateAccount", create},
                                                        {"InfoRequest", {{"AccountInfo", true}}}});
        EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
        return reply.Body.value("Result", Json::object());
    }
    // The Id sent is the player's TitlePlayerAccountId, not the Id found in "Entity", which is a
    // different one; only the Type is taken from there. A test can alter a copy of the sign-in to
    // name someone else while keeping its own token.
    Reply Run(const Json& signedIn, const std::string& function, const Json& arguments = Json::object()) {
        return Call("ExecuteFunction",
                    {{"Entity", {{"Id", TitleIdOf(signedIn)}, {"Type", signedIn["Entity"]["Type"]}}},
                     {"FunctionName", function},
                     {"FunctionParameter", arguments}},
                    signedIn["SessionToken"]);
    }
    static std::string TitleIdOf(const Json& signedIn) {
        return signedIn["Info"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccountId"];
    }

    // The order of these members matters: Backend is built from the three above it and, being
    // last, is destroyed first, while its folder, clock and host still exist.
    TemporaryFolder State;
    // Time stands still until a test stores a new value, so an age in these tests is exact, not a
    // little more.
    std::atomic<std::chrono::system_clock::time_point> Now = std::chrono::system_clock::now();
    LocalServer Host;
    BackendServer Backend{Host,
                          {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server", .Now = [this] {
                               return Now.load();
                           }}};
};

TEST_F(BackendTest, ADeviceSignsInToOneAccountWithThreeDifferentIdsAndAFreshTokenEachTime) {
    const Json first = SignIn("device-1");
    // Not allowed to create, so this succeeds only by finding the account that the first sign-in
    // made.
    const Json again = SignIn("device-1", false);
    EXPECT_TRUE(first["NewlyCreated"]);
    EXPECT_FALSE(again["NewlyCreated"]);
    EXPECT_EQ(first["PlayerId"], again["PlayerId"]);
    EXPECT_NE(first["SessionToken"], again["SessionToken"]);
    EXPECT_EQ(first["SessionToken"].get<std::string>().size(), 64u);

    // A set keeps equal ids once, so a size of 3 means that all of them differ.
    const std::set<std::string> ids = {first["PlayerId"], TitleIdOf(first), first["Entity"]["Id"]};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(first["Entity"]["Type"], "title_player_account");
    EXPECT_NE(SignIn("device-2")["PlayerId"], first["PlayerId"]);

    // CreateAccount is absent here, and an unknown device is then refused instead of getting an
    // account.
    EXPECT_EQ(Call("SignInWithCustomId", {{"TitleId", Title}, {"CustomId", "nobody"}}).Code(), 1004);
    EXPECT_EQ(Call("SignInWithCustomId", {{"TitleId", "OTHER"}, {"CustomId", "device-1"}}).Code(), 1000);
    EXPECT_EQ(Call("SignInWithIdentitySignature", {{"TitleId", Title}}).Code(), 1007);
}

TEST_F(BackendTest, APlayerCallNeedsALiveTokenAndMayNameOnlyItsOwnIds) {
    const Json me = SignIn("me");
    const Json other = SignIn("other");
    const std::string token = me["SessionToken"];
    EXPECT_EQ(Call("GetPlayerInfo", {{"PlayerId", me["PlayerId"]}}, token).Status, 200);
    EXPECT_EQ(Call("GetPlayerInfo", {{"PlayerId", other["PlayerId"]}}, token).Code(), 1002);
    // The player's own id, but of the wrong kind: this call takes the PlayerId and refuses the
    // title's id as it refuses a stranger's.
    EXPECT_EQ(Call("GetPlayerInfo", {{"PlayerId", TitleIdOf(me)}}, token).Code(), 1002);
    // No token and an altered one get the same code, 1001; a token that was once good gets
    // another, 1336, further down.
    EXPECT_EQ(Call("GetPlayerInfo", {{"PlayerId", me["PlayerId"]}}).Code(), 1001);
    EXPECT_EQ(Call("GetPlayerInfo", {{"PlayerId", me["PlayerId"]}}, token + "0").Code(), 1001);

    // The copy keeps the token of `me` but names the other player's id, so the refusal comes from
    // comparing the two.
    Json foreign = me;
    foreign["Info"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccountId"] = TitleIdOf(other);
    EXPECT_EQ(Run(foreign, "Login").Code(), 1002);
    foreign = me;
    foreign["Entity"]["Type"] = "master_player_account";
    EXPECT_EQ(Run(foreign, "Login").Code(), 1000);

    // The token is now exactly 24 hours old, as the clock has not moved since the sign-in, so the
    // limit itself already counts as expired. This has to come last, since it ends the other
    // player's token too.
    Now = Now.load() + 24h;
    const Reply expired = Call("GetPlayerInfo", {{"PlayerId", me["PlayerId"]}}, token);
    EXPECT_EQ(expired.Code(), 1336);
    EXPECT_EQ(expired.Status, 401);
    EXPECT_FALSE(Backend.IsLiveToken(token));
}

TEST_F(BackendTest, AGamesServiceAuthCodeSignsInOnceAndOnlyItsOwnerGetsOne) {
    const Json identity = {{"PlayerId", "g-42"}, {"Secret", std::string(40, 's')}, {"DisplayName", "Kestrel"}};
    const Reply code = Post("/games/ServerAuthCode", identity.dump());
    ASSERT_EQ(code.Status, 200) << code.Body.dump();
    // The same body is sent twice below: the first use spends the code, and the second gets 1006.
    const Json signIn = {
        {"TitleId", Title}, {"ServerAuthCode", code.Result()["ServerAuthCode"]}, {"CreateAccount", true}};
    const Reply first = Call("SignInWithServerAuthCode", signIn);
    EXPECT_EQ(first.Status, 200);
    EXPECT_EQ(Call("SignInWithServerAuthCode", signIn).Code(), 1006);

    // A new code without CreateAccount still finds the account, so the account hangs on the
    // identity and not on the code that was used.
    const Json next = {{"TitleId", Title},
                       {"ServerAuthCode", Post("/games/ServerAuthCode", identity.dump()).Result()["ServerAuthCode"]}};
    EXPECT_EQ(Call("SignInWithServerAuthCode", next).Result()["PlayerId"], first.Result()["PlayerId"]);

    // The id is already known with another secret, so no code is given out for it.
    Json thief = identity;
    thief["Secret"] = std::string(40, 't');
    EXPECT_EQ(Post("/games/ServerAuthCode", thief.dump()).Code(), 1001);

    // The code must be fetched before the clock moves. It is then exactly CodeLifetime old and
    // refused, so a code is good only for less than that time.
    const Json late = {{"TitleId", Title},
                       {"ServerAuthCode", Post("/games/ServerAuthCode", identity.dump()).Result()["ServerAuthCode"]}};
    Now = Now.load() + GamesService::CodeLifetime;
    EXPECT_EQ(Call("SignInWithServerAuthCode", late).Code(), 1006);
}

TEST_F(BackendTest, ADisplayNameHasThreeToTwentyFiveCharactersAndMayBeShared) {
    const std::string a = SignIn("a")["SessionToken"];
    const std::string b = SignIn("b")["SessionToken"];
    // Lengths count characters, not bytes: "Åsa" is three characters in four bytes of UTF-8, and
    // the last row has too many bytes for a limit of 25 bytes but is accepted. The rows of 25 and
    // 26 letters stand on both sides of the upper limit.
    for (const auto& [name, accepted] :
         std::vector<std::pair<std::string, bool>>{{"Åsa", true},
                                                   {"Jo", false},
                                                   {std::string(25, 'x'), true},
                                                   {std::string(26, 'x'), false},
                                                   {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", true}}) {
        const Reply reply = Call("UpdateDisplayName", {{"DisplayName", name}}, a);
        EXPECT_EQ(reply.Status == 200, accepted) << name;
        if (accepted)
            EXPECT_EQ(reply.Result()["DisplayName"], name);
        else
            EXPECT_EQ(reply.Code(), 1008);
    }
    EXPECT_EQ(Call("UpdateDisplayName", {{"DisplayName", "Åsa"}}, b).Status, 200);
}

TEST_F(BackendTest, AFunctionThatThrowsAnswersWithItsMessageAndKeepsNothing) {
    Backend.Functions().Register("Grant", [](FunctionCall& call) -> Json {
        // The currency is added before the throw, so that a failing call has a write to undo.
        call.Store.AddCurrency(call.Tx, call.Player.Account, "SC", call.Arguments.at("SC").get<int>());
        if (call.Arguments.value("Fail", false))
            throw FunctionError("No grant today");
        return {{"Balance", call.Store.Balance(call.Tx, call.Player.Account, "SC")}};
    });
    const Json me = SignIn("me");
    // A new account starts with the career's grant.
    const int start = Run(me, "Grant", {{"SC", 0}}).Result()["FunctionResult"]["Balance"];
    const Reply granted = Run(me, "Grant", {{"SC", 50}});
    EXPECT_EQ(granted.Result()["FunctionResult"]["Balance"], start + 50);
    EXPECT_GE(granted.Result()["ExecutionTimeMs"].get<int>(), 0);

    // A function's failure is not a refused call: the status stays 200 and the error is inside
    // "Result", where FunctionResult would be.
    const Reply failed = Run(me, "Grant", {{"SC", 50}, {"Fail", true}});
    EXPECT_EQ(failed.Status, 200);
    EXPECT_EQ(failed.Result()["Error"]["Message"], "No grant today");
    EXPECT_FALSE(failed.Result().contains("FunctionResult"));
    // Reading "many" as a number throws an exception of the JSON library, not a FunctionError, and
    // that too comes back as an error in the answer.
    const Reply unreadable = Run(me, "Grant", {{"SC", "many"}});
    EXPECT_TRUE(unreadable.Result().contains("Error"));
    // Only the one good grant counts. Had the failed call kept its 50, this would be start + 100.
    EXPECT_EQ(Run(me, "Grant", {{"SC", 0}}).Result()["FunctionResult"]["Balance"], start + 50);

    // A name that was never registered refuses the whole call, so the code is in the outer "Error"
    // that Code() reads.
    EXPECT_EQ(Run(me, "Nothing").Code(), 1000);
    EXPECT_EQ(Run(me, "Login", {{"DeviceId", "me"}}).Result()["FunctionResult"]["success"], true);
}

TEST_F(BackendTest, MalformedBodiesAreRefusedWithTheFieldAndTheServerGoesOn) {
    const std::string token = SignIn("me")["SessionToken"];
    struct Case {
        std::string Body;
        int Code;
        // A text that the error's message must contain, so that the sender learns which field or
        // limit was at fault.
        std::string Names;
    };
    // The last body is one byte over the limit and all spaces. It is no JSON either, yet it must
    // get 1010 and not 1000, so the size is judged first.
    for (const Case& bad : std::vector<Case>{{"not json", 1000, "JSON"},
                                             {"[1, 2]", 1000, "object"},
                                             {R"({"DisplayName": 7})", 1000, "DisplayName"},
                                             {R"({})", 1000, "DisplayName"},
                                             {std::string(BackendServer::MaxCallBytes + 1, ' '), 1010, "bytes"}}) {
        const Reply reply = Post("/backend/UpdateDisplayName", bad.Body, token);
        EXPECT_EQ(reply.Code(), bad.Code) << bad.Body.substr(0, 40);
        EXPECT_THAT(reply.Body["Error"]["Message"].get<std::string>(), testing::HasSubstr(bad.Names));
    }
    EXPECT_EQ(Call("SignInWithCustomId", {{"TitleId", Title}, {"CustomId", 5}}).Code(), 1000);
    EXPECT_EQ(Call("SignInWithCustomId", {{"TitleId", Title}, {"CustomId", ""}}).Code(), 1000);
    // The same token still works after all the refusals.
    EXPECT_EQ(Call("UpdateDisplayName", {{"DisplayName", "Still here"}}, token).Status, 200);
}

/// A member nested `levels` deep in arrays, inside the body's own object.
std::string Nested(const std::string& member, int levels) {
    // Doubled braces stand for single ones in the format, so Nested("A", 2) gives {"A": [[0]]}.
    return fmt::format(R"({{"{0}": {1}0{2}}})", member, std::string(levels, '['), std::string(levels, ']'));
}

TEST_F(BackendTest, BodiesThatNestTooDeeplyAreRefusedWithTheFieldBeforeAnythingReadsThem) {
    const Json signedIn = SignIn("me");
    const Json entity = {{"Id", TitleIdOf(signedIn)}, {"Type", signedIn["Entity"]["Type"]}};
    // The body is put together as text, so the test itself never parses or dumps the deep value.
    // The four closing braces at the end of the format come out as two, for FunctionParameter and
    // for the body.
    const auto execute = [&](int levels) {
        const std::string body =
            fmt::format(R"({{"Entity": {0}, "FunctionName": "Login", "FunctionParameter": {{"DeviceId": "d", "Deep": )"
                        R"({1}0{2}}}}})",
                        entity.dump(), std::string(levels, '['), std::string(levels, ']'));
        return Post("/backend/ExecuteFunction", body, signedIn["SessionToken"]);
    };
    // 100,000 levels are 200 KB, well under the size limit: reading them recursively ended the server.
    for (const int levels : {100000, MaxJsonDepth - 1}) {
        const Reply deep = execute(levels);
        EXPECT_EQ(deep.Code(), 1000) << levels;
        EXPECT_EQ(deep.Body["Error"]["Message"], fmt::format("FunctionParameter nests deeper than {0} levels", 64));
    }
    // The body's object and FunctionParameter's are two of the levels.
    EXPECT_EQ(execute(MaxJsonDepth - 2).Status, 200);
    // These brackets are never closed, so this is not valid JSON. The answer still speaks of
    // depth, and of the body as a whole, since no field has been opened.
    const Reply top = Post("/backend/UpdateDisplayName", std::string(MaxJsonDepth + 1, '['), signedIn["SessionToken"]);
    EXPECT_EQ(top.Body["Error"]["Message"], "The body nests deeper than 64 levels");
    // Brackets inside a text are no levels.
    EXPECT_EQ(Call("UpdateDisplayName", {{"DisplayName", std::string(20, '[')}}, signedIn["SessionToken"]).Status, 200);
    EXPECT_EQ(Post("/backend/UpdateDisplayName", Nested("DisplayName", 1000), signedIn["SessionToken"]).Code(), 1000);
    EXPECT_EQ(Call("UpdateDisplayName", {{"DisplayName", "Still here"}}, signedIn["SessionToken"]).Status, 200);
}

TEST_F(BackendTest, TheStoreRefusesWhatWouldLeaveABalanceOrAnInventoryWrong) {
    const Json me = SignIn("me");
    // Never committed: the changes below are seen through this transaction only.
    Transaction tx(Backend.Db());
    PlayerStore& store = Backend.Store();
    const std::int64_t account = 1;
    // Counted from what the career gives a new account.
    const std::int64_t hc = store.Balance(tx, account, "HC"), sc = store.Balance(tx, account, "SC");
    const size_t items = store.Inventory(tx, account).size();
    EXPECT_EQ(store.AddCurrency(tx, account, "HC", 10), hc + 10);
    // Turns a refusal into its code, with 0 for an action that went through. Exceptions of other
    // types pass on and fail the test.
    const auto codeOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const BackendError& error) {
            return static_cast<int>(error.Code());
        }
        return 0;
    };
    // The balance is hc + 10 by now, so this asks for one more than there is.
    EXPECT_EQ(codeOf([&] { store.SubtractCurrency(tx, account, "HC", hc + 11); }), 1059);
    // The 10 added above make the balance more than zero, so adding the whole maximum goes over
    // it.
    EXPECT_EQ(codeOf([&] { store.AddCurrency(tx, account, "HC", store.CurrencyRules().MaxBalance); }), 1011);
    // A negative amount is refused, so adding cannot be used to take away.
    EXPECT_EQ(codeOf([&] { store.AddCurrency(tx, account, "HC", -1); }), 1000);
    EXPECT_EQ(codeOf([&] { store.AddCurrency(tx, account, "XX", 1); }), 1000);
    // Compares the whole map: the four refusals changed neither balance and left no entry for
    // "XX".
    EXPECT_EQ(store.Balances(tx, account), (std::map<std::string, std::int64_t>{{"HC", hc + 10}, {"SC", sc}}));

    // Two grants of one item make two separate instances, and only the first has the paint. It is
    // found at index `items`, right after what the account already had.
    const ItemInstance bike = store.Grant(tx, account, "bike_01", {{"Paint", "red"}});
    store.Grant(tx, account, "bike_01");
    EXPECT_EQ(store.Inventory(tx, account).size(), items + 2);
    EXPECT_EQ(store.Inventory(tx, account)[items].CustomData["Paint"], "red");
    store.Consume(tx, account, bike.InstanceId);
    // Consuming goes by instance, so the second try finds nothing although another bike_01 is
    // still owned, as the count below shows.
    EXPECT_EQ(codeOf([&] { store.Consume(tx, account, bike.InstanceId); }), 1047);
    EXPECT_EQ(store.Inventory(tx, account).size(), items + 1);
}

TEST_F(BackendTest, TheDatabaseIsReadableByItsOwnerOnlyAndKeepsNoTokenInTheClear) {
    const std::string token = SignIn("me")["SessionToken"];
    struct stat status{};
    ASSERT_EQ(::stat((State.Path() / "backend.sqlite").c_str(), &status), 0);
    // The mask drops the file type from the mode. 0600 lets the owner read and write, and gives
    // group and others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    std::ifstream file(State.Path() / "backend.sqlite", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // SQLite's write-ahead log can hold recent commits that are not yet in the main file, so a
    // search of that file alone could miss the token.
    std::ifstream journal(State.Path() / "backend.sqlite-wal", std::ios::binary);
    const std::string logged{std::istreambuf_iterator<char>(journal), {}};
    EXPECT_EQ((bytes + logged).find(token), std::string::npos);
}

} // namespace
} // namespace Orvo::Server

namespace Orvo::Server {
namespace {

TEST_F(BackendTest, APublishedFileComesWithATagThatNamesItsBytes) {
    // Returns a copy of the response, which outlives the call that held it.
    const auto get = [&](const std::string& path) {
        const std::shared_ptr<HttpCall> call = Http().Send({.Url = Host.Origin() + "/cdn/" + path});
        RunFrames();
        return call->Response();
    };
    const HttpResponse first = get("store/hc_1.png"), again = get("store/hc_1.png"), other = get("store/hc_2.png");
    ASSERT_EQ(first.Status, 200);
    const std::optional<std::string> tag = first.Header("ETag");
    // An ETag is written in quotes, so an empty one still has two characters; more than two means
    // that there is something between them.
    ASSERT_TRUE(tag && tag->size() > 2) << "the game's picture cache keeps no picture without one";
    EXPECT_EQ(again.Header("ETag"), tag);
    // A tag that was the same for all files would pass the check above, but not this one.
    EXPECT_NE(other.Header("ETag"), tag);
    EXPECT_EQ(get("store/none.png").Status, 404);
}

} // namespace
} // namespace Orvo::Server

// What the game's backend client makes of answers that no backend of ours gives: whatever listens on the port that
// the game calls may answer, and an answer that nests far too deeply is unreadable rather than copied level by level
// until the game falls over.
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "support/RuntimeTest.h"

#include <httplib.h>

namespace Orvo::Velmora {
namespace {

using namespace Platform;

constexpr int Levels = 100000;

std::string Deep() {
    return std::string(Levels, '[') + std::string(Levels, ']');
}

class BackendAnswersTest : public RuntimeTest {
public:
    BackendAnswersTest() {
        Host.Routes().Post("/backend/GetTitleData", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"Result": {"Data": )" + Deep() + "}}", "application/json");
        });
        Host.Routes().Post("/backend/UpdateDisplayName", [](const httplib::Request&, httplib::Response& response) {
            response.status = 400;
            response.set_content(R"({"Error": {"Code": 1000, "Name": )" + Deep() + "}}", "application/json");
        });
        Host.Start();
        Http().Lockstep = true;
        Backend().Origin = Host.Origin();
        Backend().KeepSignIn("T1", {.Id = "E1", .Type = "title_player_account"});
    }

    Server::LocalServer Host;
};

TEST_F(BackendAnswersTest, AnAnswerOrARefusalThatNestsTooDeeplyIsUnreadable) {
    std::optional<BackendFailure> data, name;
    Backend().GetTitleData(
        std::nullopt, [](const auto&) { ADD_FAILURE() << "a deep answer was read"; },
        [&](const BackendFailure& failure) { data = failure; });
    Backend().UpdateDisplayName(
        "Rider", [](const auto&) { ADD_FAILURE() << "a refusal was read as an answer"; },
        [&](const BackendFailure& failure) { name = failure; });
    ASSERT_TRUE(RunUntil([&] { return data && name; }));
    EXPECT_EQ(data->Name, "BadAnswer");
    EXPECT_TRUE(data->NotJudged);
    EXPECT_EQ(name->HttpStatus, 400);
    EXPECT_EQ(name->Code, 0) << "nothing of the refusal was read";
}

} // namespace
} // namespace Orvo::Velmora

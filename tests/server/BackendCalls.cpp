/*
 * Runs a real backend inside a test and talks to it as a client would. The constructor copies the
 * shipped rules to a folder of the test's own, WriteRules adds to them, and Start then builds the
 * host and the backend. SignIn and Change go straight to the database in a transaction, while Ok
 * and Refused send HTTP through Call and Send. Backend is built on Host, so it is made after it
 * and let go before it.
 */
#include "server/BackendCalls.h"

#include "platform/device/Files.h"
#include "server/backend/Catalog.h"

namespace Orvo::Server {

using namespace Platform;

BackendCalls::BackendCalls() {
    // The shipped rules, but the catalogs of the test's own.
    const std::filesystem::path shipped = BuildFolder() / "content/server";
    // The walk gives a folder before what it holds, so the folder's copy exists by the time
    // copy_file writes into it.
    for (auto entry = std::filesystem::recursive_directory_iterator(shipped);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::filesystem::path relative = std::filesystem::relative(entry->path(), shipped);
        // Skipping the entry alone would still walk into the folder and copy its files.
        if (relative == Catalog::Folder)
            entry.disable_recursion_pending();
        else if (entry->is_directory())
            std::filesystem::create_directories(Rules.Path() / relative);
        else
            std::filesystem::copy_file(entry->path(), Rules.Path() / relative);
    }
    Http().Lockstep = true;
}

BackendCalls::~BackendCalls() {
    // The server stops answering before what its routes use goes.
    if (Host)
        Host->Stop();
    Backend.reset();
    Host.reset();
}

// The name may hold a folder: "career/circuits" is written as career/circuits.json in the test's
// copy, in place of a shipped file of that name.
void BackendCalls::WriteRules(const std::string& name, const nlohmann::json& rules) {
    const std::filesystem::path file = Rules.Path() / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(Files::Replace(file, AsBytes(rules.dump(2))));
}

void BackendCalls::Start() {
    Host = std::make_unique<LocalServer>();
    // The clock loads Now at each call, so a test moves the time by storing to it. A line that the
    // backend logs fails the test.
    Backend = std::make_unique<BackendServer>(
        *Host, BackendSettings{.StateFolder = State.Path(),
                               .DataFolder = Rules.Path(),
                               .Now = [this] { return Now.load(); },
                               .Log = [](const std::string& line) { ADD_FAILURE() << line; }});
    Host->Start();
}

void BackendCalls::Restart() {
    Host->Stop();
    Backend.reset();
    Host.reset();
    Start();
}

BackendCalls::Player BackendCalls::SignIn(const std::string& deviceId) {
    Transaction tx(Backend->Db());
    const SignInOutcome outcome = Backend->Players().SignIn(tx, SignInKind::CustomId, deviceId, true);
    tx.Commit();
    return {outcome.Player, outcome.SessionToken};
}

nlohmann::json BackendCalls::EntityOf(const Player& player) {
    return {{"Id", player.Ids.EntityId}, {"Type", player.Ids.EntityType}};
}

HttpResponse BackendCalls::Send(HttpRequest request) {
    const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
    EXPECT_TRUE(RunUntil([&] { return call->IsDone(); }));
    return call->Response();
}

HttpResponse BackendCalls::Call(const std::string& name, const nlohmann::json& body, const std::string& token) {
    return Send({.Method = HttpMethod::Post,
                 .Url = Host->Origin() + "/backend/" + name,
                 .Headers = {{BackendServer::TokenHeader, token}, {"Content-Type", "application/json"}},
                 .Body = body.dump()});
}

nlohmann::json BackendCalls::Ok(const std::string& name, const nlohmann::json& body, const Player& player) {
    const HttpResponse answer = Call(name, body, player.Token);
    EXPECT_EQ(answer.Status, 200) << name << ": " << answer.Body;
    return nlohmann::json::parse(answer.Body, nullptr, false).value("Result", nlohmann::json());
}

int BackendCalls::Refused(const std::string& name, const nlohmann::json& body, const Player& player,
                          std::string* message) {
    const HttpResponse answer = Call(name, body, player.Token);
    EXPECT_NE(answer.Status, 200) << name << ": " << answer.Body;
    const nlohmann::json error = nlohmann::json::parse(answer.Body, nullptr, false).value("Error", nlohmann::json());
    if (message)
        *message = error.value("Message", "");
    // An Error without a Code gives 0.
    return error.value("Code", 0);
}

// The commit comes after `work` returns, so an exception from it skips the commit.
void BackendCalls::Change(const std::function<void(Transaction&, BackendServer&)>& work) {
    Transaction tx(Backend->Db());
    work(tx, *Backend);
    tx.Commit();
}

} // namespace Orvo::Server

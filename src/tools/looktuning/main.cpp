// vkz-looktune: the developer's side of the look-tuning tool. It runs a relay, or connects to one as the master, lists
// the game clients there, and sends one of them a command. Every reply is printed as a line of JSON.
//
//   vkz-looktune relay [--port N] [--bundles DIR]
//   vkz-looktune list    --relay URL
//   vkz-looktune grading --relay URL --to PEER --settings JSON
//   vkz-looktune blur    --relay URL --to PEER --settings JSON
//   vkz-looktune shader  --relay URL --to PEER --bundle URL --old NAME --new NAME [--target OBJECT]
//   vkz-looktune post    --relay URL --to PEER --bundle URL --new NAME [--keywords A,B] [--component NAME]
#include "platform/device/Application.h"
#include "server/relay/LookTuningRelay.h"
#include "tools/looktuning/VigilorClients.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <map>

using namespace Orvo;
using namespace Orvo::VKZ;
using namespace Orvo::VKZ::WebSockets;

namespace {

using Options = std::map<std::string, std::string>;

int Usage() {
    fmt::print(stderr,
               "usage: vkz-looktune relay [--port N] [--bundles DIR]\n"
               "       vkz-looktune list --relay URL\n"
               "       vkz-looktune grading|blur --relay URL --to PEER --settings JSON\n"
               "       vkz-looktune shader --relay URL --to PEER --bundle URL --old NAME --new NAME [--target OBJECT]\n"
               "       vkz-looktune post --relay URL --to PEER --bundle URL --new NAME [--keywords A,B] "
               "[--component NAME]\n");
    return 2;
}

std::optional<Options> ReadOptions(int count, char** arguments) {
    Options options;
    for (int i = 2; i < count; i += 2) {
        const std::string_view name = arguments[i];
        if (!name.starts_with("--") || i + 1 >= count)
            return std::nullopt;
        options[std::string(name.substr(2))] = arguments[i + 1];
    }
    return options;
}

int RunRelay(const Options& options) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // before the relay's thread starts, so that it inherits the mask
    const int port = options.contains("port") ? std::stoi(options.at("port")) : 0;
    Server::LookTuningRelay relay(
        {.Port = port, .BundleFolder = options.contains("bundles") ? options.at("bundles") : ""});
    fmt::print("{}\n", nlohmann::json{{"relay", relay.Address()}, {"bundles", relay.BundleAddress("")}}.dump());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    return 0;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    for (size_t start = 0; start <= text.size() && !text.empty();) {
        const size_t end = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

/// Runs the master's session until `done` or the time-out, draining it as a game frame would.
bool RunUntil(VigilorMaster& master, const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || master.SessionState() == VigilorSession::EState::Error)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        master.Update();
    }
    return true;
}

std::unique_ptr<RequestMessage> MakeCommand(const std::string& command, const Options& options) {
    const auto get = [&](const char* name) -> Text { return options.contains(name) ? Text(options.at(name)) : Text(); };
    if (command == "grading") {
        auto request = std::make_unique<SetColorGradingSettingsRequest>();
        request->settings = get("settings");
        return request;
    }
    if (command == "blur") {
        auto request = std::make_unique<SetMotionBlurSettingsRequest>();
        request->settings = get("settings");
        return request;
    }
    if (command == "shader") {
        auto request = std::make_unique<SubstituteShaderForAssetRequest>();
        request->assetBundleUrl = get("bundle");
        request->oldShaderName = get("old");
        request->newShaderName = get("new");
        request->target = get("target").value_or("");
        return request;
    }
    if (command == "post") {
        auto request = std::make_unique<SubstituteShaderRequest>();
        request->assetBundleUrl = get("bundle");
        request->newShaderName = get("new");
        request->additionalKeywords = SplitList(get("keywords").value_or(""));
        request->postFxComponentName = get("component");
        return request;
    }
    return nullptr;
}

int RunMaster(const std::string& command, const Options& options) {
    if (!options.contains("relay"))
        return Usage();
    std::unique_ptr<RequestMessage> request = command == "list" ? nullptr : MakeCommand(command, options);
    if (command != "list" && (!request || !options.contains("to")))
        return Usage();

    VigilorMaster master;
    master.StartSession(options.at("relay"));
    if (!RunUntil(master, [&] { return master.IsSessionReady(); }, std::chrono::seconds(5))) {
        fmt::print(stderr, "vkz-looktune: no session with {}\n", options.at("relay"));
        return 1;
    }
    if (command == "list") {
        bool received = false;
        master.OnSlavesListReceived.Subscribe(&received, [&received] { received = true; });
        master.SendGetSlavesList();
        if (!RunUntil(master, [&] { return received; }, std::chrono::seconds(5))) {
            fmt::print(stderr, "vkz-looktune: the relay did not list its clients\n");
            return 1;
        }
        fmt::print("{}\n", nlohmann::json{{"clients", master.Slaves()}}.dump());
    } else {
        // The relay answers only a refusal, and a delivered command has no answer: wait a moment for one.
        std::optional<std::string> refusal;
        master.Session->OnMessageReceived.Subscribe(
            &refusal, [&refusal](const std::shared_ptr<BaseProtoMessage>& message) {
                if (const auto* response = dynamic_cast<const ResponseMessage*>(message.get());
                    response && !response->Success)
                    refusal = response->Detail.value_or("refused");
            });
        master.Send(*request, options.at("to"));
        RunUntil(master, [&] { return refusal.has_value(); }, std::chrono::seconds(1));
        if (refusal) {
            fmt::print("{}\n",
                       nlohmann::json{{"refused", command}, {"to", options.at("to")}, {"detail", *refusal}}.dump());
            master.EndSession();
            return 1;
        }
        fmt::print("{}\n", nlohmann::json{{"sent", command}, {"to", options.at("to")}}.dump());
    }
    master.EndSession();
    return 0;
}

} // namespace

int main(int count, char** arguments) try {
    if (count < 2)
        return Usage();
    const std::string command = arguments[1];
    const std::optional<Options> options = ReadOptions(count, arguments);
    if (!options)
        return Usage();
    if (command == "relay")
        return RunRelay(*options);
    Application::Configure({.DataFolder = Application::UserDataFolder("vkz")});
    return RunMaster(command, *options);
} catch (const std::exception& error) {
    fmt::print(stderr, "vkz-looktune: {}\n", error.what());
    return 1;
}

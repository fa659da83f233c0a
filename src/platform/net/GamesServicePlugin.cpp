#include "platform/net/GamesServicePlugin.h"

#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/reflect/JsonDepth.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <sys/stat.h>

namespace Platform {
namespace {

using Json = nlohmann::json;

constexpr int SecretBytes = 32;
constexpr int PlayerIdBytes = 10;

std::filesystem::path IdentityFile() {
    return Application::PersistentDataFolder() / "games" / "identity.json";
}

std::string RandomHex(int bytes) {
    std::vector<unsigned char> random(static_cast<size_t>(bytes));
    if (RAND_bytes(random.data(), bytes) != 1)
        throw std::runtime_error("The system's random generator failed");
    return fmt::format("{0:02x}", fmt::join(random, ""));
}

} // namespace

struct GamesServicePlugin::Identity {
    std::string PlayerId;
    std::string Secret;
    std::string DisplayName;
};

/// The request for a code in flight, and what is waiting for it.
struct GamesServicePlugin::Exchange {
    std::shared_ptr<HttpCall> Call;
    std::function<void(bool, const std::string&)> Done;
    std::string Code;
};

GamesServicePlugin::GamesServicePlugin() = default;
GamesServicePlugin::~GamesServicePlugin() = default;

void GamesServicePlugin::Initialize(GamesServiceConfiguration configuration) {
    m_configuration = std::move(configuration);
}

const GamesServicePlugin::Identity& GamesServicePlugin::OwnIdentity() {
    if (m_identity)
        return *m_identity;
    const std::filesystem::path file = IdentityFile();
    if (const Files::ReadResult read = Files::Read(file)) {
        const std::string_view text = AsText(read.Data);
        const Json stored = NestsTooDeeply(text) ? Json() : Json::parse(text, nullptr, false);
        if (stored.is_object() && stored.value("PlayerId", "") != "" && stored.value("Secret", "") != "")
            return *(m_identity = std::make_unique<Identity>(stored["PlayerId"].get<std::string>(),
                                                             stored["Secret"].get<std::string>(),
                                                             stored.value("DisplayName", std::string("Rider"))));
        Log::Warning("The games service's identity file {0} is damaged: the device takes a new identity",
                     file.string());
    }
    const std::string playerId = RandomHex(PlayerIdBytes);
    m_identity = std::make_unique<Identity>(playerId, RandomHex(SecretBytes), "Rider " + playerId.substr(0, 4));
    // The folder is the owner's alone before the secret is written into it.
    std::filesystem::create_directories(file.parent_path());
    ::chmod(file.parent_path().c_str(), S_IRWXU);
    const Json stored = {
        {"PlayerId", m_identity->PlayerId}, {"Secret", m_identity->Secret}, {"DisplayName", m_identity->DisplayName}};
    if (const Files::Result written = Files::Replace(file, AsBytes(stored.dump())); !written)
        Log::Warning("The games service's identity is not kept: {0}", written.Error);
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return *m_identity;
}

void GamesServicePlugin::Authenticate(std::function<void(bool success, const std::string& error)> done) {
    if (m_debugLogging)
        Log::Info("GamesServicePlugin: signing the local player in");
    FetchCode([this, done = std::move(done)](bool success, const std::string& error) {
        if (success) {
            m_authenticated = true;
            m_user = {.Id = OwnIdentity().PlayerId, .UserName = OwnIdentity().DisplayName};
        }
        done(success, error);
    });
}

std::string GamesServicePlugin::GetServerAuthCode() {
    if (!m_authenticated || !m_exchange || m_exchange->Call)
        return "";
    std::string code = std::exchange(m_exchange->Code, "");
    // A code serves one sign-in: the next one is fetched now, for the sign-in after.
    FetchCode({});
    return code;
}

void GamesServicePlugin::FetchCode(std::function<void(bool, const std::string&)> done) {
    const Identity& identity = OwnIdentity();
    const Json body = {
        {"PlayerId", identity.PlayerId}, {"Secret", identity.Secret}, {"DisplayName", identity.DisplayName}};
    auto exchange = std::make_shared<Exchange>();
    exchange->Done = std::move(done);
    exchange->Call = Http().Send({.Method = HttpMethod::Post,
                                  .Url = Origin + "/games/ServerAuthCode",
                                  .Headers = {{"Content-Type", "application/json"}},
                                  .Body = body.dump(),
                                  .TimeoutSeconds = TimeoutSeconds});
    m_exchange = exchange;
}

void GamesServicePlugin::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Loading || !m_exchange || !m_exchange->Call || !m_exchange->Call->IsDone())
        return;
    const std::shared_ptr<Exchange> exchange = m_exchange;
    const HttpResponse& response = exchange->Call->Response();
    const Json answer = NestsTooDeeply(response.Body) ? Json() : Json::parse(response.Body, nullptr, false);
    const Json* result = answer.is_object() && answer.contains("Result") ? &answer["Result"] : nullptr;
    const bool success =
        !response.Failed() && result && result->is_object() && result->value("ServerAuthCode", "") != "";
    std::string error;
    if (success)
        exchange->Code = (*result)["ServerAuthCode"].get<std::string>();
    else if (answer.is_object() && answer.contains("Error") && answer["Error"].is_object())
        error = answer["Error"].value("Message", response.ErrorText());
    else
        error = response.ErrorText();
    exchange->Call.reset();
    if (exchange->Done)
        exchange->Done(success, error);
}

} // namespace Platform

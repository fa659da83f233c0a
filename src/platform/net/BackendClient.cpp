/*
 * Sends calls to the backend as JSON over HTTP and hands each outcome to one of the caller's two
 * handlers. Public methods build a body and a reader for the result and pass them to Wire::Send;
 * Start queues a Pending, and OnPhase delivers finished ones during the Loading phase. Handlers
 * therefore run from the frame loop, not inside the method that made the call. A successful
 * sign-in stores the token and entity that signed calls use, and a rejected token clears them.
 */
#include "platform/net/BackendClient.h"

#include "platform/net/BackendWire.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

namespace Platform {
namespace {

using Json = nlohmann::json;

constexpr const char* TokenHeader = "X-Session-Token";
constexpr int NotAuthenticated = 1001;
constexpr int FirstServerStatus = 500;

// Sorts a failed response into three cases: no connection, an answer without a usable error code,
// and an error the backend named. NotJudged is set for the first two, and in the third for session
// trouble or a server status of 500 and up; other named errors leave it false.
BackendFailure FailureOf(const HttpResponse& response) {
    if (response.IsNetworkError())
        return {.Name = "Network", .Message = response.ErrorText(), .NotJudged = true};
    const Json body = Wire::Parse(response.Body);
    const Json& error = body.is_object() ? Wire::Member(body, "Error") : Wire::Member(Json::object(), "");
    // The type is tested before the read, since get<int> throws on a code that is not a number.
    if (!error.is_object() || !error.contains("Code") || !error["Code"].is_number_integer())
        return {.Name = "Http", .Message = response.ErrorText(), .HttpStatus = response.Status, .NotJudged = true};
    const int code = error["Code"].get<int>();
    return {.Code = code,
            .Name = Wire::Text(error, "Name"),
            .Message = Wire::Text(error, "Message"),
            .HttpStatus = response.Status,
            .NotJudged =
                code == NotAuthenticated || BackendCodes::IsExpiredToken(code) || response.Status >= FirstServerStatus};
}

Json InfoRequestJson(const PlayerInfoRequest& info) {
    return {{"AccountInfo", info.AccountInfo},     {"Profile", info.Profile},
            {"TitleData", info.TitleData},         {"Inventory", info.Inventory},
            {"Currencies", info.Currencies},       {"Statistics", info.Statistics},
            {"ReadOnlyData", info.ReadOnlyData},   {"CharacterInventories", info.CharacterInventories},
            {"CharacterList", info.CharacterList}, {"UserData", info.UserData}};
}

// A string is taken without its quotes; other values are kept as JSON text, so 5 becomes "5" and
// an object stays readable as JSON.
std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Fills what the answer holds and leaves the other sections at their defaults, so an empty
// inventory looks the same as one that was not asked for. Shared by sign-in and GetPlayerInfo.
PlayerInfo ReadInfo(const Json& info) {
    PlayerInfo read;
    if (const Json& account = Wire::Member(info, "AccountInfo"); account.is_object()) {
        const Json& title = Wire::Member(account, "TitleInfo");
        read.AccountInfo = BackendAccountInfo{.PlayerId = Wire::Text(account, "PlayerId"),
                                              .Username = Wire::OptionalText(account, "Username"),
                                              .TitlePlayerAccountId = Wire::Text(title, "TitlePlayerAccountId"),
                                              .DisplayName = Wire::OptionalText(title, "DisplayName")};
    }
    for (const Json& item : Wire::Member(info, "Inventory")) {
        BackendItemInstance& instance = read.Inventory.emplace_back();
        instance.InstanceId = Wire::Text(item, "InstanceId");
        instance.CatalogId = Wire::Text(item, "CatalogId");
        instance.PurchaseDate = Wire::OptionalText(item, "PurchaseDate");
        if (const Json& custom = Wire::Member(item, "CustomData"); custom.is_object())
            for (const auto& [key, value] : custom.items())
                instance.CustomData[key] = TextOf(value);
    }
    if (const Json& currencies = Wire::Member(info, "Currencies"); currencies.is_object())
        for (const auto& [code, amount] : currencies.items())
            read.Currencies[code] = amount.get<std::int32_t>();
    // A missing value or version counts as 0.
    for (const Json& statistic : Wire::Member(info, "Statistics"))
        read.Statistics.push_back({.Name = Wire::Text(statistic, "Name"),
                                   .Value = statistic.value("Value", std::int64_t{0}),
                                   .Version = statistic.value("Version", std::int64_t{0})});
    if (const Json& data = Wire::Member(info, "ReadOnlyData"); data.is_object())
        for (const auto& [key, value] : data.items())
            read.ReadOnlyData[key] = {.Value = Wire::Text(value, "Value"),
                                      .LastUpdated = Wire::Text(value, "LastUpdated")};
    if (const Json& data = Wire::Member(info, "TitleData"); data.is_object())
        for (const auto& [key, value] : data.items())
            read.TitleData[key] = TextOf(value);
    return read;
}

} // namespace

// NotAuthenticated is not among these, so FailureOf and Deliver test for it separately.
bool BackendCodes::IsExpiredToken(int code) {
    return code == ExpiredAuthToken || code == AuthTokenExpired || code == EntityTokenExpired;
}

// Code 0 stands for a failure without a backend code, and only the name and message are shown.
// Otherwise the form is "NotAuthenticated (1001): Not signed in".
std::string BackendFailure::Report() const {
    if (Code == 0)
        return fmt::format("{0}: {1}", Name, Message);
    return fmt::format("{0} ({1}): {2}", Name, Code, Message);
}

/// A call in flight, or one that failed before it was sent and waits to be told in the next frame.
struct BackendClient::Pending {
    // Null when Early is set, so Early must be looked at first.
    std::shared_ptr<HttpCall> Call;
    std::optional<BackendFailure> Early;
    // The token this call carried; empty for an unsigned call.
    std::string TokenSent;
    // Receives the "Result" member as JSON text.
    std::function<void(const std::string&)> Answered;
    Failed Failed;
};

// Defined here and not in the class, because destroying the list of pending calls needs the
// complete Pending type.
BackendClient::BackendClient() = default;
BackendClient::~BackendClient() = default;

// Queues the call and returns; neither handler runs before a later OnPhase. The token is read now,
// so a sign-in that finishes afterwards does not change a request already sent.
void BackendClient::Start(std::string route, std::string body, bool signedCall,
                          std::function<void(const std::string& result)> answered, Failed failed) {
    auto pending = std::make_unique<Pending>();
    pending->Answered = std::move(answered);
    pending->Failed = std::move(failed);
    // A signed call without a sign-in is not sent at all. It fails through the same queue, so the
    // caller sees the same order of events as with a refusal from the backend.
    if (signedCall && !IsLoggedIn()) {
        pending->Early = BackendFailure{
            .Code = NotAuthenticated, .Name = "NotAuthenticated", .Message = "Not signed in", .NotJudged = true};
    } else {
        HttpRequest request{.Method = HttpMethod::Post,
                            .Url = fmt::format("{0}/backend/{1}", Origin, route),
                            .Headers = {{"Content-Type", "application/json"}},
                            .Body = std::move(body),
                            .TimeoutSeconds = TimeoutSeconds};
        if (signedCall) {
            // Kept so that Deliver can tell whether a rejection concerns the current token or an
            // older one.
            pending->TokenSent = m_token;
            request.Headers.emplace_back(TokenHeader, m_token);
        }
        pending->Call = Http().Send(std::move(request));
    }
    m_pending.push_back(std::move(pending));
}

void BackendClient::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Loading)
        return;
    // A handler may start calls of its own: those wait for the next frame.
    std::vector<std::unique_ptr<Pending>> ready;
    // Calls keep the order in which they were started among those ready in the same frame. With A,
    // B and C waiting and A and C done, ready gets A and C, and B stays.
    for (std::unique_ptr<Pending>& pending : m_pending)
        if (pending->Early || pending->Call->IsDone())
            ready.push_back(std::move(pending));
    // Moving a unique_ptr out leaves null behind. The nulls must go before the handlers run,
    // because the next pass would dereference them.
    std::erase(m_pending, nullptr);
    // Runs over the local list: a handler that starts a call appends to m_pending, which could
    // reallocate it in the middle of a loop.
    for (std::unique_ptr<Pending>& pending : ready)
        Deliver(*pending);
}

// Calls exactly one of the two handlers on each path. An early failure has no HttpCall, so it has
// to return before the response is read.
void BackendClient::Deliver(Pending& pending) {
    if (pending.Early)
        return pending.Failed(*pending.Early);
    const HttpResponse& response = pending.Call->Response();
    if (response.Failed()) {
        // Credentials are cleared only if the call carried the token still in use. When a new
        // sign-in has replaced it in the meantime, the late rejection of the old token leaves the
        // new one alone. An unsigned call has no token to reject.
        const BackendFailure failure = FailureOf(response);
        // The token is no longer good: the next sign-in must not be skipped.
        if ((failure.Code == NotAuthenticated || BackendCodes::IsExpiredToken(failure.Code)) &&
            !pending.TokenSent.empty() && pending.TokenSent == m_token)
            ForgetAllCredentials();
        // Told after the credentials are cleared, so a handler that signs in again starts from the
        // signed-out state.
        return pending.Failed(failure);
    }
    // An HTTP success is not enough: the body must be an object with "Result". A result that is
    // null still counts and arrives as the text "null".
    const Json body = Wire::Parse(response.Body);
    if (!body.is_object() || !body.contains("Result"))
        return pending.Failed({.Name = "BadAnswer",
                               .Message = "The backend's answer has no result",
                               .HttpStatus = response.Status,
                               .NotJudged = true});
    pending.Answered(body["Result"].dump());
}

// For requests refused before sending. Answered stays empty, which is harmless because Deliver
// returns on Early before it could be called.
void BackendClient::FailLater(BackendFailure failure, Failed failed) {
    auto pending = std::make_unique<Pending>();
    pending->Early = std::move(failure);
    pending->Failed = std::move(failed);
    m_pending.push_back(std::move(pending));
}

// Token and entity belong to the same sign-in and are replaced together, as ForgetAllCredentials
// clears them together.
void BackendClient::KeepSignIn(std::string token, BackendEntity entity) {
    m_token = std::move(token);
    m_entity = std::move(entity);
}

void BackendClient::ForgetAllCredentials() {
    m_token.clear();
    m_entity = {};
}

namespace {

// The common path of the three sign-in methods, which differ in route and identifying fields. It
// goes out unsigned, since there may be no token yet. The reader refers to the client and stores
// the credentials in it, so the client must still exist when the answer is read.
void SignIn(BackendClient& client, std::string route, Json body, Done<SignInResult> done, Failed failed) {
    body["TitleId"] = client.TitleId;
    Wire::Send<SignInResult>(
        client, std::move(route), body, Wire::Open,
        [&client](const Json& result) {
            SignInResult signedIn{.PlayerId = Wire::Text(result, "PlayerId"),
                                  .NewlyCreated = result.value("NewlyCreated", false),
                                  .Entity = {.Id = Wire::Text(Wire::Member(result, "Entity"), "Id"),
                                             .Type = Wire::Text(Wire::Member(result, "Entity"), "Type")},
                                  .EntityToken = Wire::Text(result, "SessionToken")};
            // Thrown before anything is stored, so an incomplete answer leaves the previous
            // credentials in place.
            if (signedIn.EntityToken.empty() || signedIn.Entity.Id.empty())
                throw std::runtime_error("the sign-in gave no token");
            if (const Json& info = Wire::Member(result, "Info"); info.is_object())
                signedIn.Info = ReadInfo(info);
            // Last, after the player info has been read, because ReadInfo may throw too. Signed
            // calls are possible from here on.
            client.KeepSignIn(signedIn.EntityToken, signedIn.Entity);
            return signedIn;
        },
        std::move(done), std::move(failed));
}

} // namespace

void BackendClient::SignInWithServerAuthCode(std::string serverAuthCode, bool createAccount, PlayerInfoRequest info,
                                             Done<SignInResult> done, Failed failed) {
    SignIn(
        *this, "SignInWithServerAuthCode",
        {{"ServerAuthCode", serverAuthCode}, {"CreateAccount", createAccount}, {"InfoRequest", InfoRequestJson(info)}},
        std::move(done), std::move(failed));
}

void BackendClient::SignInWithCustomId(std::string customId, bool createAccount, PlayerInfoRequest info,
                                       Done<SignInResult> done, Failed failed) {
    SignIn(*this, "SignInWithCustomId",
           {{"CustomId", customId}, {"CreateAccount", createAccount}, {"InfoRequest", InfoRequestJson(info)}},
           std::move(done), std::move(failed));
}

void BackendClient::SignInWithIdentitySignature(std::string playerId, std::string publicKeyUrl, std::string salt,
                                                std::string signature, std::uint64_t timestamp, bool createAccount,
                                                PlayerInfoRequest info, Done<SignInResult> done, Failed failed) {
    SignIn(*this, "SignInWithIdentitySignature",
           {{"PlayerId", playerId},
            {"PublicKeyUrl", publicKeyUrl},
            {"Salt", salt},
            {"Signature", signature},
            {"Timestamp", std::to_string(timestamp)},
            {"CreateAccount", createAccount},
            {"InfoRequest", InfoRequestJson(info)}},
           std::move(done), std::move(failed));
}

// Yields the name the backend returns, which need not equal the one sent. An answer without it
// throws instead of giving an empty name.
void BackendClient::UpdateDisplayName(std::string displayName, Done<std::string> done, Failed failed) {
    Wire::Send<std::string>(
        *this, "UpdateDisplayName", {{"DisplayName", displayName}}, Wire::Signed,
        [](const Json& result) { return result.at("DisplayName").get<std::string>(); }, std::move(done),
        std::move(failed));
}

// Here "Info" is required and at() throws without it, whereas a sign-in may succeed without any.
void BackendClient::GetPlayerInfo(std::string playerId, PlayerInfoRequest info, Done<PlayerInfo> done, Failed failed) {
    Wire::Send<PlayerInfo>(
        *this, "GetPlayerInfo", {{"PlayerId", playerId}, {"InfoRequest", InfoRequestJson(info)}}, Wire::Signed,
        [](const Json& result) { return ReadInfo(result.at("Info")); }, std::move(done), std::move(failed));
}

void BackendClient::ExecuteFunction(BackendEntity entity, std::string functionName, std::string arguments,
                                    Done<FunctionResult> done, Failed failed) {
    // The text is parsed so that it goes into the body as a nested object, not as a quoted string.
    // An array or a bare number is refused here and reported in a later frame.
    const Json parameter = Wire::Parse(arguments);
    if (!parameter.is_object())
        return FailLater({.Name = "InvalidRequest", .Message = "FunctionParameter: must be a JSON object"},
                         std::move(failed));
    Wire::Send<FunctionResult>(
        *this, "ExecuteFunction",
        {{"Entity", {{"Id", entity.Id}, {"Type", entity.Type}}},
         {"FunctionName", functionName},
         {"FunctionParameter", parameter},
         {"GeneratePlayStreamEvent", true}},
        Wire::Signed,
        [](const Json& result) {
            FunctionResult read{.FunctionName = Wire::Text(result, "FunctionName"),
                                .ExecutionTimeMs = result.value("ExecutionTimeMs", 0)};
            // A null result leaves Result unset, so a function that returned nothing differs from
            // one that returned an empty object, "{}".
            if (const Json& value = Wire::Member(result, "FunctionResult"); !value.is_null())
                read.Result = value.dump();
            // An error inside the function does not fail the call: it is read as a normal result
            // with ErrorMessage set, and the caller has to look at that field.
            if (const Json& error = Wire::Member(result, "Error"); error.is_object())
                read.ErrorMessage = Wire::Text(error, "Message");
            return read;
        },
        std::move(done), std::move(failed));
}

} // namespace Platform

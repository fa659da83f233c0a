// The client of the backend-as-a-service: sign-in, the player's state, the catalog and purchases, receipts,
// leaderboards, files and server functions. Each call is sent over the HTTP client, off the main thread, with a
// time-out, and ends in exactly one of its two handlers, on the main thread, in a later frame than the call: never
// inside the call itself, not even when it fails at once (no sign-in, no connection).
//
// The client keeps the sign-in's session token and entity; "logged in?" is local, and turns false at any answer that
// the token has expired or is unknown, so that the next sign-in signs in again. No token ever reaches an error's
// report, which is logged and shown.
//
// To add a call: declare it below with its records, and define it in a source file of your own area
// (BackendClientStore.cpp, ...) with BackendWire.h, which turns a JSON body into a call of the server's route and
// its JSON result into your record:
//     void BackendClient::GetThings(GetThingsRequest request, Done<GetThingsResult> done, Failed failed) {
//         Wire::Send(*this, "GetThings", {{"PlayerId", request.PlayerId}}, Wire::Signed,
//                    Wire::Parse(std::move(done), [](const nlohmann::json& result) { ... return record; }),
//                    std::move(failed));
//     }
#pragma once

#include "platform/scene/Runtime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class HttpCall;

/// Why a call failed. `Code` is the backend's (1059 insufficient funds, 1336 token expired, ...), or 0 when no
/// answer came.
struct BackendFailure {
    /// "InsufficientFunds (1059): SC: 120 needed, 80 held". Fit for a log: no token, no address.
    std::string Report() const;

    int Code = 0;
    std::string Name;
    std::string Message;
    int HttpStatus = 0;
    /// The backend never judged the request: no answer (transport, time-out) or no valid sign-in. A refusal of what
    /// was asked is judged.
    bool NotJudged = false;
};

/// The backend's codes that the game reacts to.
namespace BackendCodes {
constexpr int ItemNotFound = 1047;
constexpr int InsufficientFunds = 1059;
constexpr int ExpiredAuthToken = 1153;
constexpr int AuthTokenExpired = 1328;
constexpr int EntityTokenExpired = 1336;
constexpr int UploadPending = 1350;
/// Any of the three: the token is no longer good.
bool IsExpiredToken(int code);
} // namespace BackendCodes

template<class Result>
using Done = std::function<void(const Result&)>;
using Failed = std::function<void(const BackendFailure&)>;

struct BackendEntity {
    std::string Id;
    std::string Type;
};

/// What the combined player info carries. Each flag false leaves its part out.
struct PlayerInfoRequest {
    bool AccountInfo = false;
    bool Profile = false;
    bool TitleData = false;
    bool Inventory = false;
    bool Currencies = false;
    bool Statistics = false;
    bool ReadOnlyData = false;
    bool CharacterInventories = false;
    bool CharacterList = false;
    bool UserData = false;
};

/// One unit of an item: the client counts instances and knows no stacks.
struct BackendItemInstance {
    std::string InstanceId;
    std::string CatalogId;
    std::optional<std::string> PurchaseDate;       ///< ISO 8601, UTC.
    std::map<std::string, std::string> CustomData; ///< Values that are not texts come as their JSON text.
};

struct BackendStatistic {
    std::string Name;
    std::int64_t Value = 0;
    std::int64_t Version = 0;
};

struct BackendUserData {
    std::string Value; ///< JSON text.
    std::string LastUpdated;
};

struct BackendAccountInfo {
    std::string PlayerId;
    std::optional<std::string> Username;
    std::string TitlePlayerAccountId;
    std::optional<std::string> DisplayName;
};

struct PlayerInfo {
    std::optional<BackendAccountInfo> AccountInfo;
    std::vector<BackendItemInstance> Inventory;
    std::map<std::string, std::int32_t> Currencies;
    std::vector<BackendStatistic> Statistics;
    std::map<std::string, BackendUserData> ReadOnlyData;
    std::map<std::string, std::string> TitleData;
};

struct SignInResult {
    std::string PlayerId;
    bool NewlyCreated = false;
    BackendEntity Entity;
    std::string EntityToken;
    std::optional<PlayerInfo> Info;
};

struct FunctionResult {
    std::string FunctionName;
    std::optional<std::string> Result;       ///< JSON text; none when the function returned nothing or failed.
    std::optional<std::string> ErrorMessage; ///< Set when the function failed on the server.
    int ExecutionTimeMs = 0;
};

// The records of the store, receipts, leaderboards and files are their areas' (see those calls).
struct CatalogItem;
struct PurchaseRequest;
struct PurchaseResult;
struct ReceiptRequest;
struct ReceiptResult;
struct LeaderboardRequest;
struct LeaderboardResult;
struct FileListResult;
struct FileUploadRequest;
struct FileUploadResult;

class BackendClient final : public Service {
public:
    BackendClient();
    ~BackendClient() override;

    /// Where the backend answers. The application reroutes this origin to its local server.
    std::string Origin = "https://services.vkz.invalid";
    /// This game on the backend; sent with every sign-in.
    std::string TitleId;
    /// For each call, in real time. A silent server ends in the failure handler.
    float TimeoutSeconds = 15.0f;

    // Sign-in. Each keeps the token and the entity for the calls that follow.
    void SignInWithServerAuthCode(std::string serverAuthCode, bool createAccount, PlayerInfoRequest info,
                                  Done<SignInResult> done, Failed failed);
    void SignInWithCustomId(std::string customId, bool createAccount, PlayerInfoRequest info, Done<SignInResult> done,
                            Failed failed);
    /// Refused by our backend: nothing there can verify such a signature.
    void SignInWithIdentitySignature(std::string playerId, std::string publicKeyUrl, std::string salt,
                                     std::string signature, std::uint64_t timestamp, bool createAccount,
                                     PlayerInfoRequest info, Done<SignInResult> done, Failed failed);

    /// Answers the name as stored.
    void UpdateDisplayName(std::string displayName, Done<std::string> done, Failed failed);
    void GetPlayerInfo(std::string playerId, PlayerInfoRequest info, Done<PlayerInfo> done, Failed failed);
    /// `arguments` is the JSON text of an object.
    void ExecuteFunction(BackendEntity entity, std::string functionName, std::string arguments,
                         Done<FunctionResult> done, Failed failed);

    // The store (catalog version "main" by default), receipts and leaderboards.
    void GetCatalogItems(std::string catalogVersion, Done<std::vector<CatalogItem>> done, Failed failed);
    void PurchaseItem(const PurchaseRequest& request, Done<PurchaseResult> done, Failed failed);
    void ValidateGooglePlayReceipt(const ReceiptRequest& request, Done<ReceiptResult> done, Failed failed);
    void ValidateAppleReceipt(const ReceiptRequest& request, Done<ReceiptResult> done, Failed failed);
    void GetLeaderboard(const LeaderboardRequest& request, Done<LeaderboardResult> done, Failed failed);
    void GetLeaderboardAroundPlayer(const LeaderboardRequest& request, Done<LeaderboardResult> done, Failed failed);

    // The entity's files. The bytes go by PUT and GET to the expiring addresses these give, with the HTTP client.
    void ListFiles(BackendEntity entity, Done<FileListResult> done, Failed failed);
    void InitiateFileUploads(const FileUploadRequest& request, Done<FileUploadResult> done, Failed failed);
    void FinalizeFileUploads(const FileUploadRequest& request, Done<FileListResult> done, Failed failed);
    void AbortFileUploads(const FileUploadRequest& request, Done<bool> done, Failed failed);
    /// The title's data by key; every key without `keys`.
    void GetTitleData(std::optional<std::vector<std::string>> keys, Done<std::map<std::string, std::string>> done,
                      Failed failed);

    /// Local and immediate.
    bool IsLoggedIn() const { return !m_token.empty(); }
    /// The current sign-in's token, for the advert network, which pays only the player whose token it is.
    const std::string& SessionToken() const { return m_token; }
    /// The entity type of the current sign-in; empty without one.
    const std::string& EntityType() const { return m_entity.Type; }
    const BackendEntity& Entity() const { return m_entity; }
    void ForgetAllCredentials();

    void OnPhase(FramePhase phase) override;

    // For the wire (BackendWire.h) only.
    struct Pending;
    void Start(std::string route, std::string body, bool signedCall,
               std::function<void(const std::string& result)> answered, Failed failed);
    void KeepSignIn(std::string token, BackendEntity entity);
    /// Tells the failure in the next frame, as for a call that was sent.
    void FailLater(BackendFailure failure, Failed failed);

private:
    void Deliver(Pending& pending);

    std::string m_token;
    BackendEntity m_entity;
    std::vector<std::unique_ptr<Pending>> m_pending;
};

inline BackendClient& Backend() {
    return Runtime::Use<BackendClient>();
}

} // namespace Platform

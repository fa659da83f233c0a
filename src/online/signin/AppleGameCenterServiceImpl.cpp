#include "online/signin/AppleGameCenterServiceImpl.h"

#include "platform/net/GameCenterPlugin.h"
#include "platform/reflect/DataNode.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

REFLECT(NativeJsonResponse) {
    FIELD(success);
    FIELD(error);
}
REFLECT(LoadPlayersResponse, NativeJsonResponse) {
    FIELD(players);
}
REFLECT(AppleGameCenterServiceImpl, Component) {}

void AppleGameCenterServiceImpl::GCSignature::CopyFrom(const GCSignature* other) {
    if (other)
        *this = *other;
}

void AppleGameCenterServiceImpl::Init(std::shared_ptr<ServiceOperationResult> result) {
    m_Self = *this;
    result->Success = false;
    result->Error = ServiceError{.Code = ServiceErrorCodes::INVALID_PLATFORM};
    Log::Error("AppleGameCenterService Inited on wrong platform.");
}

void AppleGameCenterServiceImpl::AuthenticateLocalPlayer() {
    Log::Info("GC - authenticateLocalPlayer");
    PlayerAuthenticationResult.Raise(false, "Invalid platform");
}

bool AppleGameCenterServiceImpl::IsPlayerAuthenticated() const {
    Log::Info("GC - isPlayerAuthenticated");
    return GameCenter().gkp_isPlayerAuthenticated();
}

std::string AppleGameCenterServiceImpl::PlayerIdentifier() const {
    return GameCenter().gkp_playerIdentifier();
}

void AppleGameCenterServiceImpl::LoadPlayerData(const std::vector<std::string>* playerIds, bool loadProfileImages,
                                                bool loadLargeProfileImages) {
    Log::Info("GC - loadPlayerData pids: {0} lpi: {1} large: {2}",
              playerIds ? fmt::format("{}", fmt::join(*playerIds, ", ")) : "", loadProfileImages,
              loadLargeProfileImages);
    if (!playerIds || playerIds->empty())
        return PlayerDataLoadResult.Raise(false, "playerIds null or empty", nullptr);
    GameCenter().gkp_loadPlayersData(*playerIds, static_cast<int>(playerIds->size()), loadProfileImages,
                                     loadLargeProfileImages);
}

void AppleGameCenterServiceImpl::GenerateSignature() {
    if (!GameCenter().gkp_isPlayerAuthenticated()) {
        Log::Info("AppleGameCenterServiceImpl::GenerateSignature() local player not authenticated");
        return SignatureGenerationResult.Raise(false, "local player not authenticated", nullptr);
    }
    Log::Info("AppleGameCenterServiceImpl::GenerateSignature() call GameCenterSignature.Generate()");
    GameCenterSignature::Generate(&OnSignatureGenerationSucceeded, &OnSignatureGenerationFailed);
}

void AppleGameCenterServiceImpl::OnAuthentication(const std::string& json) {
    Log::Info("GC - OnAuthentication json: {0}", json);
    NativeJsonResponse response;
    try {
        Platform::FromJson(json, response);
    } catch (const DataError& error) {
        return PlayerAuthenticationResult.Raise(false,
                                                std::string("The native answer cannot be read: ") + error.what());
    }
    PlayerAuthenticationResult.Raise(response.success && response.error.empty(), response.error);
}

void AppleGameCenterServiceImpl::OnLoadPlayersData(const std::string& json) {
    Log::Info("GC - OnLoadPlayersData json: {0}", json);
    LoadPlayersResponse response;
    try {
        Platform::FromJson(json, response);
    } catch (const DataError& error) {
        return PlayerDataLoadResult.Raise(false, std::string("The native answer cannot be read: ") + error.what(),
                                          nullptr);
    }
    Log::Info("GC - OnLoadPlayersData parsed: {0}", Platform::ToJson(response));
    if (!response.success)
        return PlayerDataLoadResult.Raise(false, response.error, nullptr);
    std::vector<Player> players;
    for (const SerializedPlayer& player : response.players)
        players.push_back(player.deserialize());
    PlayerDataLoadResult.Raise(true, "", &players);
}

void AppleGameCenterServiceImpl::OnSignatureGenerationSucceeded(std::string PublicKeyUrl, std::uint64_t timestamp,
                                                                std::string signature, std::string salt,
                                                                std::string playerID, std::string alias,
                                                                std::string bundleID) {
    // The signature and its salt are the player's credentials: they are not logged.
    Log::Info("Succeeded authorization to gamecenter: {0} {1} {2} {3} {4}", PublicKeyUrl, timestamp, playerID, alias,
              bundleID);
    const GCSignature made{std::move(PublicKeyUrl), timestamp,        std::move(signature), std::move(salt),
                           std::move(playerID),     std::move(alias), std::move(bundleID)};
    if (m_Self)
        m_Self->SignatureGenerationResult.Raise(true, "", &made);
}

void AppleGameCenterServiceImpl::OnSignatureGenerationFailed(const std::string& reason) {
    Log::Info("Failed to authenticate with gamecenter:{0}", reason);
    if (m_Self)
        m_Self->SignatureGenerationResult.Raise(false, reason, nullptr);
}

void GameCenterSignature::Generate(GameCenterSignatureGenerationSucceeded,
                                   GameCenterSignatureGenerationOnFailed OnFailed) {
    OnFailed("GameCenter authentication is only available for iOS");
}

} // namespace Orvo::Velmora

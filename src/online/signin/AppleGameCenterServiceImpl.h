// The bridge between the Apple games sign-in and its native plugin. The plugin answers with JSON through
// OnAuthentication and OnLoadPlayersData, and a signature through the class-wide callbacks, which report through
// the bridge that was initialised last. In this build there is no plugin: initialisation reports the wrong platform,
// authentication fails with "Invalid platform", and the signature with a text that says it is for iOS.
#pragma once

#include "online/system/OnlineResults.h"
#include "online/system/Player.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

#include <vector>

namespace Orvo::Velmora {

/// The native side's answer.
struct NativeJsonResponse {
    bool success = false;
    std::string error;
};

struct LoadPlayersResponse : NativeJsonResponse {
    std::vector<SerializedPlayer> players;
};

class AppleGameCenterServiceImpl final : public Component {
public:
    /// What the games service signs for a backend to verify the player.
    struct GCSignature {
        void CopyFrom(const GCSignature* other);
        void Reset() { *this = {}; }

        std::string PublicKeyUrl;
        std::uint64_t timestamp = 0;
        std::string signature;
        std::string salt;
        std::string playerID;
        std::string alias;
        std::string bundleID;
    };

    /// Fails with INVALID_PLATFORM: this build has no plugin.
    void Init(std::shared_ptr<ServiceOperationResult> result);
    void AuthenticateLocalPlayer();
    bool IsPlayerAuthenticated() const;
    std::string PlayerIdentifier() const;
    void LoadPlayerData(const std::vector<std::string>* playerIds, bool loadProfileImages, bool loadLargeProfileImages);
    void GenerateSignature();

    // The native side's answers.
    void OnAuthentication(const std::string& json);
    void OnLoadPlayersData(const std::string& json);
    static void OnSignatureGenerationSucceeded(std::string PublicKeyUrl, std::uint64_t timestamp, std::string signature,
                                               std::string salt, std::string playerID, std::string alias,
                                               std::string bundleID);
    static void OnSignatureGenerationFailed(const std::string& reason);

    Signal<bool, const std::string&> PlayerAuthenticationResult;
    /// The players, or none.
    Signal<bool, const std::string&, const std::vector<Player>*> PlayerDataLoadResult;
    /// The signature, or none.
    Signal<bool, const std::string&, const GCSignature*> SignatureGenerationResult;

private:
    /// The bridge initialised last: none once it has gone, also across a soft reboot.
    static inline Ref<AppleGameCenterServiceImpl> m_Self;
};

/// Starts the native signature.
struct GameCenterSignature {
    using GameCenterSignatureGenerationSucceeded = void (*)(std::string PublicKeyUrl, std::uint64_t timestamp,
                                                            std::string signature, std::string salt,
                                                            std::string playerID, std::string alias,
                                                            std::string bundleID);
    using GameCenterSignatureGenerationOnFailed = void (*)(const std::string& reason);

    /// In this build it fails at once: the signature is for iOS only.
    static void Generate(GameCenterSignatureGenerationSucceeded OnSucceeded,
                         GameCenterSignatureGenerationOnFailed OnFailed);
};

} // namespace Orvo::Velmora

// The arguments and answers of the game's "Login" and "Logout" server functions, and the codes that they answer.
// Field names are the JSON keys.
#pragma once

#include "career/quests/VKZQuestDBItem.h"
#include "db/BikeRecords.h"
#include "online/system/CallRecords.h"
#include "online/system/OnlineResults.h"

namespace Orvo::VKZ {

/// The codes of the login functions' answers.
enum class ServiceCodes { None = 0, GenericFailure = 30, DeviceIdMismatch = 33 };

struct VKZLoginArguments : Velmora::LoginArguments {
    std::string DeviceId;
    bool Force = false; ///< Takes the account over from the device that holds it.
};

struct VKZLogoutArguments : Velmora::LogoutArguments {
    std::string DeviceId;
};

/// What the career needs before anything else: the bike-stat formula, the day's quests and the prices of content.
struct VKZLoginResponse : Velmora::LoginResponse {
    VKZDBBikeStatDefinition BikeStatDefinition;
    QuestMiniPack QuestPack;
    float DownloadHcPrice = 0.0f;           ///< Hard currency.
    float ManufacturerUnlockHcPrice = 0.0f; ///< Hard currency.
    std::vector<std::string> FreeDownloadKeys;
};

struct VKZLogoutResponse : Velmora::LogoutResponse {};

struct VKZLoginAspectOperationResult : Velmora::LoginAspectOperationResult {
    VKZDBBikeStatDefinition BikeStatDefinition;
    QuestMiniPack QuestPack;
    float DownloadHcPrice = 0.0f;
    float ManufacturerUnlockHcPrice = 0.0f;
    std::vector<std::string> FreeDownloadKeys;
};

struct VKZLogoutAspectOperationResult : Velmora::LogoutAspectOperationResult {};

/// How the login functions' codes become the service's errors.
namespace VKZServiceProtocol {
/// Every code but 0.
bool IsErrorCode(int code);
/// None for 0; DEVICE_ID_MISMATCH for 33; GENERIC_FAILURE for any other. No reason text.
std::optional<Velmora::ServiceError> GenerateServiceError(int code);
} // namespace VKZServiceProtocol

} // namespace Orvo::VKZ

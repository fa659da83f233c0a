/*
 * Registers the login records for reflection and translates the server's integer codes into
 * service errors. The login aspect calls the two protocol functions to judge an answer.
 */
#include "career/login/VKZLoginRecords.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT_ENUM(ServiceCodes, None, GenericFailure, DeviceIdMismatch);

// These names are also the JSON keys, so renaming a field changes what is exchanged with the
// server.
REFLECT(VKZLoginArguments, Velmora::LoginArguments) {
    FIELD(DeviceId);
    FIELD(Force);
}

REFLECT(VKZLogoutArguments, Velmora::LogoutArguments) {
    FIELD(DeviceId);
}

REFLECT(VKZLoginResponse, Velmora::LoginResponse) {
    FIELD(BikeStatDefinition);
    FIELD(QuestPack);
    FIELD(DownloadHcPrice);
    FIELD(ManufacturerUnlockHcPrice);
    FIELD(FreeDownloadKeys);
}

REFLECT(VKZLogoutResponse, Velmora::LogoutResponse) {}

bool VKZServiceProtocol::IsErrorCode(int code) {
    return code != static_cast<int>(ServiceCodes::None);
}

std::optional<Velmora::ServiceError> VKZServiceProtocol::GenerateServiceError(int code) {
    using Velmora::ServiceErrorCodes;
    // Success leaves here without an error. Past this point 33 becomes the mismatch, while 30 and
    // an unlisted code such as 99 both become the generic failure.
    if (!IsErrorCode(code))
        return std::nullopt;
    const bool mismatch = code == static_cast<int>(ServiceCodes::DeviceIdMismatch);
    return Velmora::ServiceError{mismatch ? ServiceErrorCodes::DEVICE_ID_MISMATCH : ServiceErrorCodes::GENERIC_FAILURE};
}

} // namespace Orvo::VKZ

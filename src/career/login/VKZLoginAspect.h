// The game's login on top of the backend sign-in: after it, the server's "Login" answers with what the career needs
// first (the bike-stat definition, the day's quests, the prices of content and the keys that download for free), and
// content delivery gets the backend token and the device id that secure bundles need. The logout calls "Logout" and
// then signs out.
#pragma once

#include "career/login/VKZLoginRecords.h"
#include "online/system/LoginAspect.h"

namespace Orvo::VKZ {

class VKZLoginAspect final
    : public Velmora::LoginAspect<VKZLoginArguments, VKZLoginResponse, VKZLogoutArguments, VKZLogoutResponse,
                                  VKZLoginAspectOperationResult, VKZLogoutAspectOperationResult, ServiceCodes> {
protected:
    bool IsErrorCode(ServiceCodes inCode) override { return VKZServiceProtocol::IsErrorCode(static_cast<int>(inCode)); }
    std::optional<ServiceError> GenerateServiceError(ServiceCodes inCode) override {
        return VKZServiceProtocol::GenerateServiceError(static_cast<int>(inCode));
    }
    std::optional<ServiceError> GenerateDefaultServiceError() override {
        return GenerateServiceError(ServiceCodes::GenericFailure);
    }
    void InternalOnLoginSuccess(VKZLoginAspectOperationResult& outResult, const VKZLoginResponse& inResponse) override;
    void InternalOnLogoutSuccess(VKZLogoutAspectOperationResult&, const VKZLogoutResponse&) override {}
};

class VKZLoginAspectFactory final : public Velmora::AspectFactory<VKZLoginAspect> {};

} // namespace Orvo::VKZ

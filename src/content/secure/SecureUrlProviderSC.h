// Asks the game's web service for the signed, time-limited address of one content path.
#pragma once

#include "content/secure/BaseServiceCall.h"

namespace Orvo::Velmora {

struct SecureUrlResponse : BaseResponse {
    std::string resolvedUrl;
};

class SecureUrlProviderSC final : public BaseServiceCall {
public:
    explicit SecureUrlProviderSC(std::string baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    void GetSecureUrl(std::string initialUrl, std::string backendToken, std::string deviceId);
    /// It holds the token: never log it.
    std::string GetUrl() const override;

private:
    void FillParams(WebForm&) const override {}
    void InternalCallComplete(const std::string& responseTxt, ServiceCallResult& result) override;

    std::string m_baseUrl;
    std::string m_RequestedUrl;
    std::string m_BackendEntityToken;
    std::string m_DeviceId;
};

} // namespace Orvo::Velmora

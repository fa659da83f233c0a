/*
 * Builds the query for one content path and reads the reply into a SecureUrlResponse. GetSecureUrl
 * stores the inputs before CallWS, which calls back into GetUrl for them. InternalCallComplete
 * then replaces the plain response that the base class has read.
 */
#include "content/secure/SecureUrlProviderSC.h"

#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(SecureUrlResponse, BaseResponse) {
    FIELD(resolvedUrl);
}

void SecureUrlProviderSC::GetSecureUrl(std::string initialUrl, std::string backendToken, std::string deviceId) {
    m_RequestedUrl = std::move(initialUrl);
    m_BackendEntityToken = std::move(backendToken);
    m_DeviceId = std::move(deviceId);
    // The base defaults to POST, so this must precede CallWS.
    m_Verb = HTTP_VERB::GET;
    CallWS();
}

std::string SecureUrlProviderSC::GetUrl() const {
    // Each value is escaped, so that an "&" or "=" inside it cannot start another parameter.
    return fmt::format("{0}?path={1}&entityToken={2}&deviceId={3}", m_baseUrl, EscapeUrl(m_RequestedUrl),
                       EscapeUrl(m_BackendEntityToken), EscapeUrl(m_DeviceId));
}

void SecureUrlProviderSC::InternalCallComplete(const std::string& responseTxt, ServiceCallResult& result) {
    result.ServerResponse = ReadResponse<SecureUrlResponse>(responseTxt);
    if (result.ServerResponse)
        Log::Info("SecureUrlResponse: {0}", m_RequestedUrl);
    else
        Log::Error("SecureUrlResponse null for {0}", m_RequestedUrl);
}

} // namespace Orvo::Velmora

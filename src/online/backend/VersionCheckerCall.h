// The request of the app-version gate: fetches the current version text from the content network, past any cache.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Object.h"
#include "platform/scene/Signal.h"

#include <memory>
#include <string>

namespace Platform {
class HttpCall;
struct HttpResponse;
} // namespace Platform

namespace Orvo::Velmora::Online::ServiceCalls {

class VersionCheckerCall final : public Object {
public:
    struct ServiceCallResult {
        bool Error = false;
        std::string ServerResponse;
    };

    static constexpr float TimeoutSeconds = 15.0f;

    explicit VersionCheckerCall(std::string Url) : m_Url(std::move(Url)) {}

    /// Sends "<address>?t=<seconds since 1970, UTC>" with "Cache-Control: no-cache".
    void CallWS();
    void DoCheckVersion() { CallWS(); }

    Signal<const ServiceCallResult&> OnServiceResponse;

private:
    void OnCallCompleted(const HttpResponse& operation);

    std::shared_ptr<HttpCall> m_WebRequest;
    std::string m_Url;
};

} // namespace Orvo::Velmora::Online::ServiceCalls

/*
 * Sends the version request and raises its outcome to the listeners of OnServiceResponse. The
 * request is held in a member from CallWS until OnCallCompleted has raised the answer.
 */
#include "online/backend/VersionCheckerCall.h"

#include "platform/net/HttpClient.h"
#include "platform/reflect/Reflect.h"

#include <chrono>

namespace Orvo::Velmora::Online::ServiceCalls {

REFLECT(VersionCheckerCall) {}

void VersionCheckerCall::CallWS() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The time makes the address change every second, as in "?t=1700000000", so a cache keyed by
    // the full address holds no older answer for it.
    m_WebRequest = Http().Send({.Url = fmt::format("{0}?t={1}", m_Url, seconds),
                                .Headers = {{"Cache-Control", "no-cache"}},
                                .TimeoutSeconds = TimeoutSeconds});
    m_WebRequest->Completed.Add(this, &VersionCheckerCall::OnCallCompleted);
}

void VersionCheckerCall::OnCallCompleted(const HttpResponse& operation) {
    m_WebRequest->Completed.Remove(this, &VersionCheckerCall::OnCallCompleted);
    // Without a listener the answer is dropped.
    if (!OnServiceResponse.IsEmpty()) {
        // Any body is text to us, so there is nothing here that can fail to be read.
        const ServiceCallResult result{.Error = operation.Failed(), .ServerResponse = operation.Body};
        OnServiceResponse.Raise(result);
    }
    m_WebRequest.reset();
}

} // namespace Orvo::Velmora::Online::ServiceCalls

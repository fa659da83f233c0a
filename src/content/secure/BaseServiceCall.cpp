/*
 * Sends one request and turns its reply into a single result for the listeners. CallWS asks the
 * derived class for address and form, and OnCompleted lets it refine the result through
 * InternalCallComplete before raising it. An exception while reading becomes an error result, so
 * listeners still hear of it.
 */
#include "content/secure/BaseServiceCall.h"

#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(BaseResponse) {
    FIELD(Success);
    FIELD(Message);
}

void BaseServiceCall::CallWS() {
    WebForm form;
    FillParams(form);
    HttpRequest request = m_Verb == HTTP_VERB::POST ? form.PostTo(GetUrl()) : HttpRequest{.Url = GetUrl()};
    request.TimeoutSeconds = TimeoutSeconds;
    m_WebRequest = Http().Send(std::move(request));
    m_WebRequest->Completed.Add(this, &BaseServiceCall::OnCompleted);
}

void BaseServiceCall::OnCompleted(const HttpResponse& response) {
    // The local share keeps the HTTP call alive to the end of this method, though a listener may
    // destroy this object.
    const std::shared_ptr<HttpCall> request = std::move(m_WebRequest);
    if (OnServiceResponse.IsEmpty())
        return;

    ServiceCallResult result{.Error = response.Failed()};
    try {
        // This plain reading stands after a network error; otherwise the derived class may replace
        // it.
        result.ServerResponse = ReadResponse<BaseResponse>(response.Body);
        if (!response.IsNetworkError())
            InternalCallComplete(response.Body, result);
    } catch (const std::exception& exception) {
        Log::Error("Error during deserialization: {0}", exception.what());
        result = {.Error = true};
    }
    OnServiceResponse.Raise(result);
}

} // namespace Orvo::Velmora

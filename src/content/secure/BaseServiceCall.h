// One call to a web service that answers in JSON. Destroying the object abandons the call.
#pragma once

#include "core/Namespaces.h"
#include "platform/net/HttpClient.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

struct BaseResponse {
    virtual ~BaseResponse() = default;

    int Success = 1;
    std::string Message;
};

struct ServiceCallResult {
    bool Error = false;
    std::shared_ptr<BaseResponse> ServerResponse; ///< May be none.
};

class BaseServiceCall : public Object {
public:
    enum class HTTP_VERB { POST, GET };
    using HttpResponseDelegate = void(const ServiceCallResult&);

    static constexpr float TimeoutSeconds = 15.0f;

    void CallWS();

    /// A listener may destroy the call.
    HandlerList<HttpResponseDelegate> OnServiceResponse;

protected:
    virtual std::string GetUrl() const = 0;
    virtual void FillParams(WebForm& form) const = 0;
    /// Runs whenever there is a reply, also one with an error status.
    virtual void InternalCallComplete(const std::string& responseTxt, ServiceCallResult& result) = 0;

    /// None for an empty text. Throws for one that is not a JSON object, without quoting it: it may hold secrets.
    template<class Response>
    static std::shared_ptr<Response> ReadResponse(const std::string& text);

    HTTP_VERB m_Verb = HTTP_VERB::POST;

private:
    void OnCompleted(const HttpResponse& response);

    std::shared_ptr<HttpCall> m_WebRequest;
};

template<class Response>
std::shared_ptr<Response> BaseServiceCall::ReadResponse(const std::string& text) {
    if (text.empty())
        return nullptr;
    const auto response = std::make_shared<Response>();
    try {
        FromJson(text, *response);
    } catch (const DataError&) {
        throw DataError("the reply is not the expected JSON object");
    }
    return response;
}

} // namespace Orvo::Velmora

#include "platform/net/HttpClient.h"

#include "platform/net/HttpWorker.h"

namespace Platform {
namespace {

/// "https://host:port" of "https://host:port/path?query".
std::string_view OriginOf(std::string_view url) {
    constexpr std::string_view Separator = "://";
    const size_t scheme = url.find(Separator);
    return scheme == url.npos ? "" : url.substr(0, url.find_first_of("/?#", scheme + Separator.size()));
}

/// Why a request is not worth sending, or null.
const char* Objection(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return "Only http and https addresses are supported";
    if (OriginOf(url).ends_with(".invalid")) // Reserved never to resolve (RFC 6761).
        return "The host does not exist";
    return nullptr;
}

} // namespace

HttpCall::~HttpCall() {
    m_transfer->Cancelled = true;
}

const HttpResponse& HttpCall::Response() const {
    if (!m_done)
        throw std::logic_error("The HTTP call has not ended yet");
    return m_transfer->Response;
}

std::uint64_t HttpCall::BytesReceived() const {
    return m_transfer->BytesReceived;
}

float HttpCall::Progress() const {
    if (m_done && !Response().IsNetworkError())
        return 1.0f;
    const auto expected = static_cast<float>(m_transfer->BytesExpected);
    return expected > 0.0f ? std::min(static_cast<float>(BytesReceived()) / expected, 1.0f) : 0.0f;
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request) {
    const auto transfer = std::make_shared<HttpTransfer>();
    request.Url = Rerouted(std::move(request.Url));
    transfer->Request = std::move(request);
    transfer->StallSeconds = StallSeconds;

    if (const char* objection = Objection(transfer->Request.Url)) {
        transfer->Response.NetworkError = objection;
        transfer->Finish();
    } else {
        if (!m_worker)
            m_worker = std::make_unique<HttpWorker>();
        m_worker->Start(transfer);
    }
    const auto call = std::make_shared<HttpCall>(transfer);
    m_calls.push_back(call);
    return call;
}

void HttpClient::Reroute(std::string origin, std::string replacement) {
    std::erase_if(m_routes, [&](const auto& route) { return route.first == origin; });
    m_routes.emplace_back(std::move(origin), std::move(replacement));
}

std::string HttpClient::Rerouted(std::string url) const {
    for (const auto& [origin, replacement] : m_routes) {
        if (OriginOf(url) == origin)
            return replacement + url.substr(origin.size());
    }
    return url;
}

void HttpClient::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Loading)
        return;
    // What a handler sends is appended, and waits for the next frame.
    for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
        const std::shared_ptr<HttpCall> call = m_calls[i].lock();
        if (call && Lockstep)
            call->m_transfer->Finished.wait(false);
        if (call && call->m_transfer->Finished) {
            m_calls[i].reset();
            call->m_done = true;
            call->Completed.Raise(call->Response());
        }
    }
    std::erase_if(m_calls, [](const std::weak_ptr<HttpCall>& call) { return call.expired(); });
}

} // namespace Platform

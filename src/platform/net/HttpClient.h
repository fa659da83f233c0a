// Sends HTTP requests on another thread, and reports on the main one, in the Loading phase of a later frame.
#pragma once

#include "platform/net/HttpMessages.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Step.h"

namespace Platform {

class HttpWorker;
struct HttpTransfer;

/// A request in flight. Dropping the last pointer to it abandons the exchange.
class HttpCall {
public:
    explicit HttpCall(std::shared_ptr<HttpTransfer> transfer) : m_transfer(std::move(transfer)) {}
    ~HttpCall();

    bool IsDone() const { return m_done; }
    /// For a step: `co_await call->Done();`
    auto Done() const {
        return WaitUntil([this] { return m_done; });
    }
    /// Throws until the call is done.
    const HttpResponse& Response() const;

    std::uint64_t BytesReceived() const;
    /// From 0 to 1; it stays at 0 until the end when the server does not say how much is coming.
    float Progress() const;

    Signal<const HttpResponse&> Completed;

private:
    friend class HttpClient;

    std::shared_ptr<HttpTransfer> m_transfer;
    bool m_done = false;
};

class HttpClient final : public Service {
public:
    HttpClient();
    ~HttpClient() override;

    [[nodiscard]] std::shared_ptr<HttpCall> Send(HttpRequest request);

    /// Sends what is meant for one origin ("https://host") to another, such as a stand-in on this machine.
    void Reroute(std::string origin, std::string replacement);

    void OnPhase(FramePhase phase) override;

    /// An exchange in which no byte moves for this long, in real time, ends in a network error.
    float StallSeconds = 30.0f;
    /// Makes each frame wait for the calls in flight, so that a run does not depend on how fast they are.
    bool Lockstep = false;

private:
    std::string Rerouted(std::string url) const;

    std::unique_ptr<HttpWorker> m_worker; ///< Started by the first request.
    std::vector<std::weak_ptr<HttpCall>> m_calls;
    std::vector<std::pair<std::string, std::string>> m_routes;
};

inline HttpClient& Http() {
    return Runtime::Use<HttpClient>();
}

} // namespace Platform

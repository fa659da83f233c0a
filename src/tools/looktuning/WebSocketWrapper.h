// The look-tuning channel: one WebSocket connection to the relay, turned into three events. The open event comes on
// the thread that called Start, before Start returns; messages, errors and an unexpected close come on the
// connection's receiving thread, and the channel's users hand the work to the main thread.
//
// A wrapper is made with its session, started once and disposed with it. It is held by shared pointer, and the
// connection's thread keeps it alive while it reports.
#pragma once

#include "tools/looktuning/ThreadEvent.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class WebSocket;
}

namespace Orvo::VKZ::WebSockets {

class WebSocketWrapper final : public std::enable_shared_from_this<WebSocketWrapper> {
public:
    WebSocketWrapper();
    ~WebSocketWrapper();

    /// Returns once the connection is open (after OnReadyEvent) or has failed (after OnErrorEvent).
    void Start(std::string url);
    /// One text frame; false when it could not be sent.
    bool SendString(std::string_view text);
    /// One binary frame.
    bool SendBytes(std::string_view bytes);
    void Dispose();

    ThreadEvent<> OnReadyEvent;
    ThreadEvent<const std::string&> OnErrorEvent;
    /// None for a binary frame, which carries no text.
    ThreadEvent<const std::optional<std::string>&> OnMessageEvent;

private:
    void OnWebSocketClose(int code, const std::string& reason);

    std::unique_ptr<Platform::WebSocket> m_Ws;
    std::string m_Url;
    std::atomic<bool> m_Listening = false; ///< From the open notification until Dispose.
    std::atomic<bool> m_Disposing = false;
};

} // namespace Orvo::VKZ::WebSockets

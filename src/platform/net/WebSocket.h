// A WebSocket client connection: text and binary frames over "ws://" (loopback hosts only) or "wss://" (the peer's
// certificate and host name checked against the system's trusted roots).
//
// Connect blocks the calling thread until the connection is open or has failed, at most for the time-out. Once open,
// frames, errors and the close are reported on the connection's own receiving thread, which stays alive for as long
// as the connection needs it, even after the WebSocket object is gone. Sending is allowed from any thread.
//
// Neither Close nor the destructor waits for the receiving thread, so either may be called while that thread is
// blocked on a lock that the caller holds. After Close no new frame reaches a handler; one already being handed over
// may still run, so a handler keeps alive what it touches (it captures shared state, not a pointer into an object).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

struct WebSocketHandlers {
    std::function<void(std::string_view text)> Text;
    std::function<void(std::string_view bytes)> Binary;
    /// A failure of the open connection, in the library's words.
    std::function<void(std::string error)> Error;
    /// The peer closed, or the connection broke. Not raised by Close.
    std::function<void(int code, std::string reason)> Closed;
};

class WebSocket {
public:
    enum class State { Idle, Connecting, Open, Closing, Closed };

    explicit WebSocket(WebSocketHandlers handlers);
    /// Closes without waiting.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Empty on success, else why it failed. Only once a connection.
    std::string Connect(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    /// False when the connection is not open or the frame could not be queued.
    bool SendText(std::string_view text);
    bool SendBinary(std::string_view bytes);

    /// Starts the closing handshake; stops every handler at once.
    void Close();

    State GetState() const;
    static std::string_view StateName(State state);

    /// The largest frame that the peer may send; a larger one ends the connection.
    static constexpr std::size_t MaxFrameBytes = 1 << 20;

    /// Whether a plain "ws://" connection may go to this host: only addresses of this machine.
    static bool IsLoopbackHost(std::string_view host);

private:
public:
    struct Connection; ///< The library's side, which outlives this object while its thread runs.

private:
    WebSocketHandlers m_handlers; ///< Until Connect hands them over.
    std::shared_ptr<Connection> m_connection;
};

} // namespace Platform

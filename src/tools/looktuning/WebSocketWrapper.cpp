/*
 * Connects to the relay and turns the socket's callbacks into the wrapper's events. Start blocks
 * in Connect and then raises ready or error; frames, errors and closes go through handlers that
 * check two flags, m_Listening for messages and m_Disposing for errors and closes. Dispose sets
 * both, after which those handlers raise nothing.
 */
#include "tools/looktuning/WebSocketWrapper.h"

#include "platform/device/Log.h"
#include "platform/net/WebSocket.h"

namespace Orvo::VKZ::WebSockets {

WebSocketWrapper::WebSocketWrapper() = default;

WebSocketWrapper::~WebSocketWrapper() {
    if (m_Ws)
        m_Ws->Close();
}

void WebSocketWrapper::Start(std::string url) {
    m_Url = std::move(url);
    // The handlers hold the wrapper weakly: a frame that arrives as the wrapper goes is dropped.
    const std::weak_ptr<WebSocketWrapper> self = weak_from_this();
    // Wraps a handler so that the locked pointer keeps the wrapper alive while the action runs.
    // The wrapper must already be owned by a shared pointer, otherwise the weak one is empty and
    // no handler does anything.
    const auto with = [self](auto action) {
        return [self, action](auto&&... args) {
            if (const auto wrapper = self.lock())
                action(*wrapper, args...);
        };
    };
    m_Ws = std::make_unique<Platform::WebSocket>(Platform::WebSocketHandlers{
        .Text = with([](WebSocketWrapper& wrapper, std::string_view text) {
            if (wrapper.m_Listening)
                wrapper.OnMessageEvent.Raise(std::string(text));
        }),
        .Binary = with([](WebSocketWrapper& wrapper, std::string_view) {
            if (wrapper.m_Listening)
                wrapper.OnMessageEvent.Raise(std::nullopt);
        }),
        .Error = with([](WebSocketWrapper& wrapper, const std::string& error) {
            if (!wrapper.m_Disposing)
                wrapper.OnErrorEvent.Raise(error.empty() ? "Generic Error" : error);
        }),
        .Closed = with([](WebSocketWrapper& wrapper, int code, const std::string& reason) {
            wrapper.OnWebSocketClose(code, reason);
        }),
    });
    const std::string failure = m_Ws->Connect(m_Url);
    if (!failure.empty()) {
        if (!m_Disposing)
            OnErrorEvent.Raise(failure);
        return;
    }
    // Set before the ready event, so that a reply to something sent from a ready handler is not
    // dropped.
    m_Listening = !m_Disposing;
    OnReadyEvent.Raise();
}

bool WebSocketWrapper::SendString(std::string_view text) {
    return m_Ws && m_Ws->SendText(text);
}

bool WebSocketWrapper::SendBytes(std::string_view bytes) {
    return m_Ws && m_Ws->SendBinary(bytes);
}

void WebSocketWrapper::OnWebSocketClose(int code, const std::string& reason) {
    // A close that follows Dispose is expected and goes unreported.
    if (m_Disposing)
        return;
    Log::Error("WebSocketWrapper::OnWebSocketClose() error: {0} {1}", fmt::format("{} {}", code, reason),
               Platform::WebSocket::StateName(m_Ws ? m_Ws->GetState() : Platform::WebSocket::State::Idle));
    OnErrorEvent.Raise("Error: Socket forbicly closed. Reconnecting...");
}

void WebSocketWrapper::Dispose() {
    // The flags change before Close, so that a close reported during that call is already silent.
    m_Disposing = true;
    m_Listening = false;
    if (m_Ws)
        m_Ws->Close();
}

} // namespace Orvo::VKZ::WebSockets

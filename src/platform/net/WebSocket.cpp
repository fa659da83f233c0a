#define ASIO_STANDALONE
#include "platform/net/WebSocket.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>
#include <websocketpp/uri.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Platform {

/// Shared by the object and the receiving thread; the last of the two to let go destroys it.
struct WebSocket::Connection {
    virtual ~Connection() = default;

    virtual std::string Open(const std::string& url, std::chrono::milliseconds timeout,
                             std::shared_ptr<Connection> self) = 0;
    virtual bool Send(std::string_view bytes, bool text) = 0;
    virtual void Close() = 0;

    /// The handlers, or none once Close has begun.
    std::shared_ptr<const WebSocketHandlers> Handlers() const {
        const std::scoped_lock lock(HandlersMutex);
        return CurrentHandlers;
    }
    void DropHandlers() {
        const std::scoped_lock lock(HandlersMutex);
        CurrentHandlers = nullptr;
    }

    mutable std::mutex HandlersMutex;
    std::shared_ptr<const WebSocketHandlers> CurrentHandlers;
    std::atomic<State> CurrentState = State::Idle;
};

namespace {

template<class Config>
class Endpoint final : public WebSocket::Connection {
public:
    using Client = websocketpp::client<Config>;
    using State = WebSocket::State;

    Endpoint() {
        m_client.clear_access_channels(websocketpp::log::alevel::all);
        m_client.clear_error_channels(websocketpp::log::elevel::all);
        m_client.init_asio();
        m_client.set_max_message_size(WebSocket::MaxFrameBytes);
    }

    std::string Open(const std::string& url, std::chrono::milliseconds timeout,
                     std::shared_ptr<Connection> self) override {
        PrepareTransport(url);
        m_client.set_open_handshake_timeout(timeout.count());
        m_client.set_open_handler([this](websocketpp::connection_hdl) { Settle(State::Open, {}); });
        m_client.set_fail_handler(
            [this](websocketpp::connection_hdl handle) { Settle(State::Closed, Reason(handle)); });
        m_client.set_message_handler(
            [this](websocketpp::connection_hdl, typename Client::message_ptr message) { OnMessage(*message); });
        m_client.set_close_handler([this](websocketpp::connection_hdl handle) { OnClosed(handle); });

        websocketpp::lib::error_code error;
        m_handle = m_client.get_connection(url, error);
        if (error)
            return error.message();
        m_client.connect(m_handle);
        CurrentState = State::Connecting;
        // The thread owns the connection for as long as it runs, so that nothing it touches goes away under it.
        std::thread([this, keep = std::move(self)] {
            try {
                m_client.run();
            } catch (const std::exception& failure) {
                Settle(State::Closed, failure.what());
            }
        }).detach();

        std::unique_lock lock(m_settleMutex);
        if (!m_settled.wait_for(lock, timeout, [this] { return m_hasSettled; })) {
            lock.unlock();
            Close();
            return "The connection timed out";
        }
        return m_settleError;
    }

    bool Send(std::string_view bytes, bool text) override {
        if (CurrentState != State::Open)
            return false;
        websocketpp::lib::error_code error;
        m_client.send(m_handle, bytes.data(), bytes.size(),
                      text ? websocketpp::frame::opcode::text : websocketpp::frame::opcode::binary, error);
        return !error;
    }

    void Close() override {
        DropHandlers();
        const State was = CurrentState.exchange(State::Closing);
        websocketpp::lib::error_code error;
        if (was == State::Open)
            m_client.close(m_handle, websocketpp::close::status::going_away, "", error);
        else if (was == State::Connecting)
            m_client.stop();
        else if (was != State::Closing)
            CurrentState = was;
    }

private:
    void PrepareTransport(const std::string& url);

    std::string Reason(websocketpp::connection_hdl handle) {
        websocketpp::lib::error_code error;
        const auto connection = m_client.get_con_from_hdl(handle, error);
        return error ? error.message() : connection->get_ec().message();
    }

    void Settle(State state, std::string error) {
        CurrentState = state;
        const std::scoped_lock lock(m_settleMutex);
        if (m_hasSettled)
            return;
        m_hasSettled = true;
        m_settleError = error.empty() && state != State::Open ? "The connection failed" : std::move(error);
        m_settled.notify_all();
    }

    void OnMessage(const typename Client::message_ptr::element_type& message) {
        const auto handlers = Handlers();
        if (!handlers)
            return;
        const std::string& payload = message.get_payload();
        if (message.get_opcode() == websocketpp::frame::opcode::text) {
            if (handlers->Text)
                handlers->Text(payload);
        } else if (handlers->Binary) {
            handlers->Binary(payload);
        }
    }

    void OnClosed(websocketpp::connection_hdl handle) {
        const State was = CurrentState.exchange(State::Closed);
        const auto handlers = Handlers();
        if (was == State::Closing || !handlers || !handlers->Closed)
            return;
        websocketpp::lib::error_code error;
        const auto connection = m_client.get_con_from_hdl(handle, error);
        if (error)
            handlers->Closed(0, error.message());
        else
            handlers->Closed(connection->get_remote_close_code(), connection->get_remote_close_reason());
    }

    Client m_client;
    typename Client::connection_ptr m_handle;

    std::mutex m_settleMutex;
    std::condition_variable m_settled;
    bool m_hasSettled = false;
    std::string m_settleError;
};

template<>
void Endpoint<websocketpp::config::asio_client>::PrepareTransport(const std::string&) {}

template<>
void Endpoint<websocketpp::config::asio_tls_client>::PrepareTransport(const std::string& url) {
    const std::string host = websocketpp::uri(url).get_host();
    m_client.set_tls_init_handler([host](websocketpp::connection_hdl) {
        auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
        context->set_default_verify_paths();
        context->set_verify_mode(asio::ssl::verify_peer);
        context->set_verify_callback(asio::ssl::host_name_verification(host));
        return context;
    });
}

} // namespace

WebSocket::WebSocket(WebSocketHandlers handlers) : m_handlers(std::move(handlers)) {}

WebSocket::~WebSocket() {
    Close();
}

std::string WebSocket::Connect(const std::string& url, std::chrono::milliseconds timeout) {
    if (m_connection)
        return "Already connected once";
    websocketpp::uri address(url);
    if (!address.get_valid())
        return "Not a WebSocket address: " + url;
    if (address.get_secure())
        m_connection = std::make_shared<Endpoint<websocketpp::config::asio_tls_client>>();
    else if (IsLoopbackHost(address.get_host()))
        m_connection = std::make_shared<Endpoint<websocketpp::config::asio_client>>();
    else
        return "A plain ws:// address must be on this machine: " + url;
    m_connection->CurrentHandlers = std::make_shared<const WebSocketHandlers>(std::move(m_handlers));
    return m_connection->Open(url, timeout, m_connection);
}

bool WebSocket::SendText(std::string_view text) {
    return m_connection && m_connection->Send(text, true);
}

bool WebSocket::SendBinary(std::string_view bytes) {
    return m_connection && m_connection->Send(bytes, false);
}

void WebSocket::Close() {
    if (m_connection)
        m_connection->Close();
}

WebSocket::State WebSocket::GetState() const {
    return m_connection ? m_connection->CurrentState.load() : State::Idle;
}

std::string_view WebSocket::StateName(State state) {
    switch (state) {
    case State::Idle: return "Idle";
    case State::Connecting: return "Connecting";
    case State::Open: return "Open";
    case State::Closing: return "Closing";
    case State::Closed: return "Closed";
    }
    return "Unknown";
}

bool WebSocket::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    for (const char c : host.substr(4))
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    return dots == 2;
}

} // namespace Platform

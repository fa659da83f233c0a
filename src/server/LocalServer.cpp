#include "server/LocalServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <stdexcept>

namespace Orvo::Server {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr std::size_t AnsweringThreads = 6;
constexpr std::size_t MaxRequestBytes = 16u << 20;

} // namespace

LocalServer::LocalServer() : m_http(std::make_unique<httplib::Server>()) {
    m_http->new_task_queue = [] { return new httplib::ThreadPool(AnsweringThreads); };
    m_http->set_payload_max_length(MaxRequestBytes);
    m_http->set_tcp_nodelay(true);
    // An idle connection would hold its thread, and delay the end of the program by seconds.
    m_http->set_keep_alive_max_count(1);
    // The library's default lets another process bind the same port and take a share of the requests.
    m_http->set_socket_options([](socket_t) {});

    const int port = m_http->bind_to_any_port(Loopback);
    if (port <= 0)
        throw std::runtime_error("The local server found no free port");
    m_origin = fmt::format("http://{0}:{1}", Loopback, port);
}

LocalServer::~LocalServer() {
    Start(); // The library closes the port only when a running server stops.
    m_http->stop();
    m_listener.join();
}

void LocalServer::Start() {
    if (m_listener.joinable())
        return;
    m_listener = std::thread([this] { m_http->listen_after_bind(); });
    // A stop that came before this point would be lost.
    while (!m_http->is_running())
        std::this_thread::yield();
}

} // namespace Orvo::Server

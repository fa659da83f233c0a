#include "server/LocalServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Orvo::Server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Loopback = "127.0.0.1";
constexpr std::size_t MaxRequestBytes = 16u << 20;
/// For each part of the answer, once the request is in: a client that reads nothing must not hold a thread either.
constexpr std::chrono::milliseconds WriteTimeout{5000};

/// When the connection that this thread answers was accepted.
thread_local Clock::time_point accepted;

/// The library's pool, with the moment of each accept noted for the thread that answers it.
class AnsweringPool final : public httplib::TaskQueue {
public:
    explicit AnsweringPool(std::size_t threads) : m_pool(threads) {}

    void enqueue(std::function<void()> answer) override {
        m_pool.enqueue([answer = std::move(answer), when = Clock::now()] {
            accepted = when;
            answer();
        });
    }
    void shutdown() override { m_pool.shutdown(); }

private:
    httplib::ThreadPool m_pool;
};

/// Waits for the socket no later than the deadline; false when it passed.
bool Await(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd wanted{.fd = socket, .events = events, .revents = 0};
        const int ready = poll(&wanted, 1, static_cast<int>(std::min<long>(left, INT32_MAX)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

void AddressOf(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int result = peer ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                            : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET_ADDRSTRLEN] = {};
    if (result == 0 && address.sin_family == AF_INET && inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)) {
        ip = text;
        port = ntohs(address.sin_port);
    }
}

/// A connection whose reads end at the request's deadline. The library reads the request's lines a byte at a time:
/// they come out of what one call took from the socket, not each from a call of its own.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int socket, Clock::time_point deadline) : m_socket(socket), m_deadline(deadline) {}

    bool is_readable() const override { return m_taken < m_received || Await(m_socket, POLLIN, m_deadline); }
    bool is_writable() const override { return Await(m_socket, POLLOUT, Clock::now() + WriteTimeout); }

    ssize_t read(char* bytes, size_t size) override {
        if (m_taken == m_received) {
            if (!is_readable())
                return -1;
            ssize_t read;
            do
                read = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            while (read < 0 && errno == EINTR);
            if (read <= 0)
                return read;
            m_taken = 0;
            m_received = static_cast<size_t>(read);
        }
        const size_t given = std::min(size, m_received - m_taken);
        std::memcpy(bytes, m_buffer.data() + m_taken, given);
        m_taken += given;
        return static_cast<ssize_t>(given);
    }
    ssize_t write(const char* bytes, size_t size) override {
        if (!is_writable())
            return -1;
        ssize_t written;
        do
            written = send(m_socket, bytes, size, MSG_NOSIGNAL);
        while (written < 0 && errno == EINTR);
        return written;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_socket, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_socket, false, ip, port); }
    socket_t socket() const override { return m_socket; }

private:
    int m_socket;
    Clock::time_point m_deadline;
    std::array<char, 4096> m_buffer;
    size_t m_taken = 0, m_received = 0; ///< Of the buffer.
};

class DeadlineServer final : public httplib::Server {
public:
    explicit DeadlineServer(std::chrono::milliseconds deadline) : m_deadline(deadline) {}

private:
    bool process_and_close_socket(socket_t socket) override {
        DeadlineStream stream(socket, accepted + m_deadline);
        bool closed = false;
        const bool answered = process_request(stream, true, closed, [&](httplib::Request& request) {
            stream.get_remote_ip_and_port(request.remote_addr, request.remote_port);
        });
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return answered;
    }

    std::chrono::milliseconds m_deadline;
};

} // namespace

LocalServer::LocalServer(LocalServerLimits limits, int port)
    : m_http(std::make_unique<DeadlineServer>(limits.RequestDeadline)) {
    m_http->new_task_queue = [threads = limits.AnsweringThreads] { return new AnsweringPool(threads); };
    m_http->set_payload_max_length(MaxRequestBytes);
    m_http->set_tcp_nodelay(true);
    // An idle connection would hold its thread, and delay the end of the program by seconds.
    m_http->set_keep_alive_max_count(1);
    // The library's default also shares the port with any other process that asks for it, which would take a share
    // of the requests. Address reuse alone lets a restarted server take its port while the connections that the last
    // one closed wait out their minute, and still refuses a second server on a port in use.
    int listening = -1;
    m_http->set_socket_options([&listening](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = socket;
    });

    if (port != 0 && !m_http->bind_to_port(Loopback, port))
        throw std::runtime_error(fmt::format("The local server cannot have port {0}", port));
    if (port == 0)
        port = m_http->bind_to_any_port(Loopback);
    if (port <= 0)
        throw std::runtime_error("The local server found no free port");
    m_http->set_socket_options([](socket_t) {}); // no other socket is made, and `listening` goes out of scope
    // The library listens with room for five connections that wait to be accepted. A client that opens more at once,
    // as the game does for the store's pictures at the start, has the rest turned away, and each of those tries again
    // only a second later.
    if (::listen(listening, SOMAXCONN) != 0)
        throw std::runtime_error(fmt::format("The local server cannot listen on port {0}: {1}", port, strerror(errno)));
    m_origin = fmt::format("http://{0}:{1}", Loopback, port);
}

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Stop() {
    if (m_stopped)
        return;
    Start(); // The library closes the port only when a running server stops.
    m_stopped = true;
    m_http->stop();
    m_listener.join();
}

void LocalServer::Start() {
    if (m_listener.joinable() || m_stopped)
        return;
    m_listener = std::thread([this] { m_http->listen_after_bind(); });
    // A stop that came before this point would be lost.
    while (!m_http->is_running())
        std::this_thread::yield();
}

} // namespace Orvo::Server

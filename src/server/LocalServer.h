// The HTTP server behind the local stand-ins for the hosted services. It runs inside the process that needs it, on a
// free port of the loopback interface. Services add their routes, then Start() begins to answer, on other threads.
//
// A connection has one request, and the request a deadline for its headers and body, counted from the moment it was
// accepted: a client that sends slowly, or not at all, loses its connection then, and holds a thread no longer.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Orvo::Server {

struct LocalServerLimits {
    std::chrono::milliseconds RequestDeadline{3000}; ///< For the request's headers and body.
    /// Enough that clients which use up their deadlines leave the game's own requests threads to spare.
    std::size_t AnsweringThreads = 24;
};

class LocalServer {
public:
    /// Takes the port, a free one when 0. Throws when it cannot be had.
    explicit LocalServer(LocalServerLimits limits = {}, int port = 0);
    /// Waits for the requests that are being answered.
    ~LocalServer();

    /// Routes must be added before Start(), and must own what they use.
    httplib::Server& Routes() { return *m_http; }
    void Start();
    /// Waits for the requests that are being answered, and answers no more. What the routes use may go after it.
    void Stop();

    /// "http://127.0.0.1:<port>"
    const std::string& Origin() const { return m_origin; }

private:
    std::unique_ptr<httplib::Server> m_http;
    std::string m_origin;
    std::thread m_listener;
    bool m_stopped = false;
};

} // namespace Orvo::Server

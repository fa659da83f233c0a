// The HTTP server behind the local stand-ins for the hosted services. It runs inside the process that needs it, on a
// free port of the loopback interface. Services add their routes, then Start() begins to answer, on other threads.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Orvo::Server {

class LocalServer {
public:
    /// Takes the port. Throws when there is none to be had.
    LocalServer();
    /// Waits for the requests that are being answered.
    ~LocalServer();

    /// Routes must be added before Start(), and must own what they use.
    httplib::Server& Routes() { return *m_http; }
    void Start();

    /// "http://127.0.0.1:<port>"
    const std::string& Origin() const { return m_origin; }

private:
    std::unique_ptr<httplib::Server> m_http;
    std::string m_origin;
    std::thread m_listener;
};

} // namespace Orvo::Server

// The look-tuning relay: a WebSocket server on the loopback interface at the path "/ws". Clients announce themselves
// with their peer id and role; a master's commands go to the client they name, unchanged, and the relay answers the
// list of connected clients itself. Only a client announced as master may command, a peer id belongs to one
// connection at a time, and everything sent to a client is a text frame. It also serves the bundles of one folder over
// plain HTTP GET and HEAD at "/bundles/<file>", for the shader commands.
//
// One thread of its own answers everything, so the relay's state needs no lock.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Orvo::Server {

struct LookTuningRelayOptions {
    int Port = 0;                       ///< 0 for any free port.
    std::filesystem::path BundleFolder; ///< Empty: no bundles served.
    /// Where the relay reports what it refused; the standard error stream when empty.
    std::function<void(const std::string&)> Log;
};

class LookTuningRelay {
public:
    /// Listens at once; throws when the port cannot be had.
    explicit LookTuningRelay(LookTuningRelayOptions options);
    /// Closes every connection and waits for its thread.
    ~LookTuningRelay();

    int Port() const { return m_port; }
    /// "ws://127.0.0.1:<port>/ws"
    std::string Address() const;
    /// "http://127.0.0.1:<port>/bundles/<file>"
    std::string BundleAddress(std::string_view file) const;

    /// The largest frame a client may send; a larger one ends its connection.
    static constexpr std::size_t MaxFrameBytes = 64 << 10;

    struct State;

private:
    std::shared_ptr<State> m_state;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace Orvo::Server

#include "server/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace Orvo::Server {
namespace {

using namespace std::chrono_literals;

/// Sends the start of a request a byte at a time, as long as the server listens, and says whether it stopped
/// listening within about ten seconds.
bool TrickleUntilCut(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool cut = connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    for (int byte = 0; !cut && byte < 200; ++byte) {
        cut = send(connection, byte == 0 ? "G" : "x", 1, MSG_NOSIGNAL) != 1;
        std::this_thread::sleep_for(50ms);
        char answer;
        cut = cut || recv(connection, &answer, 1, MSG_DONTWAIT) == 0;
    }
    close(connection);
    return cut;
}

TEST(LocalServer, ClientsThatSendSlowlyLoseTheirConnectionAndHoldUpNoOther) {
    LocalServer server({.RequestDeadline = 300ms, .AnsweringThreads = 2});
    server.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    server.Start();
    const int port = std::stoi(server.Origin().substr(server.Origin().rfind(':') + 1));

    std::vector<std::thread> slow;
    bool cut[4] = {};
    for (bool& each : cut)
        slow.emplace_back([&each, port] { each = TrickleUntilCut(port); });
    std::this_thread::sleep_for(100ms); // So that they hold both threads first.

    httplib::Client client(server.Origin());
    client.set_read_timeout(8s);
    const httplib::Result answer = client.Get("/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "pong");
    for (std::thread& each : slow)
        each.join();
    for (const bool each : cut)
        EXPECT_TRUE(each) << "A slow client kept its connection";
}

int PortOf(const LocalServer& server) {
    return std::stoi(server.Origin().substr(server.Origin().rfind(':') + 1));
}

TEST(LocalServer, ARestartedServerTakesItsPortAtOnceAndASecondOneIsRefusedIt) {
    int port = 0;
    {
        LocalServer first;
        first.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        first.Start();
        port = PortOf(first);
        // The server closes the connection first, so that it is the one that waits out the closed connection.
        ASSERT_TRUE(httplib::Client(first.Origin()).Get("/ping"));
    }
    LocalServer again({}, port);
    again.Start();
    EXPECT_EQ(PortOf(again), port);
    EXPECT_THROW(LocalServer({}, port), std::runtime_error);
}

TEST(LocalServer, ABurstOfConnectionsWaitsForItsTurnRatherThanBeingTurnedAway) {
    LocalServer server; // not started, so that every connection waits to be accepted
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(PortOf(server)))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<pollfd> burst(64);
    for (pollfd& each : burst) {
        each = {.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0), .events = POLLOUT, .revents = 0};
        ASSERT_GE(each.fd, 0);
        const int started = connect(each.fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ASSERT_TRUE(started == 0 || errno == EINPROGRESS) << strerror(errno);
    }
    // One that is turned away tries again a second later, and then never gets in while nothing is accepted.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    size_t connected = 0;
    while (connected < burst.size() && std::chrono::steady_clock::now() < deadline) {
        poll(burst.data(), burst.size(), 100);
        connected = std::ranges::count_if(burst, [](const pollfd& each) { return each.revents & POLLOUT; });
    }
    for (const pollfd& each : burst)
        close(each.fd);
    EXPECT_EQ(connected, burst.size());
}

} // namespace
} // namespace Orvo::Server

/*
 * Runs a real relay on this machine and talks to it over sockets and HTTP as its clients would.
 * Peers announce themselves with Publish, after which a master may list the others and send them
 * commands, while a refusal comes back to its sender and is also logged. Frames and log lines are
 * stored by callbacks and read by the test under a mutex. The relay serves bundles from a
 * temporary folder that the fixture fills and removes. The last test needs no relay and checks
 * which hosts the socket accepts without encryption.
 */
#include "server/relay/LookTuningRelay.h"
#include "platform/net/WebSocket.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <fstream>
#include <httplib.h>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;
using Platform::WebSocket;
using namespace std::chrono_literals;

/// A bare connection to the relay that keeps what it receives.
class Peer {
public:
    // Connect returns an empty string on success. Pass false for mustOpen where the relay is
    // expected to turn the connection down.
    explicit Peer(const std::string& address, bool mustOpen = true) {
        const std::string error = m_socket.Connect(address, 2s);
        if (mustOpen)
            EXPECT_EQ(error, "");
    }

    // Goes out as a binary frame, while SendRaw sends text and leaves the result unchecked, so the
    // tests cover both kinds on the way in.
    void Send(const Json& message) { EXPECT_TRUE(m_socket.SendBinary(message.dump())); }
    void SendRaw(std::string_view text) { m_socket.SendText(text); }

    /// The next frame, or an empty object after a second.
    Json Next() {
        std::unique_lock lock(m_inbox->Mutex);
        // The predicate is tested before waiting, so a frame that came earlier is returned at
        // once. The time limit keeps a silent relay from hanging the test.
        if (!m_inbox->Arrived.wait_for(lock, 1s, [&] { return !m_inbox->Frames.empty(); }))
            return Json::object();
        const std::string frame = std::move(m_inbox->Frames.front());
        m_inbox->Frames.pop_front();
        return Json::parse(frame);
    }
    bool GotBinary() const { return m_inbox->Binary; }
    bool IsOpen() const { return m_socket.GetState() == WebSocket::State::Open; }

    // Returns the oldest unread frame, which is the answer to the announcement only if nothing
    // else was waiting.
    Json Publish(std::string id, bool master) {
        Send({{"messageType", 0}, {"PeerId", std::move(id)}, {"IsMaster", master}});
        return Next();
    }

private:
    // The socket's callbacks share ownership of this, so it lives as long as they do.
    struct Inbox {
        std::mutex Mutex;
        std::condition_variable Arrived;
        std::deque<std::string> Frames;
        // Set without the mutex, hence atomic.
        std::atomic<bool> Binary = false;
    };
    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
    // Declared after m_inbox, which the callbacks copy while this member is being built.
    WebSocket m_socket{{
        .Text =
            [inbox = m_inbox](std::string_view text) {
                const std::scoped_lock lock(inbox->Mutex);
                inbox->Frames.emplace_back(text);
                inbox->Arrived.notify_all();
            },
        .Binary = [inbox = m_inbox](std::string_view) { inbox->Binary = true; },
    }};
};

class LookTuningRelayTest : public testing::Test {
protected:
    // Members are built before this body runs, so the relay is given the path first and the bundle
    // is written afterwards.
    LookTuningRelayTest() {
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / "grey.bundle", std::ios::binary) << "bundle bytes";
    }
    ~LookTuningRelayTest() override { std::filesystem::remove_all(m_folder); }

    int RefusalCount() const {
        const std::scoped_lock lock(m_mutex);
        return static_cast<int>(m_refusals.size());
    }

    std::filesystem::path m_folder = std::filesystem::temp_directory_path() / fmt::format("relay-{}", getpid());
    // Log and RefusalCount both take this lock. The mutex and the list stand before Relay so that
    // they are built earlier and destroyed later than the relay that logs into them.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_refusals;
    LookTuningRelay Relay{{.BundleFolder = m_folder, .Log = [this](const std::string& line) {
                               const std::scoped_lock lock(m_mutex);
                               m_refusals.push_back(line);
                           }}};
};

TEST_F(LookTuningRelayTest, AnnouncesClientsListsThemAndForwardsAMastersCommandUnchanged) {
    Peer slave(Relay.Address()), other(Relay.Address()), master(Relay.Address());
    EXPECT_EQ(slave.Publish("Slave_a", false), Json({{"messageType", 1}}));
    EXPECT_EQ(other.Publish("Slave_b", false)["messageType"], 1);
    // This notice has to be read off here, or it would be taken for a later answer.
    EXPECT_EQ(slave.Next()["PeerId"], "Slave_b") << "told about the newcomer";
    EXPECT_EQ(master.Publish("Master_a", true)["messageType"], 1);

    master.Send({{"messageType", 7}});
    const Json list = master.Next();
    EXPECT_EQ(list["messageType"], 7);
    // The master that asks is not in the list, and the order is left open.
    EXPECT_THAT(list["clientIds"].get<std::vector<std::string>>(), testing::UnorderedElementsAre("Slave_a", "Slave_b"));

    // The field "extra" shows that the relay passes on the whole object and not just the fields it
    // reads.
    const Json command = {{"messageType", 5}, {"DestPeerIdentifier", "Slave_b"}, {"settings", "{}"}, {"extra", 1}};
    master.Send(command);
    Json received = other.Next();
    // The master's arrival was announced to this peer before the command, so such notices are
    // skipped. A timeout ends the loop too, since its empty object has no messageType.
    while (received["messageType"] == 0)
        received = other.Next();
    EXPECT_EQ(received, command);
    EXPECT_FALSE(other.GotBinary()) << "a client reads only text frames";
    EXPECT_EQ(RefusalCount(), 0);
}

TEST_F(LookTuningRelayTest, RefusesWhatNoClientMaySendAndServesTheRestAfter) {
    Peer slave(Relay.Address()), master(Relay.Address());
    const Json command = {{"messageType", 6}, {"DestPeerIdentifier", "Master_a"}, {"settings", "{}"}};
    // Sent before Publish on purpose. The refusal leaves the connection open, and the same peer
    // can announce itself next.
    slave.Send(command);
    EXPECT_EQ(slave.Next()["Detail"], "A client must announce itself first");
    slave.Publish("Slave_a", false);
    master.Publish("Master_a", true);
    // Takes the notice of the master out of the inbox, so that the loop below reads only answers
    // to its own frames.
    EXPECT_EQ(slave.Next()["PeerId"], "Master_a");

    const struct {
        Peer& From;
        std::string Text;
        std::string Detail;
    } cases[] = {
        {slave, command.dump(), "Only a master may command; Slave_a is not one"},
        {slave, R"({"messageType": 7})", "Only a master may list the clients"},
        {master, R"({"messageType": 5, "DestPeerIdentifier": "Slave_z"})", "No client Slave_z is connected"},
        {master, R"({"messageType": 5})", "A command must name its DestPeerIdentifier"},
        {master, "{not json", "A frame that is not JSON was dropped"},
        {master, std::string(200, '['), "A frame that nests deeper than 64 levels was dropped"},
        {master, "[5]", "A frame that is not a JSON object was dropped"},
        {master, R"({"messageType": 42})", "The messageType 42 is not one the relay takes"},
        {master, R"({"messageType": "5"})", R"(The messageType "5" is not one the relay takes)"},
        {master, R"({"messageType": 0, "PeerId": "Slave_a"})", "The peer id Slave_a is already connected"},
        {master, R"({"messageType": 0, "PeerId": "Master_b"})", "A client cannot change its peer id"},
        {master, R"({"messageType": 0, "PeerId": ""})", "A client announced itself without a PeerId"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Text);
        // Text is sent as it stands because some cases are not valid JSON.
        each.From.SendRaw(each.Text);
        const Json answer = each.From.Next();
        EXPECT_EQ(answer["messageType"], 2);
        EXPECT_EQ(answer["Success"], false);
        EXPECT_EQ(answer["Detail"], each.Detail);
    }
    // Twelve cases and the command sent before the announcement make 13.
    EXPECT_EQ(RefusalCount(), static_cast<int>(std::size(cases)) + 1) << "each refusal is logged";

    // A frame over the limit ends only the connection that sent it.
    slave.SendRaw(std::string(LookTuningRelay::MaxFrameBytes + 1, ' '));
    // The close arrives some time after the send, so this polls for up to about a second.
    for (int i = 0; i < 100 && slave.IsOpen(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(slave.IsOpen());
    master.Send({{"messageType", 7}});
    // The slave that was cut off has left the list, and the master still gets its answer.
    EXPECT_EQ(master.Next()["clientIds"], Json::array());
}

TEST_F(LookTuningRelayTest, ServesTheBundlesOfItsFolderAndNothingElse) {
    httplib::Client http(fmt::format("http://127.0.0.1:{}", Relay.Port()));
    const auto bundle = http.Get("/bundles/grey.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->status, 200);
    EXPECT_EQ(bundle->body, "bundle bytes");
    const auto head = http.Head("/bundles/grey.bundle");
    ASSERT_TRUE(head);
    // "bundle bytes" is 12 bytes long, and HEAD reports that length as GET would.
    EXPECT_EQ(head->get_header_value("Content-Length"), "12");
    // The parent folder is tried both as plain dots and percent-encoded. An empty name and a plain
    // GET on the socket's own path also give 404.
    for (const char* path : {"/bundles/missing.bundle", "/bundles/../relay", "/bundles/%2e%2e/x", "/bundles/", "/ws",
                             "/other/grey.bundle"}) {
        const auto answer = http.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
    EXPECT_EQ(Peer(fmt::format("ws://127.0.0.1:{}/other", Relay.Port()), false).IsOpen(), false)
        << "only /ws is a socket";
}

TEST(WebSocket, SpeaksPlainlyOnlyToThisMachine) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "[::1]"})
        EXPECT_TRUE(WebSocket::IsLoopbackHost(host)) << host;
    // Starting with 127 is not enough: the first is a longer host name and the last has only three
    // parts.
    for (const char* host : {"127.0.0.1.example", "10.0.0.1", "", "128.0.0.1", "127.0.0"})
        EXPECT_FALSE(WebSocket::IsLoopbackHost(host)) << host;
    WebSocket socket({});
    EXPECT_THAT(socket.Connect("ws://relay.vkz.invalid/ws", 200ms), testing::HasSubstr("must be on this machine"));
    WebSocket unreachable({});
    // A loopback host passes the check above, so the error here comes from the connection itself.
    EXPECT_NE(unreachable.Connect("ws://127.0.0.1:1/ws", 2s), "");
}

} // namespace
} // namespace Orvo::Server

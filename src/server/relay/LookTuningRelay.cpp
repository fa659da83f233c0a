/*
 * Runs a websocketpp server that passes look-tuning commands between connected clients and hands
 * out bundle files. Text frames enter at OnMessage, which checks them and routes them to Publish,
 * ListClients or Forward; plain HTTP requests go to OnHttp. Those frame handlers decide by Peers,
 * which ties a connection to its announced id and role until it closes. Handlers are set before
 * listening starts, and the thread starts last. The macro must precede the websocketpp headers,
 * which would otherwise look for Boost's Asio.
 */
#define ASIO_STANDALONE
#include "server/relay/LookTuningRelay.h"

#include "server/backend/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;
using WsServer = websocketpp::server<websocketpp::config::asio>;
using Handle = websocketpp::connection_hdl;

// The wire's message types that the relay reads.
constexpr int PublishClient = 0;
constexpr int SessionReady = 1;
constexpr int CommonResponse = 2;
// Types 3 to 6, both included, are passed on to another client; the relay answers 7 itself.
constexpr int FirstCommand = 3;
constexpr int LastCommand = 6;
constexpr int GetClientList = 7;

struct Peer {
    std::string Id; ///< Empty until it has announced itself.
    bool IsMaster = false;
};

} // namespace

// Shared by the relay object and its thread. Once the thread runs, Peers is touched there alone,
// and Options.Log is called there too.
struct LookTuningRelay::State {
    WsServer Server;
    // A connection_hdl is a weak pointer without an order of its own. Owner order holds even after
    // the connection has expired, so the close handler can still find its entry.
    std::map<Handle, Peer, std::owner_less<Handle>> Peers;
    LookTuningRelayOptions Options;

    void Report(const std::string& text) const {
        if (Options.Log)
            Options.Log(text);
        else
            fmt::print(stderr, "Look-tuning relay: {}\n", text);
    }

    // With an error code passed in, a failed send does not throw out of the handler. A peer that
    // is just closing misses the frame, and an announcement still reaches the others.
    void SendText(Handle to, const std::string& text) {
        websocketpp::lib::error_code error;
        Server.send(to, text, websocketpp::frame::opcode::text, error);
    }

    // The connection stays open after a refusal, so the client may correct itself and go on.
    void Refuse(Handle to, const std::string& why) {
        Report(why);
        SendText(to, Json{{"messageType", CommonResponse}, {"Success", false}, {"Detail", why}}.dump());
    }

    // Entries without an id are skipped, so an empty destination finds nobody.
    std::optional<Handle> FindPeer(std::string_view id) const {
        for (const auto& [handle, peer] : Peers)
            if (!peer.Id.empty() && peer.Id == id)
                return handle;
        return std::nullopt;
    }

    void OnMessage(Handle from, const std::string& text) {
        // Tested on the raw text, before the parser builds a tree from it.
        if (TooDeeplyNested(text))
            return Refuse(from, fmt::format("A frame that nests deeper than {0} levels was dropped", MaxJsonDepth));
        const Json message = ParseJson(text);
        if (message.is_discarded())
            return Refuse(from, "A frame that is not JSON was dropped");
        if (!message.is_object())
            return Refuse(from, "A frame that is not a JSON object was dropped");
        const auto type = message.find("messageType");
        // A frame without a messageType counts as an announcement. One whose type is not an
        // integer becomes -1, which falls through to the last refusal.
        const int messageType = type == message.end()       ? PublishClient
                                : type->is_number_integer() ? type->get<int>()
                                                            : -1;
        // This creates the entry on a connection's first JSON object, even if that frame is then
        // refused, so Peers can hold connections with an empty id. The reference stays valid while
        // other entries come and go, as map nodes do not move.
        Peer& sender = Peers[from];
        if (messageType == PublishClient)
            return Publish(from, sender, message);
        // Everything below may rely on the sender having an id; only an announcement is handled
        // before this point.
        if (sender.Id.empty())
            return Refuse(from, "A client must announce itself first");
        if (messageType == GetClientList)
            return ListClients(from, sender);
        if (messageType >= FirstCommand && messageType <= LastCommand)
            return Forward(from, sender, message, text);
        Refuse(from,
               fmt::format("The messageType {} is not one the relay takes", type == message.end() ? "" : type->dump()));
    }

    // All checks come before the assignment to `sender`, so a refused announcement leaves the peer
    // as it was.
    void Publish(Handle from, Peer& sender, const Json& message) {
        const auto id = message.find("PeerId");
        const auto master = message.find("IsMaster");
        if (id == message.end() || !id->is_string() || id->get<std::string>().empty())
            return Refuse(from, "A client announced itself without a PeerId");
        if (master != message.end() && !master->is_boolean())
            return Refuse(from, "IsMaster must be true or false");
        const std::string peerId = id->get<std::string>();
        // Handles have no equality, so "neither owner comes before the other" stands for the same
        // connection. If connection A holds "p1", A may announce "p1" again, B is refused "p1",
        // and A is refused "p2".
        if (const auto holder = FindPeer(peerId);
            holder && !holder->owner_before(from) && !from.owner_before(*holder)) {
            // The same connection announcing itself again: nothing changes but the answer.
        } else if (holder) {
            return Refuse(from, fmt::format("The peer id {} is already connected", peerId));
        } else if (!sender.Id.empty()) {
            return Refuse(from, "A client cannot change its peer id");
        }
        // The role is read afresh from each accepted announcement, and a missing IsMaster counts
        // as false.
        sender = {peerId, master != message.end() && master->get<bool>()};
        SendText(from, Json{{"messageType", SessionReady}}.dump());
        const std::string announcement =
            Json{{"messageType", PublishClient}, {"PeerId", sender.Id}, {"IsMaster", sender.IsMaster}}.dump();
        // The peers already present learn of the sender, but the sender is not told of them; a
        // master asks for them with GetClientList.
        for (const auto& [handle, peer] : Peers)
            if (!peer.Id.empty() && peer.Id != sender.Id)
                SendText(handle, announcement);
    }

    void ListClients(Handle from, const Peer& sender) {
        if (!sender.IsMaster)
            return Refuse(from, "Only a master may list the clients");
        std::vector<std::string> ids;
        // The asking master is left out, but other masters are listed. The order is that of the
        // handles, not of arrival.
        for (const auto& [handle, peer] : Peers)
            if (!peer.Id.empty() && peer.Id != sender.Id)
                ids.push_back(peer.Id);
        SendText(
            from,
            Json{{"messageType", GetClientList}, {"Success", true}, {"Detail", nullptr}, {"clientIds", ids}}.dump());
    }

    void Forward(Handle from, const Peer& sender, const Json& message, const std::string& text) {
        if (!sender.IsMaster)
            return Refuse(from, fmt::format("Only a master may command; {} is not one", sender.Id));
        const auto destination = message.find("DestPeerIdentifier");
        if (destination == message.end() || !destination->is_string())
            return Refuse(from, "A command must name its DestPeerIdentifier");
        const auto to = FindPeer(destination->get<std::string>());
        if (!to)
            return Refuse(from, fmt::format("No client {} is connected", destination->get<std::string>()));
        // The received text is sent rather than a new dump of `message`, which could change its
        // spacing or number format. The master gets no answer from the relay on success, only on
        // refusal.
        SendText(*to, text);
    }

    void OnHttp(Handle handle) {
        websocketpp::lib::error_code error;
        const auto connection = Server.get_con_from_hdl(handle, error);
        if (error)
            return;
        const std::string method = connection->get_request().get_method();
        const std::string resource = connection->get_resource();
        constexpr std::string_view prefix = "/bundles/";
        const std::string file = resource.starts_with(prefix) ? resource.substr(prefix.size()) : std::string();
        // The name is joined to the folder as sent, with no percent-decoding. "/bundles/a.bin"
        // gives "a.bin", while "/bundles/../x" gives "../x" and fails on its slash.
        const bool plainName = !file.empty() && file.find_first_of("/\\?#%") == std::string::npos && file != "." &&
                               file != ".." && !Options.BundleFolder.empty();
        std::ifstream stream;
        if (plainName && (method == "GET" || method == "HEAD"))
            stream.open(Options.BundleFolder / file, std::ios::binary);
        // The stream is left unopened for a bad name, another method or an unset folder, so those
        // cases share the 404 of a file that cannot be opened.
        if (!stream.is_open()) {
            connection->set_status(websocketpp::http::status_code::not_found);
            return;
        }
        std::ostringstream body;
        body << stream.rdbuf();
        const std::string bytes = body.str();
        connection->set_status(websocketpp::http::status_code::ok);
        connection->append_header("Content-Type", "application/octet-stream");
        // A HEAD reply has no body, so its length is set by hand; for GET, set_body sets the
        // header.
        if (method == "HEAD")
            connection->append_header("Content-Length", std::to_string(bytes.size()));
        else
            connection->set_body(bytes);
    }
};

LookTuningRelay::LookTuningRelay(LookTuningRelayOptions options) : m_state(std::make_shared<State>()) {
    // The handlers below capture this plain reference because they are stored inside the State's
    // own server; a shared_ptr there would keep the State alive forever.
    State& state = *m_state;
    state.Options = std::move(options);
    WsServer& server = state.Server;
    server.clear_access_channels(websocketpp::log::alevel::all);
    server.clear_error_channels(websocketpp::log::elevel::all);
    server.init_asio();
    server.set_reuse_addr(false);
    server.set_max_message_size(MaxFrameBytes);
    server.set_max_http_body_size(MaxFrameBytes);
    // Runs during the handshake, and false rejects it. The match is exact, so "/ws?x=1" is turned
    // away.
    server.set_validate_handler([&state](Handle handle) {
        websocketpp::lib::error_code error;
        const auto connection = state.Server.get_con_from_hdl(handle, error);
        return !error && connection->get_resource() == "/ws";
    });
    server.set_message_handler(
        [&state](Handle handle, WsServer::message_ptr message) { state.OnMessage(handle, message->get_payload()); });
    // Erasing the entry frees the peer id, so the client can reconnect under it. A connection that
    // had no entry is no problem for erase.
    server.set_close_handler([&state](Handle handle) { state.Peers.erase(handle); });
    server.set_fail_handler([&state](Handle handle) { state.Peers.erase(handle); });
    server.set_http_handler([&state](Handle handle) { state.OnHttp(handle); });

    websocketpp::lib::error_code error;
    server.listen(
        asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(state.Options.Port)),
        error);
    // Failures are thrown while no thread exists yet: the destructor does not run for a
    // constructor that throws, and destroying a joinable std::thread would end the program.
    if (error)
        throw std::runtime_error("The look-tuning relay cannot listen: " + error.message());
    server.start_accept(error);
    if (error)
        throw std::runtime_error("The look-tuning relay cannot accept: " + error.message());
    // Port 0 lets the system choose, so the real number is read back from the bound socket.
    m_port = server.get_local_endpoint(error).port();
    m_thread = std::thread([state = m_state] { state->Server.run(); });
}

LookTuningRelay::~LookTuningRelay() {
    // Posted to the server's thread because the loop reads Peers, which has no lock.
    asio::post(m_state->Server.get_io_service(), [state = m_state] {
        websocketpp::lib::error_code error;
        state->Server.stop_listening(error);
        for (const auto& [handle, peer] : state->Peers)
            state->Server.close(handle, websocketpp::close::status::going_away, "", error);
    });
    // A client that does not answer the close must not keep the relay.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The server counts as stopped once run() has no work left, which is when listening has ended
    // and the connections are closed.
    while (!m_state->Server.stopped() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Makes run() return even with clients still connected; without it the join could wait
    // forever.
    m_state->Server.stop();
    m_thread.join();
}

std::string LookTuningRelay::Address() const {
    return fmt::format("ws://127.0.0.1:{}/ws", m_port);
}

// The name is not escaped, so one that OnHttp refuses gives an address that answers 404.
std::string LookTuningRelay::BundleAddress(std::string_view file) const {
    return fmt::format("http://127.0.0.1:{}/bundles/{}", m_port, file);
}

} // namespace Orvo::Server

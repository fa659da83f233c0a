/*
 * Channel callbacks set State at once but only queue the raising of the public events, so IsReady
 * can turn true before OnSessionReadyEvent is raised by the next Update. Subscriptions follow the
 * connection: ready and error in Start, messages once the channel is ready. Channel callbacks and
 * the actions they queue lock a weak pointer first, and do nothing if the session is gone.
 */
#include "tools/looktuning/VigilorSession.h"

#include "platform/device/Log.h"
#include "tools/looktuning/Protocol.h"

namespace Orvo::VKZ {

using namespace WebSockets;

VigilorSession::VigilorSession(std::string inServerURL, std::string inPeerId, bool isMaster)
    : ServerURL(std::move(inServerURL)), PeerId(std::move(inPeerId)), IsMaster(isMaster) {
    Log::Info("Vigilor Session init...");
    // Only made here; the subscriptions wait for Start, because weak_from_this yields an empty
    // pointer while the constructor runs.
    m_Channel = std::make_shared<WebSocketWrapper>();
}

VigilorSession::~VigilorSession() {
    m_Channel->Dispose();
}

void VigilorSession::Start() {
    Log::Info("Vigilor Session Started...");
    // Set before the channel starts, so that an early error from its thread is not overwritten
    // with Connecting.
    State = EState::Connecting;
    // Weak, so that the channel's thread never keeps a session alive, nor touches one that is gone.
    const std::weak_ptr<VigilorSession> self = weak_from_this();
    m_Channel->OnReadyEvent.Subscribe(this, [self] {
        if (const auto session = self.lock())
            session->OnChannelReady();
    });
    m_Channel->OnErrorEvent.Subscribe(this, [self](const std::string& error) {
        if (const auto session = self.lock())
            session->OnChannelError(error);
    });
    // Last, so that both handlers are in place before the channel can report anything.
    m_Channel->Start(ServerURL);
}

void VigilorSession::OnChannelReady() {
    Log::Info("Vigilor Session websocket communication OK.");
    // One announcement per session: a later ready event finds no handler.
    m_Channel->OnReadyEvent.Unsubscribe(this);
    const std::weak_ptr<VigilorSession> self = weak_from_this();
    // Subscribed before the announcement is sent, so the relay's answer cannot arrive unheard.
    m_Channel->OnMessageEvent.Subscribe(this, [self](const std::optional<std::string>& text) {
        if (const auto session = self.lock())
            session->OnChannelMessage(text);
    });
    Log::Info("Vigilor Session websocket Send Publish Vigilor");
    PublishClientMessage publish;
    publish.PeerId = PeerId;
    publish.IsMaster = IsMaster;
    m_Channel->SendString(Protocol::Serialize(&publish).value_or(""));
}

void VigilorSession::OnChannelError(const std::string& error) {
    Log::Error("{}", error.empty() ? "Generic session Error..." : error);
    State = EState::Error;
    const std::weak_ptr<VigilorSession> self = weak_from_this();
    Enqueue([self] {
        if (const auto session = self.lock())
            session->OnSessionErrorEvent.Raise();
    });
}

void VigilorSession::OnChannelMessage(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        Log::Info("Null msg received, ignoring...");
        return;
    }
    std::shared_ptr<BaseProtoMessage> message;
    if (!Protocol::Deserialize(*text, message) || !message) {
        Log::Warning("Null msg deserialized, ignoring...");
        return;
    }
    const std::weak_ptr<VigilorSession> self = weak_from_this();
    switch (message->messageType) {
    case MessageType::SESSION_READY:
        Log::Info("OnSessionReady()");
        State = EState::Ready;
        Enqueue([self] {
            if (const auto session = self.lock())
                session->OnSessionReadyEvent.Raise();
        });
        break;
    case MessageType::PUBLISH_CLIENT: {
        // The cast relies on MessageTypeMap pairing PUBLISH_CLIENT with PublishClientMessage; the
        // two must change together. This type is only logged and raises no event.
        const auto& publish = static_cast<const PublishClientMessage&>(*message);
        Log::Info("Vigilor Session: received Publish Client Info: IsMaster {0}, Peerid {1}",
                  publish.IsMaster ? "True" : "False", publish.PeerId.value_or(""));
        break;
    }
    default:
        // Capturing the shared pointer keeps the message alive until the main thread has run the
        // action.
        Enqueue([self, message] {
            if (const auto session = self.lock())
                session->OnMessageReceived.Raise(message);
        });
    }
}

void VigilorSession::Enqueue(std::function<void()> action) {
    // Update holds this lock for its whole drain, so the channel's thread waits here meanwhile. An
    // action that enqueues from the main thread gets through, and its entry runs in the same
    // drain.
    const std::scoped_lock lock(ExecutionQueue->Lock);
    ExecutionQueue->Actions.push_back(std::move(action));
}

void VigilorSession::Send(const BaseProtoMessage& inMessage) {
    Log::Info("VigilorSession::Sending {0}", MessageTypeName(inMessage.messageType));
    m_Channel->SendBytes(Protocol::Serialize(&inMessage).value_or(""));
}

void VigilorSession::Update() {
    const std::shared_ptr<VigilorSession> keep = shared_from_this();
    // Declared before the lock, so that destruction in reverse order releases the mutex before
    // this reference to the queue goes.
    const std::shared_ptr<Queue> queue = ExecutionQueue;
    const std::scoped_lock lock(queue->Lock);
    while (!queue->Actions.empty()) {
        // Taken out of the queue before it runs, because an action may call Dispose, which clears
        // the queue. With A, B, C queued and A disposing the session, A finishes from this local
        // copy, B and C are dropped, and the loop ends.
        const std::function<void()> action = std::move(queue->Actions.front());
        queue->Actions.pop_front();
        action();
    }
}

// The channel is shut off before the queue is cleared; actions still waiting are dropped, not run.
void VigilorSession::Dispose() {
    m_Channel->OnMessageEvent.Unsubscribe(this);
    m_Channel->OnReadyEvent.Unsubscribe(this);
    m_Channel->OnErrorEvent.Unsubscribe(this);
    m_Channel->Dispose();
    const std::scoped_lock lock(ExecutionQueue->Lock);
    ExecutionQueue->Actions.clear();
}

} // namespace Orvo::VKZ

// One connection of a game client to the look-tuning relay. Start opens the channel and announces the client by its
// peer id and role; the relay answers SESSION_READY. Every later message is parsed on the channel's receiving thread
// and handed to the main thread through ExecutionQueue, which the owner drains once a frame with Update.
//
// The queue's lock is recursive, and the actions run while it is held: an action may end its own session, which
// clears the queue under the same lock. Update keeps the session alive while it drains, so its owner may drop it from
// inside an action. States: Idle → Connecting → Ready; any channel error → Error, with no way back.
#pragma once

#include "tools/looktuning/ThreadEvent.h"
#include "tools/looktuning/WebSocketWrapper.h"

#include <deque>
#include <functional>

namespace Orvo::VKZ::WebSockets {
class BaseProtoMessage;
}

namespace Orvo::VKZ {

class VigilorSession : public std::enable_shared_from_this<VigilorSession> {
public:
    enum class EState { None = 0, Idle = 1, Connecting = 2, Ready = 3, Error = 4 };

    /// Make one with std::make_shared: the channel's handlers hold it weakly.
    VigilorSession(std::string inServerURL, std::string inPeerId, bool isMaster);
    virtual ~VigilorSession();

    void Start();
    /// As a binary frame.
    void Send(const WebSockets::BaseProtoMessage& inMessage);
    /// Main thread, once a frame: runs the queued actions in arrival order.
    void Update();
    bool IsReady() const { return State == EState::Ready; }
    /// Leaves the state as it was.
    virtual void Dispose();

    ThreadEvent<> OnSessionReadyEvent;
    ThreadEvent<> OnSessionErrorEvent;
    ThreadEvent<const std::shared_ptr<WebSockets::BaseProtoMessage>&> OnMessageReceived;

    std::atomic<EState> State = EState::Idle;
    const std::string ServerURL;
    const std::string PeerId;
    const bool IsMaster;

private:
    /// The queue lives apart from the session, so that a drain can outlive the session's owner letting go.
    struct Queue {
        std::recursive_mutex Lock;
        std::deque<std::function<void()>> Actions;
    };

    void OnChannelReady();
    void OnChannelError(const std::string& error);
    void OnChannelMessage(const std::optional<std::string>& text);
    void Enqueue(std::function<void()> action);

    std::shared_ptr<WebSockets::WebSocketWrapper> m_Channel;
    std::shared_ptr<Queue> ExecutionQueue = std::make_shared<Queue>();
};

} // namespace Orvo::VKZ

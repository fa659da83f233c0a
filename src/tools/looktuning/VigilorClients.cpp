#include "tools/looktuning/VigilorClients.h"

#include "core/settings/DeviceIDManager.h"
#include "platform/assets/delivery/Bundle.h"
#include "platform/device/Log.h"

namespace Orvo::VKZ {

using namespace WebSockets;

VigilorClient::~VigilorClient() {
    if (Session) {
        Unsubscribe();
        Session->Dispose();
    }
}

void VigilorClient::StartSession(const std::string& inServerURL, const std::string& inPeerId) {
    if (Session)
        return;
    Session = std::make_shared<VigilorSession>(inServerURL, inPeerId, IsMaster());
    // The hooks run inside Update, on the main thread, while the client is alive: it unsubscribes before it goes.
    Session->OnMessageReceived.Subscribe(
        this, [this](const std::shared_ptr<BaseProtoMessage>& message) { OnSessionMessageReceived(message); });
    Session->OnSessionReadyEvent.Subscribe(this, [this] { OnSessionReadyEvent(); });
    Session->OnSessionErrorEvent.Subscribe(this, [this] { OnSessionErrorEvent(); });
    OnPreStartSession();
    Session->Start();
}

void VigilorClient::Unsubscribe() {
    Session->OnMessageReceived.Unsubscribe(this);
    Session->OnSessionReadyEvent.Unsubscribe(this);
    Session->OnSessionErrorEvent.Unsubscribe(this);
}

void VigilorClient::EndSession() {
    if (!Session)
        return;
    Unsubscribe();
    OnPreEndSession();
    Cleanup();
}

void VigilorClient::Cleanup() {
    OnCleanup();
    if (const std::shared_ptr<VigilorSession> session = std::exchange(Session, nullptr))
        session->Dispose();
}

void VigilorClient::Dispose() {
    EndSession();
}

void VigilorClient::DestroySession() {
    if (const std::shared_ptr<VigilorSession> session = std::exchange(Session, nullptr))
        session->Dispose();
}

void VigilorClient::Update() {
    // A copy: an action may end the session and drop it while the queue drains.
    if (const std::shared_ptr<VigilorSession> session = Session)
        session->Update();
}

std::string VigilorClient::GetPeerId() const {
    // The device id also signs the player in, so the relay and its other clients see only a digest of it.
    return (IsMaster() ? "Master_" : "Slave_") + ContentHash(Velmora::DeviceIDManager::GetDeviceID());
}

void VigilorMaster::SendGetSlavesList() {
    if (Session)
        Session->Send(SlavesListServerRequest());
}

void VigilorMaster::Send(RequestMessage& inMessage, const std::string& inSlaveId) {
    inMessage.DestPeerIdentifier = inSlaveId;
    if (Session)
        Session->Send(inMessage);
}

void VigilorMaster::OnSessionMessageReceived(const std::shared_ptr<BaseProtoMessage>& msg) {
    if (msg->messageType != MessageType::COMMAND_GET_CLIENT_LIST)
        return;
    const auto* list = dynamic_cast<const ConnectedClientsListResponse*>(msg.get());
    _Slaves = list && list->clientIds ? *list->clientIds : std::vector<std::string>();
    OnSlavesListReceived.Raise();
}

namespace {

template<class Command>
void RaiseAs(const ThreadEvent<const Command*>& event, const BaseProtoMessage& message) {
    if (event.HasListeners())
        event.Raise(dynamic_cast<const Command*>(&message));
}

} // namespace

void VigilorSlave::OnSessionMessageReceived(const std::shared_ptr<BaseProtoMessage>& msg) {
    // The relay should only ever hand this client its own commands; one for another peer is not acted on.
    if (!Session)
        return;
    const auto* request = dynamic_cast<const RequestMessage*>(msg.get());
    if (request && request->DestPeerIdentifier != Session->PeerId) {
        Log::Warning("Vigilor: dropped a {0} for peer {1}", MessageTypeName(msg->messageType),
                     request->DestPeerIdentifier.value_or("(none)"));
        return;
    }
    switch (msg->messageType) {
    case MessageType::COMMAND_SUBSTITUTE_SHADER_FOR: RaiseAs(OnSubstituteShader, *msg); break;
    case MessageType::COMMAND_SUBSTITUE_SHADER_POST: RaiseAs(OnPostFxSubstituteShader, *msg); break;
    case MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS: RaiseAs(OnSetColorGradingSettings, *msg); break;
    case MessageType::COMMAND_SET_MOTION_BLUR_SETTINGS: RaiseAs(OnSetMotionBlurSettings, *msg); break;
    default: break;
    }
}

} // namespace Orvo::VKZ

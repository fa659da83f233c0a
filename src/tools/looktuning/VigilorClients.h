// The clients of the look-tuning relay. A client owns at most one session and turns its events into hooks, all on the
// main thread inside Update. The master asks the relay for the connected clients and sends commands to one of them;
// the slave turns the commands it receives into four events that the command handlers serve.
//
// A peer id is "Master_<device id>" or "Slave_<device id>": on one device the two differ only in the prefix.
#pragma once

#include "tools/looktuning/LookTuningMessages.h"
#include "tools/looktuning/VigilorSession.h"

namespace Orvo::VKZ {

class VigilorClient {
public:
    virtual ~VigilorClient();

    void StartSession(const std::string& inServerURL) { StartSession(inServerURL, GetPeerId()); }
    /// Does nothing while a session exists.
    void StartSession(const std::string& inServerURL, const std::string& inPeerId);
    void EndSession();
    virtual void Dispose();
    /// Disposes and drops the session without unsubscribing and without hooks.
    void DestroySession();
    void Cleanup();
    /// Main thread, once a frame.
    void Update();

    bool IsSessionReady() const { return Session && Session->IsReady(); }
    bool HasSession() const { return Session != nullptr; }
    VigilorSession::EState SessionState() const {
        return Session ? Session->State.load() : VigilorSession::EState::None;
    }

    virtual bool IsMaster() const { return false; }
    virtual std::string GetPeerId() const;

    std::shared_ptr<VigilorSession> Session;

protected:
    virtual void OnPreStartSession() {}
    virtual void OnPreEndSession() {}
    virtual void OnCleanup() {}
    virtual void OnSessionMessageReceived(const std::shared_ptr<WebSockets::BaseProtoMessage>& /*msg*/) {}
    virtual void OnSessionErrorEvent() {}
    virtual void OnSessionReadyEvent() {}

private:
    void Unsubscribe();
};

class VigilorMaster final : public VigilorClient {
public:
    bool IsMaster() const override { return true; }

    void SendGetSlavesList();
    /// Names the slave as the receiver; dropped without a session.
    void Send(WebSockets::RequestMessage& inMessage, const std::string& inSlaveId);

    const std::vector<std::string>& Slaves() const { return _Slaves; }

    ThreadEvent<> OnSlavesListReceived;

protected:
    void OnSessionMessageReceived(const std::shared_ptr<WebSockets::BaseProtoMessage>& msg) override;

private:
    std::vector<std::string> _Slaves;
};

class VigilorSlave : public VigilorClient {
public:
    ThreadEvent<const WebSockets::SubstituteShaderForAssetRequest*> OnSubstituteShader;
    ThreadEvent<const WebSockets::SubstituteShaderRequest*> OnPostFxSubstituteShader;
    ThreadEvent<const WebSockets::SetColorGradingSettingsRequest*> OnSetColorGradingSettings;
    ThreadEvent<const WebSockets::SetMotionBlurSettingsRequest*> OnSetMotionBlurSettings;

protected:
    void OnSessionMessageReceived(const std::shared_ptr<WebSockets::BaseProtoMessage>& msg) override;
};

} // namespace Orvo::VKZ

// The platform sign-in on Apple devices: signs the local player in to the Apple games service, reads his identity
// and asks for a signature that a backend could verify. Its factory admits it on iOS only, and the game counts as
// Android, so nothing in this build reaches it; its bridge has no native plugin here.
//
//     IDLE --Init--> INITED --Login: authenticate, player data, signature--> LOGGED_IN --Logout--> INITED
//     a failed step: ERROR, from which the next login starts again; Uninit: IDLE
#pragma once

#include "online/signin/AppleGameCenterServiceImpl.h"
#include "online/system/ServiceBase.h"
#include "platform/scene/Template.h"

namespace Orvo::Velmora {

class AppleGameCenterService final : public ServiceBase {
public:
    enum class Status { IDLE, INITED, LOGGED_IN, ERROR };

    /// Leaves the service INITED whatever the bridge reports.
    Step<> Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) override;
    Step<> Uninit() override;
    Step<> Login(std::shared_ptr<LoginServiceOperationResult> result) override;
    Step<> Logout(std::shared_ptr<LogoutServiceOperationResult> result) override;

    std::string PlayerIdentifier() const { return m_NativeImpl->PlayerIdentifier(); }
    const AppleGameCenterServiceImpl::GCSignature& Signature() const { return m_Signature; }
    Status CurrentStatus() const { return m_Status; }

    Asset<Template> m_NativeImplPrefab; ///< Not read: the bridge is made in code.

private:
    /// One step of the login: each ends with `result` written, and the service in ERROR when it failed.
    Step<> Authenticate(std::shared_ptr<LoginServiceOperationResult> result);
    Step<> FetchPlayerData(std::shared_ptr<LoginServiceOperationResult> result);
    Step<> FetchSignature(std::shared_ptr<LoginServiceOperationResult> result);

    Status m_Status = Status::IDLE;
    AppleGameCenterServiceImpl::GCSignature m_Signature;
    Ref<AppleGameCenterServiceImpl> m_NativeImpl;
};

class AppleGameCenterServiceFactory final : public ServiceFactory<AppleGameCenterService> {};

} // namespace Orvo::Velmora

// The base of the backend service's feature areas (leaderboards, store, storage). The service starts and stops its
// modules; a module turns a failed backend call into a ServiceError in its caller's result, and tells the service's
// listeners of every backend error, so that an expired token makes the next sign-in sign in to the backend again.
#pragma once

#include "core/Namespaces.h"
#include "online/system/OnlineResults.h"
#include "platform/net/BackendClient.h"
#include "platform/reflect/Object.h"
#include "platform/reflect/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Step.h"

namespace Orvo::Velmora {

class BackendService;
class IBackendServiceModule;

/// Called in registration order with the module and the backend client's error.
using BackendServiceModuleServiceModuleErrorDelegate = Signal<IBackendServiceModule&, const BackendFailure&>;

class IBackendServiceModule {
public:
    virtual ~IBackendServiceModule() = default;

    virtual Step<> Initialize(Ref<BackendService> svc) = 0;
    virtual Step<> Uninitialize() = 0;
    virtual void RegisterErrorListener(BackendServiceModuleServiceModuleErrorDelegate::Entry listener) = 0;
    /// Compares the listener's receiver and method.
    virtual void UnregisterErrorListener(const BackendServiceModuleServiceModuleErrorDelegate::Entry& listener) = 0;
};

class BackendBaseModule : public Object, public IBackendServiceModule {
public:
    /// Sets the service, then runs OnInitialize.
    Step<> Initialize(Ref<BackendService> svc) override;
    /// Runs OnUninitialize, then clears the service.
    Step<> Uninitialize() override;
    void RegisterErrorListener(BackendServiceModuleServiceModuleErrorDelegate::Entry listener) override;
    void UnregisterErrorListener(const BackendServiceModuleServiceModuleErrorDelegate::Entry& listener) override;

    Ref<BackendService> Service() const { return m_Service; }

protected:
    /// The hooks of the modules. These end at once.
    virtual Step<> OnInitialize() { co_return; }
    virtual Step<> OnUninitialize() { co_return; }

    /// Fails the result with the error's report as reason, then tells the listeners.
    void GenerateError(const BackendFailure& error, ServiceErrorCodes inCode, ServiceOperationResult& result);
    /// The same, making the error as a subclass, which the caller may fill further after the listeners have run.
    template<std::derived_from<ServiceError> TServiceError>
    TServiceError GenerateError(const BackendFailure& error, ServiceErrorCodes inCode, ServiceOperationResult& result) {
        TServiceError made;
        made.Code = inCode;
        made.Reason = error.Report();
        made.Refused = !error.NotJudged;
        result.Success = false;
        result.Error = made;
        ErrorDelegate.Raise(*this, error);
        return made;
    }
    /// For plain web transfers of file bytes, which report only a text: no listener is told.
    void GenerateError(std::string reason, ServiceErrorCodes inCode, ServiceOperationResult& result);

    Ref<BackendService> m_Service;
    BackendServiceModuleServiceModuleErrorDelegate ErrorDelegate;
};

} // namespace Orvo::Velmora

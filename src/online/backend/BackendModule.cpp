/*
 * Holds the service between a module's start and stop, and writes failures into the caller's
 * result.
 */
#include "online/backend/BackendModule.h"

#include "online/backend/BackendService.h"

namespace Orvo::Velmora {

REFLECT(BackendBaseModule) {}

Step<> BackendBaseModule::Initialize(Ref<BackendService> svc) {
    m_Service = svc;
    co_await OnInitialize();
}

Step<> BackendBaseModule::Uninitialize() {
    // The service is cleared only after the hook has ended, so a module can still use it while it
    // shuts down.
    co_await OnUninitialize();
    m_Service = nullptr;
}

void BackendBaseModule::RegisterErrorListener(BackendServiceModuleServiceModuleErrorDelegate::Entry listener) {
    ErrorDelegate.Add(std::move(listener));
}

void BackendBaseModule::UnregisterErrorListener(const BackendServiceModuleServiceModuleErrorDelegate::Entry& listener) {
    ErrorDelegate.Remove(listener);
}

void BackendBaseModule::GenerateError(const BackendFailure& error, ServiceErrorCodes inCode,
                                      ServiceOperationResult& result) {
    // The explicit type selects the template. Without it the call would resolve to this same
    // overload and recurse without end.
    GenerateError<ServiceError>(error, inCode, result);
}

void BackendBaseModule::GenerateError(std::string reason, ServiceErrorCodes inCode, ServiceOperationResult& result) {
    result.Success = false;
    result.Error = ServiceError{.Code = inCode, .Reason = std::move(reason)};
}

} // namespace Orvo::Velmora

#include "platform/assets/AsyncHandle.h"

#include "platform/assets/AsyncOperation.h"

namespace Platform {

bool OperationHandle::IsValid() const {
    return m_operation && !m_operation->IsReleased;
}

bool OperationHandle::IsDone() const {
    return !m_operation || !m_operation->IsRunning();
}

OperationStatus OperationHandle::Status() const {
    return IsValid() ? m_operation->Status : OperationStatus::None;
}

const ContentError* OperationHandle::Exception() const {
    return IsValid() && m_operation->Error ? &*m_operation->Error : nullptr;
}

float OperationHandle::DownloadPercent() const {
    return IsValid() ? m_operation->DownloadPercent() : 0.0f;
}

void OperationHandle::OnCompleted(Handler<void()> handler) const {
    if (!IsDone())
        return m_operation->Completed.Add(std::move(handler));
    Loads().Defer([handle = *this, handler = std::move(handler)] {
        if (handle.IsValid())
            handler();
    });
}

void OperationHandle::Release() const {
    if (const Operation operation = m_operation) // The operation may be what owns this handle.
        operation->Release();
}

const std::any& OperationHandle::UntypedResult() const {
    static const std::any none;
    return m_operation ? m_operation->Result : none;
}

} // namespace Platform

#include "platform/assets/AsyncOperation.h"

#include "platform/device/Log.h"

namespace Platform {

void AsyncOperation::Advance() {
    for (const Operation& prerequisite : Prerequisites) {
        if (prerequisite->Error) {
            Error = prerequisite->Error;
            return End(OperationStatus::Failed);
        }
    }
    if (!Finish || std::ranges::any_of(Prerequisites, &AsyncOperation::IsRunning))
        return;

    // The work wakes components, and one of them may release this very operation.
    Work work = std::exchange(Finish, nullptr);
    try {
        Outcome result = work();
        if (IsReleased)
            return;
        if (!result) {
            Finish = std::move(work);
            return;
        }
        Result = std::move(*result);
        End(OperationStatus::Succeeded);
    } catch (const std::exception& exception) {
        Error.emplace(exception.what());
        End(OperationStatus::Failed);
    }
}

void AsyncOperation::End(OperationStatus status) {
    m_receivedInAll = TotalReceived();
    Status = status;
    Finish = nullptr;
    BytesReceived = nullptr;
    Pending = nullptr;
    if (!HoldsPrerequisites || Error || IsReleased)
        Prerequisites.clear();
}

void AsyncOperation::Release() {
    IsReleased = true;
    End(Status);
    Result.reset();
    Completed.Clear();
}

float AsyncOperation::DownloadPercent() const {
    if (Status == OperationStatus::Succeeded)
        return 1.0f;
    const auto expected = static_cast<float>(TotalExpected());
    return expected > 0.0f ? std::min(static_cast<float>(TotalReceived()) / expected, 1.0f) : 0.0f;
}

std::uint64_t AsyncOperation::TotalExpected() const {
    std::uint64_t bytes = BytesExpected;
    for (const Operation& prerequisite : Prerequisites)
        bytes += prerequisite->TotalExpected();
    return bytes;
}

std::uint64_t AsyncOperation::TotalReceived() const {
    if (Status == OperationStatus::Succeeded)
        return m_receivedInAll;
    std::uint64_t bytes = BytesReceived ? BytesReceived() : 0;
    for (const Operation& prerequisite : Prerequisites)
        bytes += prerequisite->TotalReceived();
    return bytes;
}

OperationHandle OperationQueue::Start(Operations prerequisites, AsyncOperation::Work work, Hold hold) {
    const Operation operation = StartPart(std::move(prerequisites), std::move(work));
    operation->HoldsPrerequisites = hold == Hold::UntilReleased;
    m_running.back().Owned = operation;
    return OperationHandle(operation);
}

Operation OperationQueue::StartPart(Operations prerequisites, AsyncOperation::Work work) {
    const auto operation = std::make_shared<AsyncOperation>();
    operation->Prerequisites = std::move(prerequisites);
    operation->Finish = std::move(work);
    m_running.push_back({operation});
    return operation;
}

void OperationQueue::Defer(std::function<void()> call) {
    Start({}, [call = std::move(call)] {
        call();
        return NoResult;
    });
}

void OperationQueue::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Loading)
        return;
    // What is started meanwhile is appended, and waits for the next frame.
    for (size_t i = 0, count = m_running.size(); i < count; ++i) {
        const Operation operation = m_running[i].Target.lock();
        if (!operation || !operation->IsRunning())
            continue;
        operation->Advance();
        if (!operation->IsRunning() && !operation->IsReleased)
            Announce(operation, !m_running[i].Owned);
    }
    std::erase_if(m_running, [](const Entry& entry) {
        const Operation operation = entry.Target.lock();
        return !operation || !operation->IsRunning();
    });
}

void OperationQueue::Announce(const Operation& operation, bool isPart) const {
    try {
        if (operation->Error && !isPart) {
            if (ExceptionHandler)
                ExceptionHandler(OperationHandle(operation), *operation->Error);
            else
                Log::Error("{0}", operation->Error->what());
        }
        std::exchange(operation->Completed, {}).Raise();
    } catch (const std::exception& exception) {
        Log::Error("A handler of a load failed: {0}", exception.what());
    }
}

} // namespace Platform

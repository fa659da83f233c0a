// The work behind an OperationHandle, for those who write loaders and providers. Operations form a tree: each waits
// for its prerequisites, and fails with the first of them that fails.
#pragma once

#include "platform/assets/AsyncHandle.h"
#include "platform/scene/Runtime.h"

#include <optional>

namespace Platform {

using Operation = std::shared_ptr<AsyncOperation>;
using Operations = std::vector<Operation>;

/// An operation's result, or nothing while it is not ready.
using Outcome = std::optional<std::any>;
/// The outcome of an operation that has no result to give.
inline const Outcome NoResult{std::in_place};

class AsyncOperation {
public:
    /// Asked once a frame after the prerequisites have succeeded, until it gives the result or throws.
    using Work = std::function<Outcome()>;

    template<class T>
    const T& ResultAs() const {
        return std::any_cast<const T&>(Result);
    }
    bool IsRunning() const { return Status == OperationStatus::None && !IsReleased; }
    void Advance();
    void Release();
    float DownloadPercent() const;

    Operations Prerequisites;
    bool HoldsPrerequisites = false;         ///< Past its own success, until it is released.
    Work Finish;                             ///< While this is empty, the operation waits.
    std::shared_ptr<void> Pending;           ///< A request in flight, dropped when the operation ends.
    std::uint64_t BytesExpected = 0;         ///< Of a download made by this operation or by its prerequisites.
    std::function<uint64_t()> BytesReceived; ///< Of a download made by this operation itself.

    OperationStatus Status = OperationStatus::None;
    std::any Result;
    std::optional<ContentError> Error;
    bool IsReleased = false;
    Signal<> Completed;

private:
    void End(OperationStatus status);
    std::uint64_t TotalExpected() const;
    std::uint64_t TotalReceived() const;

    std::uint64_t m_receivedInAll = 0; ///< Once it has ended, and no longer has its prerequisites to ask.
};

using AddressablesExceptionHandler = Handler<void(const OperationHandle&, const ContentError&)>;

/// Advances the running operations in each Loading phase, oldest first. Prerequisites are older than those who wait for
/// them, so a whole tree can end in one frame.
class OperationQueue final : public Service {
public:
    /// For how long an operation keeps its prerequisites, and with them their bundles.
    enum class Hold { UntilDone, UntilReleased };

    /// An operation for the game. It runs even if its handle is dropped, and its failure is reported.
    OperationHandle Start(Operations prerequisites, AsyncOperation::Work work, Hold hold = Hold::UntilDone);
    /// A part of other operations, abandoned when none of them wants it any more.
    Operation StartPart(Operations prerequisites = {}, AsyncOperation::Work work = {});
    /// Runs a call in the next Loading phase.
    void Defer(std::function<void()> call);

    void OnPhase(FramePhase phase) override;

    /// Hears of each failed operation, in place of the log.
    AddressablesExceptionHandler ExceptionHandler;

private:
    struct Entry {
        std::weak_ptr<AsyncOperation> Target;
        Operation Owned; ///< Empty for a part.
    };

    void Announce(const Operation& operation, bool isPart) const;

    std::vector<Entry> m_running;
};

inline OperationQueue& Loads() {
    return Runtime::Use<OperationQueue>();
}

} // namespace Platform

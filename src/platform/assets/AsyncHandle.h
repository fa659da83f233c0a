// Handles to asynchronous loads. An operation never ends inside the call that starts it: it ends in the Loading phase
// of a later frame. A step waits for it with co_await, which gives the result (an empty one after a failure).
//
// Copies of a handle share one operation. What it loaded is held until Release(), or until the last copy has gone.
#pragma once

#include "platform/assets/delivery/ContentError.h"
#include "platform/reflect/Asset.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Step.h"

#include <any>

namespace Platform {

class AsyncOperation;

enum class OperationStatus { None, Succeeded, Failed };

class OperationHandle {
public:
    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<AsyncOperation> operation) : m_operation(std::move(operation)) {}

    /// False for an empty handle, and after Release().
    bool IsValid() const;
    /// Also true for an invalid handle, since nothing is left to wait for.
    bool IsDone() const;
    OperationStatus Status() const;
    bool Succeeded() const { return Status() == OperationStatus::Succeeded; }
    /// Why the operation failed, or null.
    const ContentError* Exception() const;
    /// The share of the bytes to download that have arrived, from 0 to 1.
    float DownloadPercent() const;

    /// Calls back once, when the operation ends; in the next frame if it has ended already. A release cancels the call.
    void OnCompleted(Handler<void()> handler) const;
    /// Lets go of the result, or abandons the work if it is still going on. Releasing twice is harmless.
    void Release() const;

    auto operator co_await() const {
        return WaitUntil([handle = *this] { return handle.IsDone(); });
    }
    bool operator==(const OperationHandle&) const = default;

protected:
    const std::any& UntypedResult() const;

private:
    std::shared_ptr<AsyncOperation> m_operation;
};

template<class T>
class AsyncHandle : public OperationHandle {
public:
    AsyncHandle() = default;
    explicit AsyncHandle(OperationHandle handle) : OperationHandle(std::move(handle)) {}

    /// Empty unless the operation has succeeded and is still held.
    T Result() const { return Unpack(UntypedResult(), static_cast<T*>(nullptr)); }

    auto operator co_await() const {
        struct Awaiter : Wait {
            explicit Awaiter(AsyncHandle handle) : Handle(std::move(handle)) {}
            bool IsOver() override { return Handle.IsDone(); }
            bool await_ready() { return IsOver(); }
            T await_resume() { return Handle.Result(); }

            AsyncHandle Handle;
        };
        return Awaiter(*this);
    }

private:
    static T Unpack(const std::any& result, void*) { return result.has_value() ? std::any_cast<T>(result) : T(); }
    /// One load serves handles of several asset classes.
    template<class U>
    static T Unpack(const std::any& result, Asset<U>*) {
        return result.has_value() ? std::any_cast<const Asset<DataAsset>&>(result).As<U>() : T();
    }
};

/// The class that a loaded asset must be of, for code that is not a template.
struct AssetType {
    template<class T>
    static AssetType Of() {
        return {&typeid(T), [](const DataAsset& asset) { return asset.Is<T>(); }};
    }

    const std::type_info* Id;
    bool (*Accepts)(const DataAsset&);
};

} // namespace Platform

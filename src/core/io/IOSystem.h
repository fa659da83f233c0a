// The one door through which the game reads and writes its own files. IOSystemAdapter.h describes the callbacks.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/io/DeviceAdapters.h"

namespace Orvo::Velmora {

class IOSystem final : public BaseSystem<IOSystem> {
public:
    using Succeeded = IOSystemAdapter::Succeeded;
    using Failed = IOSystemAdapter::Failed;

    IOSystemAdapter& Adapter() { return m_adapter; }
    const IOSystemAdapter::Transformers& BufferTransformers() const { return bufferTransformers; }

    using BaseSystem::Init;
    /// Every read and write before this one fails.
    void Init(Succeeded initSucceeded, Failed initFailed) {
        m_adapter.Init(std::move(initSucceeded), std::move(initFailed));
    }
    void Write(std::optional<FileWriteRequest> request, Succeeded writeSucceeded, Failed writeFailed) {
        m_adapter.Write(std::move(request), bufferTransformers, std::move(writeSucceeded), std::move(writeFailed));
    }
    void Read(const std::optional<FileRequest>& request, IOSystemAdapter::Loaded loadSucceeded, Failed loadFailed) {
        m_adapter.Read(request, bufferTransformers, std::move(loadSucceeded), std::move(loadFailed));
    }
    void Exist(const FileRequest& request, IOSystemAdapter::Answered existSucceded, Failed existFailed) {
        m_adapter.Exist(request, std::move(existSucceded), std::move(existFailed));
    }
    /// At once, and also before Init.
    MaybeError Rename(const FileRequest& request, const std::string& newName) const {
        return m_adapter.Rename(request, newName);
    }

    IOSystemAdapter::Transformers bufferTransformers;

private:
    PersistentDataIOSystemAdapter m_adapter;
};

} // namespace Orvo::Velmora

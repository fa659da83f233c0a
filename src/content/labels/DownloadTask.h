// The download of one label, run as a step on the downloader.
#pragma once

#include "content/labels/BaseAddressablesDependenciesResolver.h"
#include "platform/assets/AsyncHandle.h"

namespace Orvo::Velmora {

/// Must be owned by a shared pointer: its step keeps it alive when a handler drops it from the queue.
class DownloadTask final : public Object {
public:
    enum class Statuses { IDLE, DOWNLOAD, COMPLETE, ERROR, ABORTED };
    using DownloadTaskStateChange = Handler<void(DownloadTask&)>;
    using DownloadTaskProgress = Handler<void(DownloadTask&, float)>;

    DownloadTask(Component& owner, std::string label, std::shared_ptr<AddressablesLabelInfo> info)
        : m_Owner(owner), m_Label(std::move(label)), m_Info(std::move(info)) {}

    const std::string& Label() const { return m_Label; }
    Statuses CurrentStatus() const { return m_Status; }
    float Progress() const { return m_Progress; }
    bool Finished() const { return m_Status != Statuses::IDLE && m_Status != Statuses::DOWNLOAD; }

    void Start();
    /// True when the task ends up aborted.
    bool TryAbort();

    DownloadTaskStateChange OnTaskSucess;
    DownloadTaskStateChange OnTaskFail;
    DownloadTaskProgress OnTaskProgress;

private:
    Step<> Download();
    bool HasFailed() const { return !asyncOp.IsValid() || asyncOp.Exception(); }
    void ReleaseOperation();

    Ref<Component> m_Owner;
    std::string m_Label;
    std::shared_ptr<AddressablesLabelInfo> m_Info;
    Statuses m_Status = Statuses::IDLE;
    StepHandle m_Coroutine;
    OperationHandle asyncOp;
    float m_Progress = 0.0f;
};

} // namespace Orvo::Velmora

// Downloads labels, a few at a time. A failed task stays in the queue until the player asks for a retry.
#pragma once

#include "content/labels/DownloadTask.h"

namespace Orvo::Velmora {

class AddressablesSystemDownloader final : public BaseAddressablesDependenciesResolver {
public:
    /// False while the last tasks of a batch are running, and true for as long as one has failed.
    bool IsResolvingAny() const override { return isDownloading || anyErrors; }
    bool AnyErrors() const override { return anyErrors; }

    void Init(AddressablesSystem& system) override;
    void Uninit() override {}
    void StartResolution(const LabelInfos& labelInfos) override;
    void StopResolution() override;
    /// Starts every failed or aborted task at once, whatever the limit.
    void RetryFailedResolution() override;
    bool IsResolving(const std::vector<std::string>& labels) const override;

    bool AbortTask(DownloadTask& task) { return task.TryAbort(); }
    int CountTasks(DownloadTask::Statuses status) const;

    int MaxParallelDownloads = 3; ///< 0 or less sets no limit.

private:
    void ProcessTasks();
    bool StartNextTasks();

    void OnTaskSucceeded(DownloadTask& task);
    void OnTaskFailed(DownloadTask& task);
    void OnTaskProgressed(DownloadTask& task, float progress);

    std::vector<std::shared_ptr<DownloadTask>> m_TasksDefinition;
    bool isDownloading = false; ///< The last pass started a task.
    bool anyErrors = false;     ///< Since the last retry.
};

} // namespace Orvo::Velmora

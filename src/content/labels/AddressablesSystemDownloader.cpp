/*
 * Keeps a queue of download tasks and works through it in passes. StartResolution queues tasks and
 * runs a pass unless downloading is already under way; each task that ends runs the next pass
 * through its callback. A pass that starts nothing and finds every task finished closes the batch:
 * completed tasks leave the queue and the global event goes out. Failed and aborted tasks stay
 * behind for RetryFailedResolution.
 */
#include "content/labels/AddressablesSystemDownloader.h"

namespace Orvo::Velmora {

using enum DownloadTask::Statuses;

REFLECT(BaseAddressablesDependenciesResolver, Component) {}

REFLECT(AddressablesSystemDownloader, BaseAddressablesDependenciesResolver) {
    FIELD(MaxParallelDownloads);
}

void AddressablesSystemDownloader::Init(AddressablesSystem&) {
    m_TasksDefinition.clear();
}

void AddressablesSystemDownloader::StartResolution(const LabelInfos& labelInfos) {
    for (const auto& [label, info] : labelInfos) {
        DownloadTask& task = *m_TasksDefinition.emplace_back(std::make_shared<DownloadTask>(*this, label, info));
        task.OnTaskSucess = {this, &AddressablesSystemDownloader::OnTaskSucceeded};
        task.OnTaskFail = {this, &AddressablesSystemDownloader::OnTaskFailed};
        task.OnTaskProgress = {this, &AddressablesSystemDownloader::OnTaskProgressed};
    }
    // While the flag is set, a task that ends will pick up the new entries, so no pass is needed
    // here.
    if (!std::exchange(isDownloading, true))
        ProcessTasks();
}

void AddressablesSystemDownloader::StopResolution() {
    // Read before the aborts, which would make an open batch look finished. A batch that had
    // already closed is not processed again, so its failure is not announced twice.
    const bool batchIsOpen = isDownloading || !std::ranges::all_of(m_TasksDefinition, &DownloadTask::Finished);
    for (const auto& task : m_TasksDefinition)
        task->TryAbort();
    if (batchIsOpen)
        ProcessTasks();
    m_TasksDefinition.clear();
}

void AddressablesSystemDownloader::RetryFailedResolution() {
    anyErrors = false;
    for (const auto& task : m_TasksDefinition) {
        if (task->CurrentStatus() == ERROR || task->CurrentStatus() == ABORTED)
            task->Start();
    }
}

// One label without a task makes the answer false, as does an empty list. A failed task still
// counts as resolving while it is queued.
bool AddressablesSystemDownloader::IsResolving(const std::vector<std::string>& labels) const {
    bool anyIncomplete = false;
    for (const std::string& label : labels) {
        const auto task = std::ranges::find(m_TasksDefinition, label, &DownloadTask::Label);
        if (task == m_TasksDefinition.end())
            return false;
        anyIncomplete |= (*task)->CurrentStatus() != COMPLETE;
    }
    return anyIncomplete;
}

int AddressablesSystemDownloader::CountTasks(DownloadTask::Statuses status) const {
    return static_cast<int>(std::ranges::count(m_TasksDefinition, status, &DownloadTask::CurrentStatus));
}

void AddressablesSystemDownloader::ProcessTasks() {
    if (StartNextTasks())
        return;
    isDownloading = false;
    if (!std::ranges::all_of(m_TasksDefinition, &DownloadTask::Finished))
        return;

    anyErrors = CountTasks(ERROR) > 0;
    // Completed tasks go before the events, so listeners find only what is left to retry. Failure
    // outranks abortion, and a batch with aborted tasks but no failed ones raises neither event.
    std::erase_if(m_TasksDefinition, [](const auto& task) { return task->CurrentStatus() == COMPLETE; });
    if (anyErrors)
        DispatchGlobalResolutionFail();
    else if (CountTasks(ABORTED) == 0)
        DispatchGlobalResolutionSuccess();
}

bool AddressablesSystemDownloader::StartNextTasks() {
    // Counted once, before the loop, so that a task started below is not counted twice. With a
    // limit of 3 and 2 running, one idle task starts.
    const int running = CountTasks(DOWNLOAD);
    int started = 0;
    for (const auto& task : m_TasksDefinition) {
        if (MaxParallelDownloads > 0 && running + started >= MaxParallelDownloads)
            break;
        if (task->CurrentStatus() == IDLE) {
            task->Start();
            ++started;
        }
    }
    return started > 0;
}

void AddressablesSystemDownloader::OnTaskSucceeded(DownloadTask& task) {
    // The label's event precedes the pass, so it comes before the global event that the pass may
    // raise.
    DispatchResolutionSuccess(task.Label());
    ProcessTasks();
}

void AddressablesSystemDownloader::OnTaskFailed(DownloadTask& task) {
    anyErrors = true;
    DispatchResolutionFail(task.Label());
    ProcessTasks();
}

void AddressablesSystemDownloader::OnTaskProgressed(DownloadTask& task, float progress) {
    DispatchResolutionProgress(task.Label(), progress);
    // The plain mean over the queue, whatever the download sizes: tasks at 1, 0.5, 0.5 and 0 give
    // 0.5. Labels queued midway lower it.
    float overall = 0.0f;
    for (const auto& queued : m_TasksDefinition)
        overall += queued->Progress() / static_cast<float>(m_TasksDefinition.size());
    DispatchGlobalResolutionProgress(overall);
}

} // namespace Orvo::Velmora

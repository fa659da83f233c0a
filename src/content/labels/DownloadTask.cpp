/*
 * Runs a download as a coroutine that wakes once a frame, publishes progress and ends by raising
 * the success or failure handler. Start sets the status to DOWNLOAD before launching the step,
 * because Download reads that status after each progress report. An abort and a normal end both
 * release the operation before the final status is set.
 */
#include "content/labels/DownloadTask.h"

#include "platform/assets/delivery/ResourceManager.h"

namespace Orvo::Velmora {

void DownloadTask::Start() {
    m_Status = Statuses::DOWNLOAD;
    m_Coroutine = m_Owner->StartStep(Download());
    m_Progress = 0.0f;
}

// A COMPLETE or ERROR task is left alone and gives false; one already ABORTED gives true again.
bool DownloadTask::TryAbort() {
    if (!Finished()) {
        std::exchange(m_Coroutine, {}).Stop();
        ReleaseOperation();
        m_Status = Statuses::ABORTED;
    }
    return m_Status == Statuses::ABORTED;
}

Step<> DownloadTask::Download() {
    asyncOp = Resources().DownloadDependencies(m_Info->Locations);
    do {
        co_await NextFrame();
        if (HasFailed())
            break;
        m_Progress = asyncOp.DownloadPercent();
        OnTaskProgress(*this, m_Progress);
        if (m_Status != Statuses::DOWNLOAD) // A listener has stopped the batch.
            co_return;
    } while (!asyncOp.IsDone());

    // Read before the release, since HasFailed inspects the handle itself.
    const bool failed = HasFailed();
    ReleaseOperation();
    m_Coroutine = {};
    m_Status = failed ? Statuses::ERROR : Statuses::COMPLETE;
    (failed ? OnTaskFail : OnTaskSucess)(*this);
}

void DownloadTask::ReleaseOperation() {
    try {
        asyncOp.Release();
    } catch (const std::exception&) {
        Log::Error("Exceptionwhen Releasing Task for {0}", m_Label);
    }
}

} // namespace Orvo::Velmora

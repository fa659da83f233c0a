/*
 * Runs the game's cloud file requests one at a time. Each public call packs its arguments into a
 * task and hands it to Schedule, which queues it and starts a runner if none is active;
 * ExecuteTasks then awaits the tasks from the front until the queue is empty. Each task awaits the
 * storage module with a result of its own, copies the outcome into the caller's result and calls
 * back. The queue, the runner's marker and the kept title data are the state they share.
 */
#include "online/backend/StorageAspect.h"

#include "platform/device/Log.h"
#include "platform/math/Format.h"

#include "online/backend/BackendService.h"
#include "online/backend/BackendStorageModule.h"

namespace Orvo::Velmora {
namespace {

using Module = BackendStorageModule;

/// The aspect adds no text of its own: the module's error is all there is to tell.
void FailWith(AspectOperationResult& opResult, const ServiceOperationResult& inner) {
    opResult.Success = false;
    opResult.Error = AspectError{.InnerError = inner.Error};
}

void LogUnableToLoad(const ServiceOperationResult& listing) {
    Log::Info("StorageAspect:: Unable to Load, error: {0}", listing.Error ? listing.Error->Reason : std::string());
}

} // namespace

REFLECT(StorageAspect, AspectBase) {}
REFLECT(StorageAspectFactory, AspectFactory<StorageAspect>) {}

void StorageAspect::Download(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> opResult,
                             Callback<DownloadAspectOperationResult> resultCallback) {
    // The lambda only makes the step when its turn comes. DownloadTask takes its arguments by
    // value, so the step owns copies and does not depend on the lambda's captures while it is
    // suspended.
    Schedule([this, fileName = std::move(fileName), opResult = std::move(opResult),
              resultCallback = std::move(resultCallback)] { return DownloadTask(fileName, opResult, resultCallback); });
}

void StorageAspect::Upload(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> opResult,
                           Callback<AspectOperationResult> resultCallback) {
    // The captures are const inside this lambda, so the bytes are copied into UploadTask, which
    // can then move its own copy on to the module.
    Schedule(
        [this, fileName = std::move(fileName), data = std::move(data), opResult = std::move(opResult),
         resultCallback = std::move(resultCallback)] { return UploadTask(fileName, data, opResult, resultCallback); });
}

void StorageAspect::Exist(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> opResult,
                          Callback<FileExistAspectOperationResult> resultCallback) {
    Schedule([this, fileName = std::move(fileName), opResult = std::move(opResult),
              resultCallback = std::move(resultCallback)] { return ExistTask(fileName, opResult, resultCallback); });
}

void StorageAspect::DownloadTitleData(std::shared_ptr<DownloadTitleDataAspectOperationResult> opResult,
                                      Callback<DownloadTitleDataAspectOperationResult> resultCallback) {
    Schedule([this, opResult = std::move(opResult), resultCallback = std::move(resultCallback)] {
        return TitleDataTask(opResult, resultCallback);
    });
}

Step<> StorageAspect::Uninit() {
    TitleData.reset();
    co_await AspectBase::Uninit();
}

// The task is queued before the runner is looked for, so an active runner finds it in its loop and
// a new one has something to run.
void StorageAspect::Schedule(std::function<Step<>()> task) {
    Tasks.push_back(std::move(task));
    if (!m_runner.expired())
        return;
    // Only the lifetime of this bool matters, not its value: the runner holds the one lasting
    // reference, so m_runner expires when the runner ends. m_runner is set before the start,
    // because the runner may call back at once, and a callback that schedules another task must
    // not start a second runner.
    auto running = std::make_shared<bool>(true);
    m_runner = running;
    TasksExecutionCoroutine = OnlineSystem::Instance()->StartStep(ExecuteTasks(std::move(running)));
}

Step<> StorageAspect::ExecuteTasks(std::shared_ptr<bool> running) {
    while (!Tasks.empty()) {
        // Taken off the queue before it is awaited, since callbacks may add tasks meanwhile. The
        // local keeps the captures alive until the step has ended.
        const std::function<Step<>()> factory = std::move(Tasks.front());
        Tasks.pop_front();
        co_await factory();
    }
    // From here on a new task starts a new runner.
    running.reset();
    TasksExecutionCoroutine = {};
}

std::shared_ptr<BackendStorageModule> StorageAspect::Module() {
    return GetService<BackendService>()->GetModule<BackendStorageModule>();
}

Step<> StorageAspect::DownloadTask(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> opResult,
                                   Callback<DownloadAspectOperationResult> resultCallback) {
    const std::shared_ptr<BackendStorageModule> module = Module();
    const auto listing = std::make_shared<Module::DownloadFilesMetaOperationResult>();
    co_await module->DownloadFilesMeta(listing);
    if (!listing->Success) {
        LogUnableToLoad(*listing);
        FailWith(*opResult, *listing);
        resultCallback(*opResult);
        co_return;
    }
    // Points into the listing, which the local shared pointer keeps alive. An absent map and a
    // name that is not in it both give null, and so the same error.
    const Module::FileMeta* meta = listing->FilesMeta ? listing->FilesMeta->TryGet(fileName) : nullptr;
    if (!meta) {
        opResult->Success = false;
        opResult->Error = AspectError{.InnerError = ServiceError{ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED,
                                                                 Format("Unable to get file meta for {0}", fileName)}};
        resultCallback(*opResult);
        co_return;
    }

    const auto download = std::make_shared<Module::DownloadFileOperationResult>();
    // The address comes from the listing read just above, so each download makes two backend
    // operations: the listing, then the transfer.
    co_await module->DownloadFile(meta->DownloadUrl, download);
    if (download->Success) {
        opResult->Data = std::move(download->File.Data);
        opResult->Success = true;
    } else {
        LogUnableToLoad(*download);
        FailWith(*opResult, *download);
    }
    resultCallback(*opResult);
}

Step<> StorageAspect::UploadTask(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> opResult,
                                 Callback<AspectOperationResult> resultCallback) {
    const auto upload = std::make_shared<Module::UploadFileOperationResult>();
    co_await Module()->UploadFile(std::move(fileName), std::move(data), upload);
    if (upload->Success)
        opResult->Success = true;
    else
        FailWith(*opResult, *upload);
    resultCallback(*opResult);
}

Step<> StorageAspect::ExistTask(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> opResult,
                                Callback<FileExistAspectOperationResult> resultCallback) {
    const auto listing = std::make_shared<Module::DownloadFilesMetaOperationResult>();
    co_await Module()->DownloadFilesMeta(listing);
    if (listing->Success) {
        opResult->Success = true;
        // A listing that succeeds without a map means no files, so the answer is a successful
        // false. When the listing fails, Exist is left alone and only Success tells that the
        // answer is unknown.
        opResult->Exist = listing->FilesMeta && listing->FilesMeta->contains(fileName);
    } else {
        LogUnableToLoad(*listing);
        FailWith(*opResult, *listing);
    }
    resultCallback(*opResult);
}

Step<> StorageAspect::TitleDataTask(std::shared_ptr<DownloadTitleDataAspectOperationResult> opResult,
                                    Callback<DownloadTitleDataAspectOperationResult> resultCallback) {
    // Because tasks run in turn, two requests queued together cause one read: the second finds the
    // data kept by the first. A failed read keeps nothing, so the next request asks the backend
    // again.
    if (!TitleData) {
        const auto read = std::make_shared<Module::DownloadTitleDataOperationResult>();
        co_await Module()->DownloadTitleData(read);
        if (!read->Success) {
            FailWith(*opResult, *read);
            resultCallback(*opResult);
            co_return;
        }
        TitleData = std::move(read->Data);
    }
    opResult->Success = true;
    // Copied rather than moved, since the kept data must serve later requests too.
    opResult->Data = *TitleData;
    resultCallback(*opResult);
}

} // namespace Orvo::Velmora

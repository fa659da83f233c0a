// The player's files in the cloud, for the game: download, upload and existence test of a file by name, and the
// title's data. Each call queues one task and returns; the tasks run one after another, in the order they were asked
// for, on the online system's object, and each ends by filling in its result and calling back with it exactly once.
// A failed task stops none of those behind it, and nothing is dropped or tried again.
#pragma once

#include "online/system/Aspect.h"
#include "platform/device/Bytes.h"

#include <deque>
#include <map>

namespace Orvo::Velmora {

class BackendStorageModule;

class StorageAspect : public AspectBase {
public:
    struct DownloadAspectOperationResult : AspectOperationResult {
        std::optional<Bytes> Data;
    };
    struct DownloadTitleDataAspectOperationResult : AspectOperationResult {
        std::map<std::string, std::string> Data;
    };
    struct FileExistAspectOperationResult : AspectOperationResult {
        bool Exist = false;
    };
    template<class Result>
    using Callback = std::function<void(const Result&)>;

    /// A file that the player does not have is an error.
    void Download(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> opResult,
                  Callback<DownloadAspectOperationResult> resultCallback);
    void Upload(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> opResult,
                Callback<AspectOperationResult> resultCallback);
    /// Only a listing that succeeds can tell that a file is missing.
    void Exist(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> opResult,
               Callback<FileExistAspectOperationResult> resultCallback);
    /// Read from the backend once between Init and Uninit.
    void DownloadTitleData(std::shared_ptr<DownloadTitleDataAspectOperationResult> opResult,
                           Callback<DownloadTitleDataAspectOperationResult> resultCallback);

    /// Forgets the title data. The queue runs on.
    Step<> Uninit() override;

    std::optional<std::map<std::string, std::string>> TitleData;
    /// Each makes the routine of one queued operation when its turn comes.
    std::deque<std::function<Step<>()>> Tasks;
    /// The runner; it may have ended in the very call that started it.
    StepHandle TasksExecutionCoroutine;

private:
    void Schedule(std::function<Step<>()> task);
    /// `running` lives as long as the runner does, also when its host goes first.
    Step<> ExecuteTasks(std::shared_ptr<bool> running);

    Step<> DownloadTask(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> opResult,
                        Callback<DownloadAspectOperationResult> resultCallback);
    Step<> UploadTask(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> opResult,
                      Callback<AspectOperationResult> resultCallback);
    Step<> ExistTask(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> opResult,
                     Callback<FileExistAspectOperationResult> resultCallback);
    Step<> TitleDataTask(std::shared_ptr<DownloadTitleDataAspectOperationResult> opResult,
                         Callback<DownloadTitleDataAspectOperationResult> resultCallback);

    static std::shared_ptr<BackendStorageModule> Module();

    std::weak_ptr<bool> m_runner;
};

class StorageAspectFactory final : public AspectFactory<StorageAspect> {};

} // namespace Orvo::Velmora

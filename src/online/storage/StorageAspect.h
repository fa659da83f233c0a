// The player's files in the cloud. Each operation fills in the result that it is given and then calls back with it.
#pragma once

#include "online/system/Aspect.h"
#include "platform/device/Bytes.h"

namespace Orvo::Velmora {

class StorageAspect : public AspectBase {
public:
    struct DownloadAspectOperationResult : AspectOperationResult {
        std::optional<Bytes> Data;
    };
    struct FileExistAspectOperationResult : AspectOperationResult {
        bool Exist = false;
    };
    template<class Result>
    using Callback = std::function<void(const Result&)>;

    /// A file that the player does not have is an error.
    virtual void Download(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> opResult,
                          Callback<DownloadAspectOperationResult> resultCallback) = 0;
    virtual void Upload(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> opResult,
                        Callback<AspectOperationResult> resultCallback) = 0;
    virtual void Exist(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> opResult,
                       Callback<FileExistAspectOperationResult> resultCallback) = 0;
};

} // namespace Orvo::Velmora

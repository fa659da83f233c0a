// The signed-in player's entity files on the backend, one a player-data file name, and the title's data. Each operation
// is one backend call or one transfer of bytes; an upload is three: initiate (which hands out the address), PUT of the
// bytes, finalize (after which the new bytes replace the old). The bytes pass through unchanged.
//
// Every entity-file call names the signed-in profile's own entity, and no other. The addresses of the PUT and the GET
// carry their own grant, so the transfers send no header of ours.
#pragma once

#include "online/backend/BackendModule.h"
#include "platform/device/Bytes.h"
#include "platform/math/OrderedMap.h"

#include <map>

namespace Orvo::Velmora {

class BackendStorageModule : public BackendBaseModule {
public:
    struct StorageFile {
        std::string Name;
        Bytes Data;
    };
    /// What the backend lists of a file.
    struct FileMeta {
        std::string FileName;
        std::string DownloadUrl;
        std::string Checksum;
        std::string LastModified;
        int64_t Size = 0;
    };
    /// Pending: the backend refused because an upload of that file waits to be finalized or aborted.
    struct FetchUploadURLServiceError : ServiceError {
        bool IsEntityFileOperationPending = false;
    };

    struct FetchUploadURLOperationResult : ServiceOperationResult {
        std::string URL;
        std::optional<FetchUploadURLServiceError> UploadError; ///< The failure as the subclass, when it failed.
    };
    struct AbortFileUploadOperationResult : ServiceOperationResult {};
    struct BeginFileUploadOperationResult : ServiceOperationResult {};
    struct EndFileUploadOperationResult : ServiceOperationResult {};
    struct UploadFileOperationResult : ServiceOperationResult {};
    struct DownloadFilesMetaOperationResult : ServiceOperationResult {
        std::optional<OrderedMap<std::string, FileMeta>> FilesMeta; ///< May be absent.
    };
    struct DownloadFileOperationResult : ServiceOperationResult {
        StorageFile File;
    };
    struct DownloadAllFilesOperationResult : ServiceOperationResult {
        std::vector<StorageFile> Files;
    };
    struct DownloadTitleDataOperationResult : ServiceOperationResult {
        std::map<std::string, std::string> Data;
    };

    /// The whole upload. A refusal because an upload is pending aborts that one, so that the next can start.
    Step<> UploadFile(std::string fileName, Bytes data, std::shared_ptr<UploadFileOperationResult> result);
    Step<> DownloadFilesMeta(std::shared_ptr<DownloadFilesMetaOperationResult> result);
    /// Fills `File.Data` only; the caller names the file.
    Step<> DownloadFile(std::string url, std::shared_ptr<DownloadFileOperationResult> result);
    /// Every listed file, in the order of the listing; none at all when one fails.
    Step<> DownloadAllFiles(std::shared_ptr<DownloadAllFilesOperationResult> result);
    Step<> DownloadTitleData(std::shared_ptr<DownloadTitleDataOperationResult> result);

    // The steps of an upload, which only UploadFile runs: they do not check the sign-in.
    Step<> FetchUploadURL(std::string fileName, std::shared_ptr<FetchUploadURLOperationResult> result);
    Step<> BeginFileUpload(std::string url, Bytes data, std::shared_ptr<BeginFileUploadOperationResult> result);
    Step<> EndFileUpload(std::string fileName, std::shared_ptr<EndFileUploadOperationResult> result);
    Step<> AbortFileUpload(std::string fileName, std::shared_ptr<AbortFileUploadOperationResult> result);

    /// False, with a warning and the result failed with that code, when nobody is signed in.
    bool LoggedInCheck(ServiceErrorCodes errorCode, ServiceOperationResult& result) const;

    /// How long a transfer of bytes may take before it is taken for a failure.
    static constexpr float TransferSeconds = 60.0f;
};

} // namespace Orvo::Velmora

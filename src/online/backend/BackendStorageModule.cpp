/*
 * Moves the signed-in player's files between the game and the backend's storage, and reads the
 * title data. An upload has three stages: the backend gives an address, the bytes go there by
 * HTTP, and the backend is told to finalize. A full download lists the files first and then
 * fetches them one after another from the addresses in that list. The stages keep their own result
 * records, and the outer operation copies the deciding outcome into the caller's. The player comes
 * from the profile held by the service, so the entry points check for a login before they build a
 * request.
 */
#include "online/backend/BackendStorageModule.h"

#include "platform/device/Log.h"

#include "online/backend/BackendService.h"
#include "online/system/PlayerProfile.h"
#include "platform/net/BackendFiles.h"
#include "platform/net/HttpClient.h"

namespace Orvo::Velmora {
namespace {

/// The signed-in player's own entity: the only one that a file call names.
Platform::FileUploadRequest OneFile(const BackendService& service, std::string fileName) {
    // The profile is used without a null test, so a signed-in player is a precondition. UploadFile
    // and DownloadFilesMeta establish it through LoggedInCheck before they get here.
    const std::shared_ptr<BackendPlayerProfile> profile = service.BackendPlayerProfile();
    return {.Entity = {profile->EntityId, profile->EntityType}, .FileNames = {std::move(fileName)}};
}

/// Waits for one of the two handlers of a backend call, which share the flag with this frame.
auto Completion(const std::shared_ptr<bool>& done) {
    return WaitUntil([done] { return *done; });
}

} // namespace

// On false the result is already filled in and the caller only has to return. The error code is
// passed in so that the failure carries the code of the operation that was asked for.
bool BackendStorageModule::LoggedInCheck(ServiceErrorCodes errorCode, ServiceOperationResult& result) const {
    if (m_Service && m_Service->BackendPlayerProfile())
        return true;
    Log::Warning("BackendStorageModule:: Player profile is null!");
    result.Success = false;
    result.Error = ServiceError{errorCode, "Not Logged In"};
    return false;
}

Step<> BackendStorageModule::UploadFile(std::string fileName, Bytes data,
                                        std::shared_ptr<UploadFileOperationResult> result) {
    if (!LoggedInCheck(ServiceErrorCodes::STORAGE_UPLOAD_FAILED, *result))
        co_return;

    // A separate record, because the caller's result has no place for the address or for the
    // details of an upload error that the next lines need.
    const auto initiate = std::make_shared<FetchUploadURLOperationResult>();
    co_await FetchUploadURL(fileName, initiate);
    if (!initiate->Success) {
        result->Success = false;
        result->Error = initiate->Error;
        // An earlier upload that was started and never finalized blocks a new one. Aborting it
        // clears the way, but this call still fails with the original error and does not try
        // again; that is left to the caller. If the abort fails too, its error replaces the first.
        // An answer without an address sets no UploadError and so skips the abort.
        if (initiate->UploadError && initiate->UploadError->IsEntityFileOperationPending) {
            const auto abort = std::make_shared<AbortFileUploadOperationResult>();
            co_await AbortFileUpload(fileName, abort);
            if (!abort->Success)
                result->Error = abort->Error;
        }
        co_return;
    }

    const auto put = std::make_shared<BeginFileUploadOperationResult>();
    co_await BeginFileUpload(initiate->URL, std::move(data), put);
    // Returning here keeps EndFileUpload from finalizing a file whose bytes did not arrive.
    if (!put->Success) {
        result->Success = false;
        result->Error = put->Error;
        co_return;
    }

    const auto finalize = std::make_shared<EndFileUploadOperationResult>();
    co_await EndFileUpload(fileName, finalize);
    result->Success = finalize->Success;
    result->Error = finalize->Error;
}

Step<> BackendStorageModule::FetchUploadURL(std::string fileName,
                                            std::shared_ptr<FetchUploadURLOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    // The handlers call members of this module, so they hold a shared pointer to it. The service
    // drops its own share when it clears its module list in Uninit, and an answer can still come
    // after that.
    Platform::Backend().InitiateFileUploads(
        OneFile(*m_Service, fileName),
        [this, self = shared_from_this(), result, done](const Platform::FileUploadResult& answer) {
            // The backend answers one upload a name asked for; an answer without one must still end the step.
            if (answer.Uploads.empty())
                GenerateError("The backend gave no address to upload to", ServiceErrorCodes::STORAGE_UPLOAD_FAILED,
                              *result);
            else
                Succeed(*result).URL = answer.Uploads.front().Address;
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            FetchUploadURLServiceError failure =
                GenerateError<FetchUploadURLServiceError>(error, ServiceErrorCodes::STORAGE_UPLOAD_FAILED, *result);
            // UploadFile reads this flag to decide on an abort. It is set here because the general
            // error record has no field for it.
            failure.IsEntityFileOperationPending = error.Code == Platform::BackendCodes::UploadPending;
            result->UploadError = failure;
            *done = true;
        });
    co_await Completion(done);
}

Step<> BackendStorageModule::BeginFileUpload(std::string url, Bytes data,
                                             std::shared_ptr<BeginFileUploadOperationResult> result) {
    // Neither the entity nor the file name is sent, so the address alone decides where the bytes
    // land. The body is a std::string, which carries its length and can hold zero bytes of binary
    // data.
    const std::shared_ptr<Platform::HttpCall> call = Platform::Http().Send({.Method = Platform::HttpMethod::Put,
                                                                            .Url = std::move(url),
                                                                            .Body = std::string(AsText(data)),
                                                                            .TimeoutSeconds = TransferSeconds});
    co_await call->Done();
    if (call->Response().Failed())
        GenerateError(call->Response().ErrorText(), ServiceErrorCodes::STORAGE_UPLOAD_FAILED, *result);
    else
        Succeed(*result);
}

// Has to name the same entity and file as FetchUploadURL did, which both get from OneFile. The
// success handler touches no member and so does not need to keep the module alive.
Step<> BackendStorageModule::EndFileUpload(std::string fileName, std::shared_ptr<EndFileUploadOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().FinalizeFileUploads(
        OneFile(*m_Service, fileName),
        [result, done](const Platform::FileListResult&) {
            Succeed(*result);
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORAGE_UPLOAD_FAILED, *result);
            *done = true;
        });
    co_await Completion(done);
}

// UploadFile uses this to clear a pending upload under the same file name. The caller's data is
// not involved.
Step<> BackendStorageModule::AbortFileUpload(std::string fileName,
                                             std::shared_ptr<AbortFileUploadOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().AbortFileUploads(
        OneFile(*m_Service, fileName),
        [result, done](bool) {
            Succeed(*result);
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORAGE_UPLOAD_FAILED, *result);
            *done = true;
        });
    co_await Completion(done);
}

Step<> BackendStorageModule::DownloadFilesMeta(std::shared_ptr<DownloadFilesMetaOperationResult> result) {
    if (!LoggedInCheck(ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, *result))
        co_return;
    const auto done = std::make_shared<bool>(false);
    // Only the entity of the request is used, so the file name is left empty.
    Platform::Backend().ListFiles(
        OneFile(*m_Service, {}).Entity,
        [result, done](const Platform::FileListResult& answer) {
            Succeed(*result);
            // An answer without a file list leaves FilesMeta unset, which DownloadAllFiles treats
            // as nothing to fetch and still a success. When there is a list, emplace starts from
            // an empty map, so entries of an earlier listing do not remain.
            if (answer.Files) {
                result->FilesMeta.emplace();
                for (const auto& [name, file] : *answer.Files)
                    result->FilesMeta->insert_or_assign(
                        name, FileMeta{file.Name, file.Address, file.Checksum, file.Modified, file.Size});
            }
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, *result);
            *done = true;
        });
    co_await Completion(done);
}

// Fills in the data but not the file's name, since the address is all it is given;
// DownloadAllFiles sets the name beforehand.
Step<> BackendStorageModule::DownloadFile(std::string url, std::shared_ptr<DownloadFileOperationResult> result) {
    if (!LoggedInCheck(ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, *result))
        co_return;
    const std::shared_ptr<Platform::HttpCall> call =
        Platform::Http().Send({.Url = std::move(url), .TimeoutSeconds = TransferSeconds});
    co_await call->Done();
    if (call->Response().Failed())
        GenerateError(call->Response().ErrorText(), ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, *result);
    else
        Succeed(*result).File.Data = ToBytes(call->Response().Body);
}

Step<> BackendStorageModule::DownloadAllFiles(std::shared_ptr<DownloadAllFilesOperationResult> result) {
    if (!LoggedInCheck(ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, *result))
        co_return;
    // Cleared before the listing, so a reused record shows no files from an earlier run if the
    // listing fails.
    result->Files.clear();

    const auto listing = std::make_shared<DownloadFilesMetaOperationResult>();
    co_await DownloadFilesMeta(listing);
    if (!listing->Success) {
        result->Success = false;
        result->Error = listing->Error;
        co_return;
    }
    if (!listing->FilesMeta) {
        Succeed(*result);
        co_return;
    }

    // One record serves every file in turn. That works because the downloads run one at a time and
    // push_back stores a copy before the next round overwrites it.
    const auto download = std::make_shared<DownloadFileOperationResult>();
    // The references into the map stay valid across the suspensions because this frame holds the
    // listing. DownloadFile checks the login again for every file, so a logout partway ends the
    // run at the next one.
    for (const auto& [name, meta] : *listing->FilesMeta) {
        download->File.Name = meta.FileName;
        co_await DownloadFile(meta.DownloadUrl, download);
        if (!download->Success) {
            // The address alone opens the file, so its grant stays out of the log.
            Log::Warning("Unable to download {0} at {1}", meta.FileName,
                         meta.DownloadUrl.substr(0, meta.DownloadUrl.find('?')));
            // All or nothing: if the third of five files fails, the two already fetched are
            // dropped and the rest are not tried, so a caller never takes a partial set for the
            // whole.
            result->Files.clear();
            result->Success = false;
            result->Error = download->Error;
            co_return;
        }
        result->Files.push_back(download->File);
    }
    Succeed(*result);
}

// Has an error code of its own, so a caller can tell this failure from that of a file download. On
// success the whole map is replaced, not merged with earlier data.
Step<> BackendStorageModule::DownloadTitleData(std::shared_ptr<DownloadTitleDataOperationResult> result) {
    if (!LoggedInCheck(ServiceErrorCodes::STORAGE_DOWNLOAD_TITLE_DATA_FAILED, *result))
        co_return;
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().GetTitleData(
        std::nullopt,
        [result, done](const std::map<std::string, std::string>& data) {
            Succeed(*result).Data = data;
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORAGE_DOWNLOAD_TITLE_DATA_FAILED, *result);
            *done = true;
        });
    co_await Completion(done);
}

} // namespace Orvo::Velmora

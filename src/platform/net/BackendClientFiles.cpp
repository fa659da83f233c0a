/*
 * Turns each file and title-data call into a JSON body for one server route and hands it to
 * Wire::Send with a reader for the answer. The reader runs later, when the answer arrives, and if
 * it throws, the caller's failed handler is told instead of done. The body becomes text before the
 * call returns, so the caller's request need not outlive it.
 */
#include "platform/net/BackendFiles.h"

#include "platform/net/BackendWire.h"

namespace Platform {
namespace {

using Json = Wire::Json;

Json EntityJson(const BackendEntity& entity) {
    return {{"Id", entity.Id}, {"Type", entity.Type}};
}

Json UploadJson(const FileUploadRequest& request) {
    return {{"Entity", EntityJson(request.Entity)}, {"FileNames", request.FileNames}};
}

FileListResult ReadFiles(const Json& result) {
    FileListResult read;
    const Json& files = Wire::Member(result, "Files");
    // A missing list leaves Files unset, while an empty object gives an engaged, empty map, so a
    // caller can tell the two apart.
    if (!files.is_object())
        return read;
    read.Files.emplace();
    // Missing texts become empty and a missing Size becomes 0, but an entry that is not an object,
    // or a Size that is not a number, throws and fails the whole list.
    for (const auto& [name, file] : files.items())
        read.Files->insert_or_assign(name, BackendFile{.Name = Wire::Text(file, "Name"),
                                                       .Address = Wire::Text(file, "Address"),
                                                       .Checksum = Wire::Text(file, "Checksum"),
                                                       .Modified = Wire::Text(file, "Modified"),
                                                       .Size = file.value("Size", std::int64_t{0})});
    return read;
}

} // namespace

void BackendClient::ListFiles(BackendEntity entity, Done<FileListResult> done, Failed failed) {
    Wire::Send<FileListResult>(*this, "ListFiles", {{"Entity", EntityJson(entity)}}, Wire::Signed, ReadFiles,
                               std::move(done), std::move(failed));
}

void BackendClient::InitiateFileUploads(const FileUploadRequest& request, Done<FileUploadResult> done, Failed failed) {
    Wire::Send<FileUploadResult>(
        *this, "StartFileUploads", UploadJson(request), Wire::Signed,
        [](const Json& result) {
            FileUploadResult read;
            // at() throws when Uploads is missing, so the caller gets a failure and not an empty
            // list of addresses.
            for (const Json& upload : result.at("Uploads"))
                read.Uploads.push_back({.Name = Wire::Text(upload, "Name"), .Address = Wire::Text(upload, "Address")});
            return read;
        },
        std::move(done), std::move(failed));
}

void BackendClient::FinalizeFileUploads(const FileUploadRequest& request, Done<FileListResult> done, Failed failed) {
    Wire::Send<FileListResult>(*this, "FinishFileUploads", UploadJson(request), Wire::Signed, ReadFiles,
                               std::move(done), std::move(failed));
}

// The content of the answer is ignored: once it parses as JSON, done gets true. It never gets
// false, as a failed abort goes to the other handler.
void BackendClient::AbortFileUploads(const FileUploadRequest& request, Done<bool> done, Failed failed) {
    Wire::Send<bool>(
        *this, "AbortFileUploads", UploadJson(request), Wire::Signed, [](const Json&) { return true; }, std::move(done),
        std::move(failed));
}

void BackendClient::GetTitleData(std::optional<std::vector<std::string>> keys,
                                 Done<std::map<std::string, std::string>> done, Failed failed) {
    // Must start as an object: a default Json would be sent as null when there are no keys. An
    // engaged but empty list is still sent, as [].
    Json body = Json::object();
    if (keys)
        body["Keys"] = *keys;
    Wire::Send<std::map<std::string, std::string>>(
        *this, "GetTitleData", body, Wire::Signed,
        [](const Json& result) {
            std::map<std::string, std::string> data;
            // A value that is not a string throws here and loses the whole answer, not just its
            // own key.
            for (const auto& [key, value] : result.at("Data").items())
                data[key] = value.get<std::string>();
            return data;
        },
        std::move(done), std::move(failed));
}

} // namespace Platform

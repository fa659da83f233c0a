/*
 * Keeps named files either as real files or as Base64 texts under preference keys. Both turn a
 * request into a location through LocationOf, which calls back into their own GetAbsolutePath. The
 * file adapter hands its transfers to asynchronous calls and answers from their completion, while
 * the preferences adapter answers before it returns.
 */
#include "core/io/DeviceAdapters.h"

#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Preferences.h"

namespace Orvo::Velmora {

void PersistentDataIOSystemAdapter::Exist(const FileRequest& request, Answered existSucceded, Failed) {
    if (existSucceded)
        existSucceded(Files::Exists(LocationOf(request)));
}

std::string PersistentDataIOSystemAdapter::GetAbsolutePath(std::string_view relativePath) const {
    return CombinePaths(Application::PersistentDataFolder().string(), relativePath);
}

MaybeError PersistentDataIOSystemAdapter::Rename(const FileRequest& request, const std::string& newName) const {
    // The new name is paired with the old FilePath, so the file stays in its folder.
    if (const Files::Result result = Files::Rename(LocationOf(request), LocationOf({newName, request.FilePath}));
        !result)
        return Error{Error::Codes::InvalidArgument, result.Error};
    return std::nullopt;
}

void PersistentDataIOSystemAdapter::PerformWrite(FileWriteRequest request, Succeeded writeSucceeded,
                                                 Failed writeFailed) {
    // The callbacks are captured by copy, because the transfer may finish after this method has
    // returned.
    Files::ReplaceAsync(LocationOf(request), std::move(request.Data), [=](Files::Result result) {
        if (result)
            writeSucceeded();
        else
            writeFailed({Error::Codes::InvalidArgument, std::move(result.Error)});
    });
}

void PersistentDataIOSystemAdapter::PerformRead(const FileRequest& request, Loaded loadSucceeded, Failed loadFailed) {
    // Checked before the cast below, which would turn -1 into a huge unsigned offset.
    if (request.Offset < 0)
        return loadFailed(RangeError(request));
    // No count means reading to the end, so 0 and negative counts both become nullopt.
    const auto count = request.Count > 0 ? std::optional(static_cast<size_t>(request.Count)) : std::nullopt;
    Files::ReadAsync(LocationOf(request), static_cast<size_t>(request.Offset), count, [=](Files::ReadResult result) {
        if (result)
            loadSucceeded({std::move(result.Data)});
        else
            loadFailed({Error::Codes::InvalidArgument, std::move(result.Error)});
    });
}

void PlayerPrefsIOSystemAdapter::Exist(const FileRequest& request, Answered existSucceded, Failed) {
    if (existSucceded)
        existSucceded(FileExist(LocationOf(request)));
}

std::string PlayerPrefsIOSystemAdapter::GetAbsolutePath(std::string_view relativePath) const {
    return CombinePaths(PathBase, relativePath);
}

bool PlayerPrefsIOSystemAdapter::FileExist(std::string_view key) {
    return Preferences::HasKey(key);
}

void PlayerPrefsIOSystemAdapter::PerformWrite(FileWriteRequest request, Succeeded writeSucceeded, Failed) {
    // Preferences hold text, so arbitrary bytes are encoded first. The previous value under the
    // key is replaced whole.
    Preferences::SetString(LocationOf(request), Base64::Encode(request.Data));
    writeSucceeded();
}

void PlayerPrefsIOSystemAdapter::PerformRead(const FileRequest& request, Loaded loadSucceeded, Failed loadFailed) {
    const std::string key = LocationOf(request);
    // Tells a missing key apart from a stored empty text, which could otherwise pass for an empty
    // file.
    if (!FileExist(key))
        return loadFailed({Error::Codes::InvalidArgument, "File " + key + " not found"});
    const std::optional<Bytes> stored = Base64::Decode(Preferences::GetString(key));
    if (!stored)
        return loadFailed({Error::Codes::InvalidData, "File " + key + " is not Base64"});
    // The range counts decoded bytes, not Base64 characters, so the whole text is decoded before
    // it is cut.
    const std::optional<ByteView> range = request.RangeOf(*stored);
    if (!range)
        return loadFailed(RangeError(request));
    // Copied out, because the range is only a view into the local decoded bytes.
    loadSucceeded({Bytes(range->begin(), range->end())});
}

} // namespace Orvo::Velmora

// The two places on the device where files can be kept.
#pragma once

#include "core/io/IOSystemAdapter.h"

namespace Orvo::Velmora {

/// Real files under the persistent-data folder, transferred off the main thread. A write that fails half-way leaves
/// the old file whole.
class PersistentDataIOSystemAdapter final : public IOSystemAdapter {
public:
    void Exist(const FileRequest& request, Answered existSucceded, Failed existFailed) override;
    std::string GetAbsolutePath(std::string_view relativePath) const override;
    /// Gives the file another name in its folder, at once. Refuses to replace a file.
    MaybeError Rename(const FileRequest& request, const std::string& newName) const;

private:
    void PerformWrite(FileWriteRequest request, Succeeded writeSucceeded, Failed writeFailed) override;
    void PerformRead(const FileRequest& request, Loaded loadSucceeded, Failed loadFailed) override;
};

/// Base64 texts in the stored preferences, which reach the disk only when those are saved.
class PlayerPrefsIOSystemAdapter final : public IOSystemAdapter {
public:
    void Exist(const FileRequest& request, Answered existSucceded, Failed existFailed) override;
    /// A preference key.
    std::string GetAbsolutePath(std::string_view relativePath) const override;
    static bool FileExist(std::string_view key);

    std::string PathBase; ///< The start of every key.

private:
    void PerformWrite(FileWriteRequest request, Succeeded writeSucceeded, Failed writeFailed) override;
    void PerformRead(const FileRequest& request, Loaded loadSucceeded, Failed loadFailed) override;
};

} // namespace Orvo::Velmora

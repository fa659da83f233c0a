// The operations by which anything reaches the disk. They pass through one interface so that a test can make each
// fail in turn; the game itself uses Files.h.
#pragma once

#include "platform/device/Bytes.h"

#include <filesystem>
#include <system_error>

namespace Platform {

/// The real disk. Any thread may call it.
class FileWriter {
public:
    using Path = std::filesystem::path;
    enum class Mode { Truncate, Append };

    virtual ~FileWriter() = default;

    virtual std::error_code CreateFolders(const Path& folder);
    virtual std::error_code Open(const Path& path, Mode mode, int& file);
    /// Writes all of the bytes or fails.
    virtual std::error_code Write(int file, ByteView bytes);
    /// Returns once the bytes are on the medium.
    virtual std::error_code Flush(int file);
    /// The file is closed even when this fails.
    virtual std::error_code Close(int file);
    virtual std::error_code Rename(const Path& from, const Path& to);
    /// Makes a rename in the folder outlast a power cut.
    virtual std::error_code FlushFolder(const Path& folder);
    /// A missing file is no error.
    virtual std::error_code Remove(const Path& path);

    static FileWriter& Current();
    /// Puts a writer in the disk's place (null restores it) and returns the one it replaces.
    static FileWriter* Install(FileWriter* writer);
};

} // namespace Platform

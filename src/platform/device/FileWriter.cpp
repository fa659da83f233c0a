/*
 * Each operation wraps a system or std::filesystem call and turns its failure into an error code.
 * Callers take the writer from Current, which gives the installed replacement or else the one
 * static disk object. A file is written by Open, Write, perhaps Flush, then Close on the same
 * descriptor. FlushFolder comes after Rename, because a file's name is stored in its folder and
 * not in the file.
 */
#include "platform/device/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace Platform {
namespace {

constexpr mode_t NewFilePermissions = 0666; // Less the user's mask.

FileWriter disk;
std::atomic<FileWriter*> installed = nullptr;

// Call it straight after the system call, before anything else can overwrite errno.
std::error_code ErrorOf(ssize_t result) {
    return result < 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
}

} // namespace

std::error_code FileWriter::CreateFolders(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

std::error_code FileWriter::Open(const Path& path, Mode mode, int& file) {
    file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC),
                NewFilePermissions);
    return ErrorOf(file);
}

std::error_code FileWriter::Write(int file, ByteView bytes) {
    // One call may take fewer bytes than it was given: if 4 of 10 are written, the next turn
    // offers the other 6. An interrupted call wrote nothing and is simply repeated.
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written >= 0)
            bytes = bytes.subspan(written);
        else if (errno != EINTR)
            return ErrorOf(written);
    }
    return {};
}

std::error_code FileWriter::Flush(int file) {
    return ErrorOf(fsync(file));
}

std::error_code FileWriter::Close(int file) {
    return ErrorOf(close(file));
}

std::error_code FileWriter::Rename(const Path& from, const Path& to) {
    return ErrorOf(std::rename(from.c_str(), to.c_str()));
}

std::error_code FileWriter::FlushFolder(const Path& folder) {
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        return ErrorOf(file);
    const std::error_code error = ErrorOf(fsync(file));
    close(file);
    // Some file systems have no such operation, and there is nothing more that one could do on them.
    return error == std::errc::invalid_argument ? std::error_code() : error;
}

std::error_code FileWriter::Remove(const Path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return error;
}

FileWriter& FileWriter::Current() {
    // Loaded once, so that the test and the use see the same pointer even if Install runs in
    // between.
    FileWriter* writer = installed;
    return writer ? *writer : disk;
}

// The pointer is not owned: the writer must outlive its installation and the calls still running
// on it.
FileWriter* FileWriter::Install(FileWriter* writer) {
    return installed.exchange(writer);
}

} // namespace Platform

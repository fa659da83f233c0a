// Reading and writing whole files. Nothing here throws: a result carries the system's message.
#pragma once

#include "platform/device/Bytes.h"

#include <filesystem>
#include <functional>

namespace Platform::Files {

using Path = std::filesystem::path;

struct Result {
    explicit operator bool() const { return Error.empty(); }

    std::string Error; ///< Empty on success; otherwise it names the file.
};

struct ReadResult : Result {
    Bytes Data;
};

/// False for a folder.
bool Exists(const Path& path);

/// Reads `count` bytes from `offset`, or everything from there. A range that the file does not hold is an error.
ReadResult Read(const Path& path, size_t offset = 0, std::optional<size_t> count = std::nullopt);

/// Makes the bytes the file's whole content, creating it and its folders if need be. Whatever goes wrong, the file
/// holds the old content or the new: the bytes go to a temporary file, which is flushed and then renamed.
[[nodiscard]] Result Replace(const Path& path, ByteView bytes);
/// As Replace, for what can be had again, such as a download that is kept to save the next one: a program that stops
/// half-way still leaves the old content or the new, but nothing waits for the medium, so that after a power cut the
/// file may be short or empty. A reader must tell such a file from a sound one.
[[nodiscard]] Result ReplaceUnflushed(const Path& path, ByteView bytes);
/// For logs: creates the file and its folders if need be, and does not wait for the medium.
[[nodiscard]] Result Append(const Path& path, ByteView bytes);
/// A missing file is no error.
Result Remove(const Path& path);
/// Gives the file another name in its folder, in a way that outlasts a power cut. Refuses to replace a file.
[[nodiscard]] Result Rename(const Path& from, const Path& to);
/// Removes what a replacement that a crash or a power cut interrupted left in the folder or below it, and returns
/// how many. For the start of the program, before anything is written there.
int RemoveStaleTemporaries(const Path& folder);

// These work on another thread, in the order asked, and call back on the main thread at the start of a later frame.
// The caller may be gone by then, so a callback must hold a Ref or a shared pointer, never `this`.
void ReadAsync(Path path, std::function<void(ReadResult)> done);
void ReadAsync(Path path, size_t offset, std::optional<size_t> count, std::function<void(ReadResult)> done);
void ReplaceAsync(Path path, Bytes bytes, std::function<void(Result)> done);

} // namespace Platform::Files

/*
 * Changes go through the current FileWriter, while reads use stdio directly. Both forms of Replace
 * share ReplaceFile, which writes a temporary beside the target and renames it over the target;
 * Append writes to the target itself. Errors travel inside as std::error_code, and ResultOf turns
 * them into messages at the public functions. ReplaceFile and IsTemporary must agree on the
 * temporary's name, or RemoveStaleTemporaries misses what a crash left behind.
 */
#include "platform/device/Files.h"

#include "platform/device/FileWriter.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace Platform::Files {
namespace {

// No error gives an empty text, which Result takes for success.
Result ResultOf(std::error_code error, std::string_view verb, const Path& path) {
    return {error ? fmt::format("Cannot {} {}: {}", verb, path.string(), error.message()) : std::string()};
}

constexpr std::string_view TemporaryExtension = ".tmp";

/// "<file>.<thread id>.tmp", as Replace names them.
bool IsTemporary(const Path& path) {
    const std::string name = path.filename().string();
    if (!name.ends_with(TemporaryExtension))
        return false;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - TemporaryExtension.size());
    // "save.123.tmp" has the stem "save.123", with its last dot at 4 and digits after it, so it
    // matches. "notes.tmp" has no second dot, ".123.tmp" nothing before it and "save..tmp" no
    // digits, so these are left alone.
    const size_t dot = stem.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < stem.size() &&
           stem.find_first_not_of("0123456789", dot + 1) == std::string_view::npos;
}

// A bare file name has an empty parent path, which can be neither created nor opened, so the
// current folder stands in for it.
Path FolderOf(const Path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

std::error_code ReadRange(const Path& path, size_t offset, std::optional<size_t> count, Bytes& bytes) {
    const auto closeFile = [](std::FILE* file) { std::fclose(file); };
    // The "e" closes the file in any program started meanwhile, as O_CLOEXEC does.
    const std::unique_ptr<std::FILE, decltype(closeFile)> file(std::fopen(path.c_str(), "rbe"));
    if (!file)
        return {errno, std::generic_category()};

    std::error_code error;
    const size_t size = std::filesystem::file_size(path, error);
    if (error)
        return error;
    // The offset is tested first, so that the subtraction cannot wrap; adding offset and count
    // could. With 100 bytes and offset 90, a count of 20 exceeds the 10 that remain and fails.
    // Offset 100 without a count succeeds with no bytes.
    if (offset > size || count.value_or(0) > size - offset)
        return std::make_error_code(std::errc::invalid_seek);

    bytes.resize(count.value_or(size - offset));
    // An empty range needs no read. A file that shrank after its size was taken gives a short
    // read, and the partial bytes are dropped.
    if (!bytes.empty() && (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
                           std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())) {
        bytes.clear();
        return std::make_error_code(std::errc::io_error);
    }
    return {};
}

std::error_code WriteFile(FileWriter& writer, const Path& path, FileWriter::Mode mode, ByteView bytes, bool flush) {
    int file = -1;
    if (const std::error_code error = writer.CreateFolders(FolderOf(path)))
        return error;
    if (const std::error_code error = writer.Open(path, mode, file))
        return error;
    std::error_code error = writer.Write(file, bytes);
    if (!error && flush)
        error = writer.Flush(file);
    // Closed even after a failed write, so that the descriptor is not leaked. The earlier error is
    // the one reported; a failed close counts too, as a late write error may show only there.
    const std::error_code closeError = writer.Close(file);
    return error ? error : closeError;
}

/// With `flush`, the bytes and the rename are on the medium when it returns.
std::error_code ReplaceFile(const Path& path, ByteView bytes, bool flush) {
    FileWriter& writer = FileWriter::Current();
    // Named after the thread, so that two writers of one file never share a temporary.
    const Path temporary = fmt::format("{}.{}{}", path.string(), gettid(), TemporaryExtension);
    // The temporary lies in the target's folder, because a rename works only within one file
    // system, where it swaps the old content for the new in one step.
    std::error_code error = WriteFile(writer, temporary, FileWriter::Mode::Truncate, bytes, flush);
    if (!error)
        error = writer.Rename(temporary, path);
    // The removal's own result is dropped in favour of the error that led to it. If only
    // FlushFolder fails, the caller gets an error although the new content is already in place.
    if (error)
        writer.Remove(temporary);
    else if (flush)
        error = writer.FlushFolder(FolderOf(path));
    return error;
}

} // namespace

bool Exists(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

ReadResult Read(const Path& path, size_t offset, std::optional<size_t> count) {
    Bytes bytes;
    const std::error_code error = ReadRange(path, offset, count, bytes);
    return {ResultOf(error, "read", path), std::move(bytes)};
}

Result Replace(const Path& path, ByteView bytes) {
    return ResultOf(ReplaceFile(path, bytes, true), "write", path);
}

Result ReplaceUnflushed(const Path& path, ByteView bytes) {
    return ResultOf(ReplaceFile(path, bytes, false), "write", path);
}

Result Append(const Path& path, ByteView bytes) {
    return ResultOf(WriteFile(FileWriter::Current(), path, FileWriter::Mode::Append, bytes, false), "write", path);
}

Result Remove(const Path& path) {
    return ResultOf(FileWriter::Current().Remove(path), "remove", path);
}

Result Rename(const Path& from, const Path& to) {
    std::error_code error;
    // When the system cannot tell whether the target exists, nothing is renamed either.
    if (std::filesystem::exists(to, error) || error)
        return ResultOf(error ? error : std::make_error_code(std::errc::file_exists), "rename to", to);
    FileWriter& writer = FileWriter::Current();
    error = writer.Rename(from, to);
    if (!error)
        error = writer.FlushFolder(FolderOf(to));
    return ResultOf(error, "rename", from);
}

int RemoveStaleTemporaries(const Path& folder) {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened ends the walk at once with 0. Each increment sets the error
    // anew, so a failed type query skips just that entry.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && IsTemporary(entry->path()) && !FileWriter::Current().Remove(entry->path()))
            ++removed;
    }
    return removed;
}

} // namespace Platform::Files

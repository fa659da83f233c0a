#include "platform/assets/delivery/Bundle.h"

#include "platform/assets/delivery/ContentError.h"
#include "platform/device/Crypto.h"
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace Platform {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

constexpr zip_uint16_t FirstOfJanuary1980 = 1 << 5 | 1;

Source SourceOver(std::string_view bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free};
}

/// The archive takes a share of the source.
zip_t* OpenSource(const Source& source, int flags) {
    zip_t* archive = source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr;
    if (archive)
        zip_source_keep(source.get());
    return archive;
}

void Require(bool succeeded) {
    if (!succeeded)
        throw ContentError("A bundle could not be packed");
}

// Images and sounds hardly shrink, and are stored as they are, which loads them quicker. Meshes, lines and text
// shrink to a third or less, and inflate in a few milliseconds a megabyte.
bool Shrinks(std::string_view path) {
    for (const std::string_view kept : {".png", ".jpg", ".jpeg", ".wav", ".ogg"})
        if (path.ends_with(kept))
            return false;
    return true;
}

void AddFile(zip_t* archive, const std::string& path, std::string_view bytes) {
    Source source = SourceOver(bytes);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    Require(index >= 0);
    std::ignore = source.release();
    const bool shrinks = Shrinks(path);
    Require(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), shrinks ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     shrinks ? 6 : 0) == 0);
    Require(zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, FirstOfJanuary1980, 0) == 0);
}

std::string ReadWhole(zip_source_t* source) {
    zip_stat_t stat;
    Require(zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0);
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    Require(std::cmp_equal(read, bytes.size()));
    return bytes;
}

} // namespace

void Bundle::CloseArchive::operator()(zip* archive) const {
    zip_discard(archive);
}

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    std::shared_ptr<Bundle> bundle(new Bundle(file.string(), {}));
    bundle->Adopt(zip_open(file.c_str(), ZIP_RDONLY, nullptr));
    return bundle;
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string name, std::string bytes) {
    std::shared_ptr<Bundle> bundle(new Bundle(std::move(name), std::move(bytes)));
    // The library would take no bytes for an empty archive.
    bundle->Adopt(bundle->m_bytes.empty() ? nullptr : OpenSource(SourceOver(bundle->m_bytes), ZIP_RDONLY));
    return bundle;
}

void Bundle::Adopt(zip* archive) {
    if (!archive)
        throw ContentError(fmt::format("The bundle {0} is missing or damaged", m_name));
    m_archive.reset(archive);
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        if (const char* path = zip_get_name(archive, index, ZIP_FL_ENC_RAW))
            m_entries.emplace(path, index);
    }
}

std::string Bundle::Read(std::string_view path) const {
    const auto entry = m_entries.find(path);
    if (entry == m_entries.end())
        throw DataError(fmt::format("{0}: no such file in the bundle {1}", path, m_name));

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_archive.get(), entry->second, 0),
                                                                  &zip_fclose);
    // The size that the archive states is not trusted: it only sizes the string, within the bound, so that a large file
    // is not copied as it grows. The library checks the CRC when it meets the end of the file.
    std::string bytes;
    if (zip_stat_t stat; zip_stat_index(m_archive.get(), entry->second, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.reserve(static_cast<size_t>(std::min<std::uint64_t>(stat.size, MaxFileBytes)));
    std::array<char, 64 << 10> chunk;
    while (file && bytes.size() <= MaxFileBytes) {
        const zip_int64_t read = zip_fread(file.get(), chunk.data(), chunk.size());
        if (read == 0)
            return bytes;
        if (read < 0)
            break;
        bytes.append(chunk.data(), static_cast<size_t>(read));
    }
    throw DataError(fmt::format("{0}: damaged in the bundle {1}", path, m_name));
}

std::vector<std::string> Bundle::List() const {
    std::vector<std::string> paths;
    for (const auto& [path, index] : m_entries)
        paths.push_back(path);
    return paths;
}

std::string Bundle::Pack(const std::map<std::string, std::string>& files) {
    // One at a time: while the content build's jobs packed several at once, the library now and then refused to open
    // the new archive's buffer for writing ("Read-only archive"), about once in a hundred runs of the packing tests.
    static std::mutex packing;
    const std::scoped_lock lock(packing);
    const Source buffer = SourceOver({});
    std::unique_ptr<zip, CloseArchive> archive(OpenSource(buffer, ZIP_TRUNCATE));
    Require(archive && !files.empty());
    for (const auto& [path, bytes] : files)
        AddFile(archive.get(), path, bytes);
    Require(zip_close(archive.get()) == 0);
    std::ignore = archive.release();
    return ReadWhole(buffer.get());
}

std::string ContentHash(std::string_view bytes) {
    const Crypto::Sha256Digest digest = Crypto::Sha256(AsBytes(bytes));
    return ToHex(ByteView(digest).first(digest.size() / 2));
}

BundleRequest DescribeBundle(std::string name, std::string_view bytes) {
    return {.Name = std::move(name),
            .Hash = ContentHash(bytes),
            .Crc = Crypto::Crc32(AsBytes(bytes)),
            .Size = bytes.size()};
}

} // namespace Platform

/*
 * Stores each bundle version as a file whose path comes from its name and hash, and holds no state
 * in memory, so every answer reflects the disk at that moment. Bytes become a Bundle only through
 * Verified, both when they are stored and each time they are opened again. Store also clears the
 * other versions of the same name, which it finds by listing that name's folder.
 */
#include "platform/assets/delivery/BundleCache.h"

#include "platform/assets/delivery/ContentCatalog.h"
#include "platform/assets/delivery/ContentError.h"
#include "platform/device/Application.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"

namespace Platform::BundleCache {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Extension = ".zip";

// Plain names contain no dots or separators, so the result stays below Folder(): "maps" and "ab12"
// give maps/ab12.zip.
fs::path FileOf(const std::string& name, const std::string& hash) {
    if (!IsPlainName(name) || !IsPlainName(hash))
        throw ContentError("A bundle's name and hash must be plain names");
    return Folder() / name / (hash + std::string(Extension));
}

// The size is compared first, so a truncated file is refused without computing its CRC.
std::shared_ptr<Bundle> Verified(const BundleRequest& request, std::string bytes) {
    if (bytes.size() != request.Size || Crypto::Crc32(AsBytes(bytes)) != request.Crc)
        throw ContentError(fmt::format("The bundle {0} has the wrong checksum", request.Name));
    return Bundle::FromBytes(request.Name, std::move(bytes));
}

} // namespace

fs::path Folder() {
    return Application::PersistentDataFolder() / "Content" / "bundles";
}

bool Contains(const BundleRequest& request) {
    std::error_code error;
    // Only the size is compared, so Open can still reject the file. For a missing file, file_size
    // returns the largest uintmax_t, far above the Bundle::MaxBytes that a catalog may state.
    return fs::file_size(FileOf(request.Name, request.Hash), error) == request.Size;
}

std::shared_ptr<Bundle> Open(const BundleRequest& request) {
    const fs::path file = FileOf(request.Name, request.Hash);
    if (!Files::Exists(file))
        return nullptr;
    try {
        return Verified(request, std::string(AsText(Files::Read(file).Data)));
    } catch (const ContentError& error) {
        Log::Error("{0}, and is dropped from the cache", error.what());
        Files::Remove(file);
        return nullptr;
    }
}

std::shared_ptr<Bundle> Store(const BundleRequest& request, std::string_view bytes) {
    const std::shared_ptr<Bundle> bundle = Verified(request, std::string(bytes));
    if (const Files::Result written = Files::Replace(FileOf(request.Name, request.Hash), AsBytes(bytes)); !written)
        throw ContentError(written.Error);
    // Older versions go only after the new file is written, so a failed write leaves them usable.
    for (const std::string& hash : Versions(request.Name)) {
        if (hash != request.Hash)
            ClearVersion(request.Name, hash);
    }
    return bundle;
}

std::vector<std::string> Versions(const std::string& name) {
    std::vector<std::string> hashes;
    if (!IsPlainName(name))
        return hashes;
    std::error_code error;
    // A missing folder sets the error and gives an end iterator, so the result is empty.
    for (const fs::path& file : fs::directory_iterator(Folder() / name, error)) {
        // Skipping stems that are not plain keeps FileOf from throwing when ClearVersion gets
        // these hashes back.
        if (file.extension() == Extension && IsPlainName(file.stem().string()))
            hashes.push_back(file.stem().string());
    }
    std::ranges::sort(hashes);
    return hashes;
}

void ClearVersion(const std::string& name, const std::string& hash) {
    Files::Remove(FileOf(name, hash));
}

void ClearAllVersions(const std::string& name) {
    for (const std::string& hash : Versions(name))
        ClearVersion(name, hash);
}

void Clear() {
    std::error_code error;
    fs::remove_all(Folder(), error);
    if (error)
        Log::Error("The bundle cache could not be cleared: {0}", error.message());
}

} // namespace Platform::BundleCache

// A bundle is a zip archive of content files under their paths. Nothing is ever extracted from it to the disk.
#pragma once

#include "platform/assets/ContentSource.h"
#include "platform/assets/delivery/ResourceLocation.h"

struct zip;

namespace Platform {

class Bundle final : public ContentSource {
public:
    static constexpr std::uint64_t MaxBytes = 1ull << 40;
    static constexpr std::uint64_t MaxFileBytes = 256ull << 20;

    /// Both throw ContentError for what is not an archive. Each file is checked against its own CRC when it is read.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    static std::shared_ptr<Bundle> FromBytes(std::string name, std::string bytes);

    /// The archive of the files, by path. The same files always give the same bytes.
    static std::string Pack(const std::map<std::string, std::string>& files);

    bool Contains(std::string_view path) const override { return m_entries.contains(path); }
    std::string Read(std::string_view path) const override;
    std::vector<std::string> List() const override;

private:
    struct CloseArchive {
        void operator()(zip* archive) const;
    };

    Bundle(std::string name, std::string bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}
    void Adopt(zip* archive);

    std::string m_name;
    std::string m_bytes; ///< The archive, when it is not read from a file.
    std::unique_ptr<zip, CloseArchive> m_archive;
    std::map<std::string, std::uint64_t, std::less<>> m_entries;
};

/// Names a version of a bundle or a catalog: the first half of its SHA-256, in hexadecimal.
std::string ContentHash(std::string_view bytes);
/// What a catalog says of a bundle with these bytes.
BundleRequest DescribeBundle(std::string name, std::string_view bytes);

} // namespace Platform

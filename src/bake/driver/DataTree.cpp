/*
 * Looks files up across the folders of a tree and writes whole files to disk. List and Read both
 * walk the roots in order, so Read settles a shared address by the first root that holds it, while
 * List reports it once.
 */
#include "bake/driver/DataTree.h"

#include <fnmatch.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace Orvo::Bake {

namespace fs = std::filesystem;

bool DataTree::Matches(std::string_view pattern, const std::string& address) {
    return fnmatch(std::string(pattern).c_str(), address.c_str(), pattern.ends_with("**") ? 0 : FNM_PATHNAME) == 0;
}

std::vector<std::string> DataTree::List(std::string_view pattern) const {
    // Only the folder before the first star is walked: "tracks/al*" gives "tracks".
    const fs::path folder = fs::path(pattern.substr(0, pattern.find('*'))).parent_path();
    std::set<std::string> found;
    for (const fs::path& root : m_roots) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string address = entry.path().lexically_relative(root).generic_string();
            if (entry.is_regular_file() && Matches(pattern, address))
                found.insert(std::move(address));
        }
    }
    return {found.begin(), found.end()};
}

std::optional<std::string> DataTree::Read(const std::string& address) const {
    for (const fs::path& root : m_roots) {
        const fs::path path = root / address;
        if (!fs::is_regular_file(path))
            continue;
        // An empty file yields an empty string, not nullopt, which callers take for a missing
        // file.
        std::string bytes(fs::file_size(path), '\0');
        if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            throw std::runtime_error("cannot read " + path.string());
        return bytes;
    }
    return std::nullopt;
}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on closing, so the check for failure has to follow
    // it.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace Orvo::Bake

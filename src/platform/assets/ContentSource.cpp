#include "platform/assets/ContentSource.h"

#include "platform/reflect/DataNode.h"

#include <algorithm>
#include <fstream>

namespace Platform {

namespace fs = std::filesystem;

bool FolderSource::Contains(std::string_view path) const {
    const fs::path relative(path);
    std::error_code ignored;
    return relative.is_relative() && std::ranges::find(relative, "..") == relative.end() &&
           fs::is_regular_file(m_root / relative, ignored);
}

std::string FolderSource::Read(std::string_view path) const {
    std::ifstream file;
    if (Contains(path))
        file.open(m_root / path, std::ios::binary | std::ios::ate);
    std::string bytes(file.is_open() ? static_cast<size_t>(std::max<std::streamoff>(file.tellg(), 0)) : 0, '\0');
    if (!file.is_open() || !file.seekg(0).read(bytes.data(), std::ssize(bytes)))
        throw DataError(std::string(path) + " cannot be read");
    return bytes;
}

std::vector<std::string> FolderSource::List() const {
    std::vector<std::string> paths;
    std::error_code missingFolder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root, missingFolder))
        if (entry.is_regular_file())
            paths.push_back(entry.path().lexically_relative(m_root).generic_string());
    std::ranges::sort(paths);
    return paths;
}

std::string MemorySource::Read(std::string_view path) const {
    const auto found = m_files.find(path);
    if (found == m_files.end())
        throw DataError(std::string(path) + " cannot be read");
    return found->second;
}

std::vector<std::string> MemorySource::List() const {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : m_files)
        paths.push_back(path);
    return paths;
}

} // namespace Platform

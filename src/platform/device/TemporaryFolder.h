// A new, empty folder of its own, removed with all that it holds when this object goes.
#pragma once

#include <filesystem>

namespace Platform {

class TemporaryFolder {
public:
    /// Throws std::system_error when the system has no place for it.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace Platform

// Where the asset store gets its files. A path is relative and uses "/": "views/pause.yaml".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ContentSource {
public:
    virtual ~ContentSource() = default;

    virtual bool Contains(std::string_view path) const = 0;
    /// The file's bytes. Throws DataError.
    virtual std::string Read(std::string_view path) const = 0;
    /// Every path, sorted.
    virtual std::vector<std::string> List() const = 0;
};

/// The files below a folder. A path that would leave the folder is not among them.
class FolderSource final : public ContentSource {
public:
    explicit FolderSource(std::filesystem::path root) : m_root(std::move(root)) {}

    bool Contains(std::string_view path) const override;
    std::string Read(std::string_view path) const override;
    std::vector<std::string> List() const override;

private:
    std::filesystem::path m_root;
};

class MemorySource final : public ContentSource {
public:
    void Write(std::string path, std::string bytes) { m_files[std::move(path)] = std::move(bytes); }

    bool Contains(std::string_view path) const override { return m_files.contains(path); }
    std::string Read(std::string_view path) const override;
    std::vector<std::string> List() const override;

private:
    std::map<std::string, std::string, std::less<>> m_files;
};

} // namespace Platform

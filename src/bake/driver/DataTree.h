// Several folders seen as one tree of addresses ("tracks/aldmere.yaml"). Where two hold the same address, the first
// folder wins.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Bake {

class DataTree {
public:
    explicit DataTree(std::vector<std::filesystem::path> roots) : m_roots(std::move(roots)) {}

    /// In a pattern `*` stands for part of one name. A pattern that ends in `**` takes everything that starts as it
    /// does, at any depth.
    static bool Matches(std::string_view pattern, const std::string& address);

    /// Sorted.
    std::vector<std::string> List(std::string_view pattern) const;
    /// None when there is no such file. An absolute path (a font of the system) is read as it stands.
    std::optional<std::string> Read(const std::string& address) const;
    const std::vector<std::filesystem::path>& Roots() const { return m_roots; }

private:
    std::vector<std::filesystem::path> m_roots;
};

/// Makes the folders on the way; throws when the file cannot be written whole.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace Orvo::Bake

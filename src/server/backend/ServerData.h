// The backend's rules, as text data shipped with the content: each JSON file of the folder, by its name without
// extension ("backend" for backend.json, "career/rules" for career/rules.json). Read once, when the server starts.
// Beside the authored rules, those that the build makes may lie in a folder of their own, with the same layout.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Orvo::Server {

class ServerData {
public:
    /// Throws, naming the file, when one does not parse.
    explicit ServerData(std::filesystem::path folder, std::filesystem::path built = {});

    /// Throws when there is no such file.
    const nlohmann::json& Get(std::string_view name) const;
    bool Has(std::string_view name) const { return m_files.contains(name); }
    /// For files that are not JSON, such as those the server publishes as they are.
    const std::filesystem::path& Folder() const { return m_folder; }
    /// The build's own rules, when they are not in Folder(); else empty.
    const std::filesystem::path& BuiltFolder() const { return m_built; }

private:
    void Read(const std::filesystem::path& folder);

    std::filesystem::path m_folder;
    std::filesystem::path m_built;
    std::map<std::string, nlohmann::json, std::less<>> m_files;
};

} // namespace Orvo::Server

// The backend's rules, as text data shipped with the content: each JSON file of the folder, by its name without
// extension ("backend" for backend.json, "career/rules" for career/rules.json). Read once, when the server starts.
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
    explicit ServerData(std::filesystem::path folder);

    /// Throws when there is no such file.
    const nlohmann::json& Get(std::string_view name) const;
    bool Has(std::string_view name) const { return m_files.contains(name); }
    /// For files that are not JSON, such as those the server publishes as they are.
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::map<std::string, nlohmann::json, std::less<>> m_files;
};

} // namespace Orvo::Server

/*
 * Loads every .json file under one or two folders into a map while the object is constructed.
 * Nothing changes the map afterwards, so a reference from Get stays valid as long as the object
 * lives.
 */
#include "server/backend/ServerData.h"

#include "server/backend/JsonText.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Orvo::Server {

ServerData::ServerData(std::filesystem::path folder, std::filesystem::path built)
    : m_folder(std::move(folder)), m_built(std::move(built)) {
    Read(m_folder);
    if (!m_built.empty())
        Read(m_built); // The authored files come first.
}

void ServerData::Read(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error(fmt::format("The server's data folder {0} is missing", folder.string()));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json parsed = ParseJson(text.str());
        // A file that could not be opened is caught here too, so construction fails instead of
        // going on without it.
        if (!file || parsed.is_discarded())
            throw std::runtime_error(
                fmt::format("{0}: not readable as JSON, or nested too deeply", entry.path().string()));
        std::string name = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        // An entry that is already there is kept: if both folders hold career/rules.json, the one
        // from the folder read first wins.
        m_files.emplace(std::move(name), std::move(parsed));
    }
}

const nlohmann::json& ServerData::Get(std::string_view name) const {
    const auto found = m_files.find(name);
    if (found == m_files.end())
        throw std::runtime_error(fmt::format("The server has no data file {0}.json", name));
    return found->second;
}

} // namespace Orvo::Server

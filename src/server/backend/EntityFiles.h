// The files that a player keeps on the backend: the cloud copies of the game's player data, one file a name, owned by
// the player's entity. The bytes are opaque here, and are never changed.
//
// An upload takes three steps, so that the stored copy is always a whole one: initiating it records a pending upload
// and hands out an address to PUT the bytes to; the PUT keeps them aside; finalizing puts them in place of the old
// copy, in one transaction. Until it is finalized or aborted, a pending upload of a name refuses another (1350). A
// server that is stopped at any step keeps the old copy or the new one.
//
// A player keeps a few files of a few MiB: an upload that would pass the number of files or the bytes that he may keep,
// counting the uploads that are pending, is refused (1014), and the old copy stays.
//
// The PUT and the GET of the bytes carry no token: their address itself is the grant, signed with a key that lives as
// long as the server and valid for a few minutes. An upload's address is good for that one upload only.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Server {

class Arguments;
class Database;
class PathSigner;
class Transaction;

/// The answer to a PUT or a GET of a file's bytes.
struct FileTransfer {
    int Status = 200;
    std::string Body; ///< The bytes for a GET; the reason of a refusal otherwise.
};

struct EntityFilesSettings {
    std::string Origin; ///< Of the addresses handed out, "http://127.0.0.1:<port>".
    std::chrono::seconds AddressLifetime = std::chrono::minutes(10);
    std::size_t MaxFileBytes = 4u << 20;
    std::size_t MaxFiles = 16;              ///< Of one player, kept or pending.
    std::size_t MaxPlayerBytes = 16u << 20; ///< Of one player's files, kept or uploaded and pending.
    std::function<std::chrono::system_clock::time_point()> Now = std::chrono::system_clock::now;
};

class EntityFiles {
public:
    explicit EntityFiles(EntityFilesSettings settings);
    ~EntityFiles();

    static void CreateTables(Database& database);

    // The calls. `entity` is the caller's own entity, which the request must name.

    /// {"Files": {name: {"Name", "Address", "Checksum", "Modified", "Size"}}}, by name.
    nlohmann::json List(Transaction& transaction, const std::string& entity) const;
    /// {"Uploads": [{"Name", "Address"}]}, in the order of "FileNames".
    nlohmann::json InitiateUploads(Transaction& transaction, const std::string& entity, const Arguments& request) const;
    /// The new metadata of the finalized files, as List gives it.
    nlohmann::json FinalizeUploads(Transaction& transaction, const std::string& entity, const Arguments& request) const;
    nlohmann::json AbortUploads(Transaction& transaction, const std::string& entity, const Arguments& request) const;

    // The transfers of bytes, at the addresses that the calls hand out. `query` reads a parameter of the address.

    FileTransfer Put(Transaction& transaction, std::string_view entity, std::string_view name,
                     const std::function<std::string(const char*)>& query, const std::string& bytes) const;
    FileTransfer Get(Transaction& transaction, std::string_view entity, std::string_view name,
                     const std::function<std::string(const char*)>& query) const;

    /// The pattern of both addresses, whose groups are the entity and the file name.
    static constexpr const char* AddressPattern = "/files/([A-Za-z0-9]{1,64})/([A-Za-z0-9._-]{1,64})";

private:
    std::int64_t NowSeconds() const;
    /// Refuses bytes that would take the player's files past what he may keep, beside those he keeps of other names.
    void CheckPlayerBytes(Transaction& transaction, std::string_view entity, const std::vector<std::string>& names,
                          std::size_t added) const;
    std::string Address(std::string_view grant, std::string_view entity, std::string_view name,
                        std::string_view upload) const;
    bool IsGranted(std::string_view grant, std::string_view entity, std::string_view name,
                   const std::function<std::string(const char*)>& query) const;

    EntityFilesSettings m_settings;
    std::unique_ptr<PathSigner> m_signer;
};

} // namespace Orvo::Server

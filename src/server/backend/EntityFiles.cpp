#include "server/backend/EntityFiles.h"

#include "server/backend/Arguments.h"
#include "server/backend/BackendError.h"
#include "server/backend/Database.h"
#include "server/backend/PlayerStore.h"
#include "server/backend/Random.h"
#include "server/content/PathSigner.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Orvo::Server {
namespace {

enum Status { Ok = 200, Forbidden = 403, NotFound = 404, Conflict = 409, TooLarge = 413 };

constexpr std::size_t MaxNameLength = 64;
constexpr std::size_t UploadIdBytes = 16;

/// What the pattern of the addresses allows: a name never climbs out of a folder or names another player's file.
bool IsPlainName(std::string_view name) {
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
    return !name.empty() && name.size() <= MaxNameLength && std::ranges::all_of(name, isPlain) &&
           name.find("..") == name.npos;
}

/// The names of "FileNames", each once, in the order given.
std::vector<std::string> FileNamesOf(const Arguments& request) {
    const nlohmann::json* names = request.Find("FileNames");
    if (!names || !names->is_array() || names->empty())
        request.Refuse("FileNames", "must be a list of one or more file names");
    std::vector<std::string> result;
    for (const nlohmann::json& name : *names) {
        if (!name.is_string())
            request.Refuse("FileNames", "must hold texts");
        const std::string& text = name.get_ref<const std::string&>();
        if (!IsPlainName(text))
            request.Refuse("FileNames",
                           fmt::format("\"{0}\" is not a file name: up to {1} letters, digits, '.', '_' or '-', "
                                       "without \"..\"",
                                       text, MaxNameLength));
        if (std::ranges::find(result, text) != result.end())
            request.Refuse("FileNames", fmt::format("\"{0}\" is named twice", text));
        result.push_back(text);
    }
    return result;
}

} // namespace

EntityFiles::EntityFiles(EntityFilesSettings settings)
    : m_settings(std::move(settings)), m_signer(std::make_unique<PathSigner>()) {}

EntityFiles::~EntityFiles() = default;

void EntityFiles::CreateTables(Database& database) {
    // The bytes are blobs: a text of the request is cast to one, byte for byte.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS entity_files (
            entity TEXT NOT NULL,
            name TEXT NOT NULL,
            bytes BLOB NOT NULL,
            checksum TEXT NOT NULL,
            modified INTEGER NOT NULL,
            PRIMARY KEY (entity, name));
        CREATE TABLE IF NOT EXISTS entity_file_uploads (
            entity TEXT NOT NULL,
            name TEXT NOT NULL,
            upload TEXT NOT NULL,
            bytes BLOB,
            PRIMARY KEY (entity, name));
    )");
}

nlohmann::json EntityFiles::List(Transaction& transaction, const std::string& entity) const {
    nlohmann::json metadata = nlohmann::json::object();
    Statement files = transaction.Prepare(
        "SELECT name, checksum, modified, length(bytes) FROM entity_files WHERE entity = ? ORDER BY name");
    files.With(entity);
    while (files.Next()) {
        const std::string name = files.Text(0);
        metadata[name] = {{"Name", name},
                          {"Address", Address("get", entity, name, "")},
                          {"Checksum", files.Text(1)},
                          {"Modified", IsoTime(files.Int(2))},
                          {"Size", files.Int(3)}};
    }
    return {{"Files", std::move(metadata)}};
}

nlohmann::json EntityFiles::InitiateUploads(Transaction& transaction, const std::string& entity,
                                            const Arguments& request) const {
    const std::vector<std::string> names = FileNamesOf(request);
    Statement held = transaction.Prepare("SELECT name FROM entity_files WHERE entity = ?1 "
                                         "UNION SELECT name FROM entity_file_uploads WHERE entity = ?1");
    held.With(entity);
    std::vector<std::string> kept;
    while (held.Next())
        kept.push_back(held.Text(0));
    const auto added = std::ranges::count_if(
        names, [&](const std::string& name) { return std::ranges::find(kept, name) == kept.end(); });
    if (kept.size() + static_cast<std::size_t>(added) > m_settings.MaxFiles)
        throw BackendError(BackendCode::FileQuotaExceeded,
                           fmt::format("FileNames: a player keeps at most {0} files, and {1} are kept or pending",
                                       m_settings.MaxFiles, kept.size()));

    nlohmann::json details = nlohmann::json::array();
    for (const std::string& name : names) {
        Statement pending = transaction.Prepare("SELECT 1 FROM entity_file_uploads WHERE entity = ? AND name = ?");
        if (pending.With(entity, name).Next())
            throw BackendError(
                BackendCode::UploadPending,
                fmt::format("FileNames: an upload of \"{0}\" is pending; finalize or abort it first", name));
        const std::string upload = RandomHex(UploadIdBytes);
        transaction.Prepare("INSERT INTO entity_file_uploads (entity, name, upload) VALUES (?, ?, ?)")
            .With(entity, name, upload)
            .Run();
        details.push_back({{"Name", name}, {"Address", Address("put", entity, name, upload)}});
    }
    return {{"Uploads", std::move(details)}};
}

nlohmann::json EntityFiles::FinalizeUploads(Transaction& transaction, const std::string& entity,
                                            const Arguments& request) const {
    const std::vector<std::string> names = FileNamesOf(request);
    for (const std::string& name : names) {
        Statement pending =
            transaction.Prepare("SELECT bytes IS NULL FROM entity_file_uploads WHERE entity = ? AND name = ?");
        if (!pending.With(entity, name).Next())
            request.Refuse("FileNames", fmt::format("no upload of \"{0}\" is pending", name));
        if (pending.Int(0) != 0)
            request.Refuse("FileNames", fmt::format("the bytes of \"{0}\" have not been uploaded", name));
    }
    Statement uploaded = transaction.Prepare(
        "SELECT name, length(bytes) FROM entity_file_uploads WHERE entity = ? AND bytes IS NOT NULL");
    uploaded.With(entity);
    std::size_t finalized = 0;
    while (uploaded.Next())
        if (std::ranges::find(names, uploaded.Text(0)) != names.end())
            finalized += static_cast<std::size_t>(uploaded.Int(1));
    CheckPlayerBytes(transaction, entity, names, finalized);
    for (const std::string& name : names) {
        Statement bytes = transaction.Prepare("SELECT bytes FROM entity_file_uploads WHERE entity = ? AND name = ?");
        bytes.With(entity, name).Next();
        const std::string data = bytes.Text(0);
        transaction
            .Prepare("INSERT OR REPLACE INTO entity_files (entity, name, bytes, checksum, modified) "
                     "VALUES (?, ?, CAST(? AS BLOB), ?, ?)")
            .With(entity, name, data, DigestHex(data), NowSeconds())
            .Run();
        transaction.Prepare("DELETE FROM entity_file_uploads WHERE entity = ? AND name = ?").With(entity, name).Run();
    }
    nlohmann::json listed = List(transaction, entity);
    nlohmann::json metadata = nlohmann::json::object();
    for (const std::string& name : names)
        metadata[name] = listed["Files"][name];
    return {{"Files", std::move(metadata)}};
}

nlohmann::json EntityFiles::AbortUploads(Transaction& transaction, const std::string& entity,
                                         const Arguments& request) const {
    for (const std::string& name : FileNamesOf(request))
        if (transaction.Prepare("DELETE FROM entity_file_uploads WHERE entity = ? AND name = ?")
                .With(entity, name)
                .Run() == 0)
            request.Refuse("FileNames", fmt::format("no upload of \"{0}\" is pending", name));
    return nlohmann::json::object();
}

FileTransfer EntityFiles::Put(Transaction& transaction, std::string_view entity, std::string_view name,
                              const std::function<std::string(const char*)>& query, const std::string& bytes) const {
    const std::string upload = query("upload");
    if (upload.empty() || !IsGranted(fmt::format("put:{0}", upload), entity, name, query))
        return {Forbidden, "This address grants no upload"};
    if (bytes.size() > m_settings.MaxFileBytes)
        return {TooLarge, fmt::format("A file may hold at most {0} bytes", m_settings.MaxFileBytes)};
    try {
        CheckPlayerBytes(transaction, entity, {std::string(name)}, bytes.size());
    } catch (const BackendError& error) {
        return {TooLarge, error.what()};
    }
    // The grant outlives an abort or a finalize, but the upload that it names does not.
    if (transaction
            .Prepare("UPDATE entity_file_uploads SET bytes = CAST(? AS BLOB) "
                     "WHERE entity = ? AND name = ? AND upload = ?")
            .With(bytes, entity, name, upload)
            .Run() == 0)
        return {Conflict, "This upload has been finalized or aborted"};
    return {};
}

FileTransfer EntityFiles::Get(Transaction& transaction, std::string_view entity, std::string_view name,
                              const std::function<std::string(const char*)>& query) const {
    if (!IsGranted("get", entity, name, query))
        return {Forbidden, "This address grants no download"};
    Statement file = transaction.Prepare("SELECT bytes FROM entity_files WHERE entity = ? AND name = ?");
    if (!file.With(entity, name).Next())
        return {NotFound, "No such file"};
    return {Ok, file.Text(0)};
}

void EntityFiles::CheckPlayerBytes(Transaction& transaction, std::string_view entity,
                                   const std::vector<std::string>& names, std::size_t added) const {
    // Each name's kept copy and its pending upload: those of `names` are about to be replaced by `added`.
    Statement held = transaction.Prepare("SELECT name, length(bytes) FROM entity_files WHERE entity = ?1 "
                                         "UNION ALL SELECT name, length(bytes) FROM entity_file_uploads "
                                         "WHERE entity = ?1 AND bytes IS NOT NULL");
    held.With(entity);
    std::size_t total = added;
    while (held.Next())
        if (std::ranges::find(names, held.Text(0)) == names.end())
            total += static_cast<std::size_t>(held.Int(1));
    if (total > m_settings.MaxPlayerBytes)
        throw BackendError(BackendCode::FileQuotaExceeded,
                           fmt::format("A player's files may hold at most {0} bytes in all; these would make {1}",
                                       m_settings.MaxPlayerBytes, total));
}

std::int64_t EntityFiles::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(m_settings.Now().time_since_epoch()).count();
}

std::string EntityFiles::Address(std::string_view grant, std::string_view entity, std::string_view name,
                                 std::string_view upload) const {
    const std::string expiry = std::to_string(NowSeconds() + m_settings.AddressLifetime.count());
    const std::string signature = m_signer->Sign(
        fmt::format("{0}:{1}/{2}", upload.empty() ? grant : fmt::format("{0}:{1}", grant, upload), entity, name),
        expiry);
    const std::string address = fmt::format("{0}/files/{1}/{2}?", m_settings.Origin, entity, name);
    return upload.empty() ? fmt::format("{0}expires={1}&signature={2}", address, expiry, signature)
                          : fmt::format("{0}upload={1}&expires={2}&signature={3}", address, upload, expiry, signature);
}

bool EntityFiles::IsGranted(std::string_view grant, std::string_view entity, std::string_view name,
                            const std::function<std::string(const char*)>& query) const {
    const std::string expiry = query("expires");
    if (expiry.empty() || expiry.size() > 18 ||
        !std::ranges::all_of(expiry, [](unsigned char c) { return std::isdigit(c); }))
        return false;
    return m_signer->IsGenuine(fmt::format("{0}:{1}/{2}", grant, entity, name), expiry, query("signature")) &&
           NowSeconds() < std::stoll(expiry);
}

} // namespace Orvo::Server

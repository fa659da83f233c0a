// The stand-in for the content network and for the web service that guards it.
//
//   GET /api/CDNSecureUrl?path=&entityToken=&deviceId=   ->  {"Success":1,"Message":"","resolvedUrl":"..."}
//   GET, HEAD /content/<path>?expires=&signature=        ->  the file, with an ETag
//
// Catalogs, their hashes and images are signed for anyone; everything else only for a player whose token passes.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvo::Server {

class LocalServer;

/// The entity tag of a file's bytes, quoted, as the content network answers with it: the same bytes, the same tag.
std::string EntityTag(const std::string& bytes);

/// The functions are called on the server's threads.
struct ContentServiceSettings {
    std::filesystem::path Folder;
    /// Whether this player may download bundles. Without a check nobody may.
    std::function<bool(const std::string& entityToken, const std::string& deviceId)> CheckToken;
    std::chrono::seconds AddressLifetime = std::chrono::minutes(10);
    std::function<std::chrono::system_clock::time_point()> Now = std::chrono::system_clock::now;
};

class ContentService {
public:
    /// Adds its routes to a server that has not started yet.
    ContentService(LocalServer& server, ContentServiceSettings settings);

    /// The expiring address of a file of the folder, for services that point at images.
    std::string SignedAddress(const std::string& path) const;

private:
    class Handlers;
    std::shared_ptr<const Handlers> m_handlers;
};

} // namespace Orvo::Server

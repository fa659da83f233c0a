/*
 * Hands out signed, expiring addresses for content files and serves the files behind them. A
 * client first asks Resolve for an address, which checks the path and, for kinds that are not
 * public, the player's token. Serve then relies on the signature and expiry alone and does not ask
 * for the token again. Both run on one shared Handlers object, so they use the same signer,
 * settings and clock.
 */
#include "server/content/ContentService.h"

#include "server/LocalServer.h"
#include "server/content/PathSigner.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace Orvo::Server {
namespace {

namespace fs = std::filesystem;

enum Status { NotModified = 304, BadRequest = 400, Forbidden = 403, NotFound = 404 };

struct FileKind {
    std::string_view Extension;
    const char* MediaType;
    // Public kinds get an address without a token check.
    bool IsPublic;
};

FileKind KindOf(std::string_view path) {
    static constexpr FileKind Kinds[] = {{".json", "application/json", true},
                                         {".hash", "text/plain", true},
                                         {".png", "image/png", true},
                                         {".jpg", "image/jpeg", true},
                                         {".zip", "application/zip", false}};
    const auto kind = std::ranges::find_if(Kinds, [&](const FileKind& k) { return path.ends_with(k.Extension); });
    // An unknown extension counts as not public, so a new file type needs a token until it is
    // listed above.
    return kind != std::end(Kinds) ? *kind : FileKind{"", "application/octet-stream", false};
}

/// Relative, never going up, and made only of characters that stand for themselves in an address.
bool IsPlainPath(const std::string& path) {
    // The parameter is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold.
    const auto isPlain = [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '/';
    };
    return !path.empty() && std::ranges::all_of(path, isPlain) && path.front() != '/' && path.find("..") == path.npos;
}

/// Nothing for a missing file, or for one that a link places outside the folder.
std::optional<std::string> ReadInside(const fs::path& folder, const std::string& path) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    const fs::path file = fs::canonical(root / path, error);
    // Both paths have their links resolved and are compared part by part. With the root
    // /srv/content, the file /srv/content-old/a.zip differs at the last root part and is refused,
    // though a plain text prefix would match.
    if (error || std::ranges::mismatch(root, file).in1 != root.end())
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken fails the read and counts as missing.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

void Refuse(httplib::Response& response, Status status, const char* message) {
    response.status = status;
    response.set_content(nlohmann::json{{"Success", 0}, {"Message", message}}.dump(), "application/json");
}

} // namespace

// Uses the first 16 bytes of the SHA-256 digest, giving 32 hexadecimal digits. The quotes belong
// to the tag, as HTTP requires them.
std::string EntityTag(const std::string& bytes) {
    constexpr int TagBytes = 16;
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return fmt::format("\"{0:02x}\"", fmt::join(digest.begin(), digest.begin() + TagBytes, ""));
}

class ContentService::Handlers {
public:
    Handlers(std::string origin, ContentServiceSettings settings)
        : m_origin(std::move(origin)), m_settings(std::move(settings)) {}

    // The same expiry text is signed and put in the query, so changing it there breaks the
    // signature. At time 1000 with a lifetime of 300 seconds it is 1300. The path is added
    // unescaped, so it must satisfy IsPlainPath, which Serve demands too.
    std::string SignedAddress(const std::string& path) const {
        const std::string expiry = std::to_string(NowSeconds() + m_settings.AddressLifetime.count());
        return fmt::format("{0}/content/{1}?expires={2}&signature={3}", m_origin, path, expiry,
                           m_signer.Sign(path, expiry));
    }

    void Resolve(const httplib::Request& request, httplib::Response& response) const {
        const std::string path = request.get_param_value("path");
        if (!IsPlainPath(path))
            return Refuse(response, BadRequest, "Not a content path");
        if (!KindOf(path).IsPublic && !IsEntitled(request))
            return Refuse(response, Forbidden, "This player may not have that content");
        const nlohmann::json reply = {{"Success", 1}, {"Message", ""}, {"resolvedUrl", SignedAddress(path)}};
        response.set_content(reply.dump(), "application/json");
    }

    void Serve(const httplib::Request& request, httplib::Response& response) const {
        const std::string path = request.matches[1];
        const std::string expiry = request.get_param_value("expires");
        if (!IsPlainPath(path) || !m_signer.IsGenuine(path, expiry, request.get_param_value("signature")))
            return Refuse(response, Forbidden, "Wrong signature");
        // std::stoll throws on text that is no number, so this stays after the signature check,
        // which covers the expiry. An address for 1300 is already refused at 1300.
        if (NowSeconds() >= std::stoll(expiry))
            return Refuse(response, Forbidden, "The address has expired");
        const std::optional<std::string> bytes = ReadInside(m_settings.Folder, path);
        if (!bytes)
            return Refuse(response, NotFound, "No such content");

        const std::string tag = EntityTag(*bytes);
        response.set_header("ETag", tag);
        // Only an exact match saves the transfer; a header that lists several tags gets the whole
        // file.
        if (request.get_header_value("If-None-Match") == tag)
            response.status = NotModified;
        else
            response.set_content(*bytes, KindOf(path).MediaType);
    }

private:
    bool IsEntitled(const httplib::Request& request) const {
        // With no CheckToken set, nobody is entitled, and only public kinds get an address.
        return m_settings.CheckToken &&
               m_settings.CheckToken(request.get_param_value("entityToken"), request.get_param_value("deviceId"));
    }

    std::int64_t NowSeconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(m_settings.Now().time_since_epoch()).count();
    }

    std::string m_origin;
    ContentServiceSettings m_settings;
    PathSigner m_signer;
};

ContentService::ContentService(LocalServer& server, ContentServiceSettings settings)
    : m_handlers(std::make_shared<Handlers>(server.Origin(), std::move(settings))) {
    // Each route holds its own copy of the shared pointer, so the handlers live on while the
    // server can still call them.
    server.Routes().Get("/api/CDNSecureUrl", std::bind_front(&Handlers::Resolve, m_handlers));
    // The bound keeps a very long path from exhausting the stack of the pattern matcher.
    server.Routes().Get("/content/(.{1,255})", std::bind_front(&Handlers::Serve, m_handlers));
}

std::string ContentService::SignedAddress(const std::string& path) const {
    return m_handlers->SignedAddress(path);
}

} // namespace Orvo::Server

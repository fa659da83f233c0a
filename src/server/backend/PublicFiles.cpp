#include "server/backend/PublicFiles.h"

#include "server/LocalServer.h"
#include "server/content/ContentService.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace Orvo::Server {
namespace {

bool IsPlainPath(const std::string& path) {
    const auto isPlain = [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '/';
    };
    return !path.empty() && std::ranges::all_of(path, isPlain) && path.front() != '/' && path.find("..") == path.npos;
}

} // namespace

void MountPublicFiles(LocalServer& server, const std::filesystem::path& folder) {
    server.Routes().Get("/cdn/(.{1,255})", [folder](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.matches[1];
        std::error_code error;
        const std::filesystem::path root = std::filesystem::canonical(folder, error);
        const std::filesystem::path file = error ? root : std::filesystem::canonical(root / path, error);
        const bool inside = !error && IsPlainPath(path) && std::ranges::mismatch(root, file).in1 == root.end() &&
                            std::filesystem::is_regular_file(file);
        std::ifstream stream;
        if (inside)
            stream.open(file, std::ios::binary);
        if (!inside || !stream) {
            response.status = 404;
            response.set_content("No such file", "text/plain");
            return;
        }
        std::stringstream bytes;
        bytes << stream.rdbuf();
        response.set_header("Cache-Control", "no-cache");
        // The game's picture cache files a picture by its tag, and keeps none that comes without one.
        response.set_header("ETag", EntityTag(bytes.str()));
        response.set_content(bytes.str(), file.extension() == ".txt" ? "text/plain" : "application/octet-stream");
    });
}

} // namespace Orvo::Server

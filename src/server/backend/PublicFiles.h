// The files that the content network publishes to anyone, unsigned, such as the current app version that the game's
// version gate reads:
//
//   GET /cdn/<path>   ->  the file of the data folder's cdn/, as plain bytes
//
// A path is relative, never goes up, and is made of plain characters; a link out of the folder is not followed.
#pragma once

#include <filesystem>

namespace Orvo::Server {

class LocalServer;

void MountPublicFiles(LocalServer& server, const std::filesystem::path& folder);

} // namespace Orvo::Server

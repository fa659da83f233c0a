// The records of the backend client's file calls: the files of the signed-in entity, and the title's data. The
// bytes of a file go by PUT and GET, with the HTTP client, to the addresses that these calls give; such an address
// is itself the grant, and expires after a few minutes.
#pragma once

#include "platform/math/OrderedMap.h"
#include "platform/net/BackendClient.h"

namespace Platform {

struct BackendFile {
    std::string Name;
    std::string Address; ///< Where to GET the bytes. Never log it whole: it opens the file.
    std::string Checksum;
    std::string Modified; ///< ISO 8601, UTC.
    std::int64_t Size = 0;
};

struct FileListResult {
    /// By name, in the order of the answer; none when the answer had no list.
    std::optional<OrderedMap<std::string, BackendFile>> Files;
};

struct FileUploadRequest {
    BackendEntity Entity;
    std::vector<std::string> FileNames;
};

struct FileUpload {
    std::string Name;
    std::string Address; ///< Where to PUT the bytes, once.
};

struct FileUploadResult {
    std::vector<FileUpload> Uploads; ///< One a name, in the order asked for.
};

} // namespace Platform

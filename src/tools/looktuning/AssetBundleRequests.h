// The look-tuning tool's two web requests: the download of a bundle, with progress a frame and one result, and the
// size query of a bundle's address. Both serve one request at a time.
//
// A bundle is taken only from the relay's host (AllowedHost), over https or, on this machine, plain http, with no
// redirection followed; a body that is not a bundle is a failure. What is downloaded is kept by the tool alone, and
// unloaded by it.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Platform {
class HttpCall;
struct HttpResponse;
} // namespace Platform

namespace Orvo::VKZ {

class LookTuningBundle;

class DownloadAssetBundle final : public Component {
public:
    struct BundleResult {
        std::string Url;
        bool Success = false;
        std::shared_ptr<LookTuningBundle> Bundle; ///< None on failure.
    };

    void StartDownload(std::string BundleUrl);
    /// Abandons the request in flight.
    void Reset();
    void OnFrame() override;
    void OnDestroy() override { Reset(); }

    /// Whether a bundle may be fetched from this address.
    bool IsAllowed(std::string_view url) const;

    Signal<const BundleResult&> OnBundleDownloadResult;
    Signal<std::uint64_t> OnBundleDownloadProgress; ///< Bytes so far.

    std::string AllowedHost; ///< Set from the relay's address.

private:
    void OnCompleted(const HttpResponse& response);

    std::shared_ptr<HttpCall> m_WebRequest;
    std::string m_url;
};

class QueryAssetBundleSize final : public Component {
public:
    struct QueryResult {
        bool Success = false;
        std::uint64_t ByteSize = 0;
        std::string LastModified;
    };

    void QueryFileSize(std::string url);

    Signal<const QueryResult&> OnQueryCompleted;

private:
    Step<> GetFileSize(std::string url);

    std::shared_ptr<HttpCall> m_WebRequest;
};

/// "Content-Length" as an unsigned decimal number: none for anything else (a sign, a blank, a fraction, too large).
std::optional<std::uint64_t> ParseContentLength(std::string_view text);

} // namespace Orvo::VKZ

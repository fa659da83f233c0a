#include "tools/looktuning/AssetBundleRequests.h"

#include "platform/assets/delivery/ContentError.h"
#include "platform/device/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebSocket.h"
#include "platform/reflect/Reflect.h"
#include "tools/looktuning/LookTuningBundle.h"

#include <charconv>

namespace Orvo::VKZ {
namespace {

struct UrlParts {
    std::string Scheme;
    std::string Host;
};

/// The scheme and the host of an absolute address, in lower case; empty when it has none.
UrlParts Split(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos)
        return {};
    std::string_view rest = url.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos)
        return {}; // no credentials in a bundle's address
    std::string_view host = rest;
    if (host.starts_with('['))
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    const auto lower = [](std::string_view text) {
        std::string result(text);
        std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
        return result;
    };
    return {lower(url.substr(0, colon)), lower(host)};
}

} // namespace

REFLECT(DownloadAssetBundle, Component) {}
REFLECT(QueryAssetBundleSize, Component) {}

bool DownloadAssetBundle::IsAllowed(std::string_view url) const {
    const UrlParts parts = Split(url);
    if (parts.Host.empty() || parts.Host != Split("x://" + AllowedHost).Host)
        return false;
    return parts.Scheme == "https" || (parts.Scheme == "http" && WebSocket::IsLoopbackHost(parts.Host));
}

void DownloadAssetBundle::StartDownload(std::string BundleUrl) {
    Reset();
    Log::Info("DownloadAssetBundle::StartDownload() for url: {0}", BundleUrl);
    m_url = std::move(BundleUrl);
    if (!IsAllowed(m_url)) {
        Log::Warning("DownloadAssetBundle: a bundle is taken only from the relay's host, over https");
        OnBundleDownloadResult.Raise(BundleResult{.Url = m_url});
        return;
    }
    m_WebRequest = Http().Send({.Url = m_url, .TimeoutSeconds = 60.0f, .FollowRedirections = false});
    m_WebRequest->Completed.Add(this, &DownloadAssetBundle::OnCompleted);
}

void DownloadAssetBundle::OnFrame() {
    if (!m_WebRequest || m_WebRequest->IsDone())
        return;
    Log::Info("DownloadAssetBundle::Update() request ok, but not finished...");
    OnBundleDownloadProgress.Raise(m_WebRequest->BytesReceived());
}

void DownloadAssetBundle::OnCompleted(const HttpResponse& response) {
    BundleResult result{.Url = m_url};
    if (response.Failed()) {
        Log::Info("DownloadAssetBundle::Update() request had Error, raise event");
    } else if (response.Status >= 300) {
        Log::Warning("DownloadAssetBundle: the server answered {0} and no redirection is followed", response.Status);
    } else {
        try {
            result.Bundle = LookTuningBundle::FromBytes(m_url, response.Body);
            result.Success = true;
        } catch (const ContentError& error) {
            Log::Warning("DownloadAssetBundle: the answer is not a bundle: {0}", error.what());
        }
    }
    Reset();
    OnBundleDownloadResult.Raise(result);
}

void DownloadAssetBundle::Reset() {
    if (m_WebRequest)
        m_WebRequest->Completed.RemoveAll(this);
    m_WebRequest = nullptr;
}

void QueryAssetBundleSize::QueryFileSize(std::string url) {
    StartStep(GetFileSize(std::move(url)));
}

Step<> QueryAssetBundleSize::GetFileSize(std::string url) {
    m_WebRequest = Http().Send({.Method = HttpMethod::Head, .Url = std::move(url), .TimeoutSeconds = 30.0f});
    const std::shared_ptr<HttpCall> call = m_WebRequest;
    co_await call->Done();
    QueryResult result;
    const HttpResponse& response = call->Response();
    if (!response.Failed()) {
        const std::optional<std::string> length = response.Header("Content-Length");
        const std::optional<std::uint64_t> size = length ? ParseContentLength(*length) : std::uint64_t{0};
        if (size) {
            result = {
                .Success = true, .ByteSize = *size, .LastModified = response.Header("Last-Modified").value_or("")};
        } else {
            Log::Warning("QueryAssetBundleSize: the Content-Length \"{0}\" is not a number", *length);
        }
    }
    OnQueryCompleted.Raise(result);
    m_WebRequest = nullptr;
}

std::optional<std::uint64_t> ParseContentLength(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace Orvo::VKZ

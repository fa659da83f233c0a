/*
 * Fetches bytes from the web or the shipped folder and decodes them into what each provider
 * promises. The providers differ only in their limits and their decoder; Fetch does the rest. A
 * ProvideHandle refers to its request weakly and answers by setting Finish, so decoding is put off
 * until the request finishes, and whatever the decoder throws becomes the request's failure.
 */
#include "platform/assets/delivery/ResourceProviders.h"

#include "platform/assets/delivery/BundleCache.h"
#include "platform/assets/delivery/ContentCatalog.h"
#include "platform/assets/delivery/ResourceManager.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

namespace Platform {
namespace {

using Decode = std::function<std::any(const std::string& bytes)>;

// 16 MiB, or 16,777,216 bytes.
constexpr std::uint64_t MaxTextBytes = 16u << 20;
constexpr float TextTimeoutSeconds = 15.0f;

void Fetch(const ResourceProvider& provider, const ProvideHandle& handle, HttpRequest request, Decode decode) {
    const std::string& id = handle.GetLocation().InternalId;
    // An id without a scheme is a path in the shipped folder. It is read inside the deferred
    // function, so a failed read fails the request and does not throw at the caller.
    if (id.find("://") == id.npos)
        return handle.Complete([id, decode] { return decode(FolderSource(Resources().ShippedFolder()).Read(id)); });

    request.Url = id;
    const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
    // The request owns the call, and neither function outlives the request.
    const HttpCall* owned = call.get();
    // The call stores the callback below, so capturing the shared pointer there would make the
    // call keep itself alive. The raw pointer avoids that.
    handle.Await(call, [owned] { return owned->BytesReceived(); });
    call->Completed.Add(&provider, [handle, decode, owned](const HttpResponse& response) {
        if (response.Failed())
            handle.Fail(
                fmt::format("Unable to download {0}: {1}", handle.GetLocation().PrimaryKey, response.ErrorText()));
        else
            handle.Complete([decode, owned] { return decode(owned->Response().Body); });
    });
}

void FetchText(const ResourceProvider& provider, const ProvideHandle& handle, Decode decode) {
    Fetch(provider, handle, {.TimeoutSeconds = TextTimeoutSeconds, .MaxReplyBytes = MaxTextBytes}, std::move(decode));
}

} // namespace

// Does nothing when the request is gone or no longer running, which is how late answers are
// dropped.
void ProvideHandle::Complete(std::function<std::any()> produce) const {
    if (const Operation request = m_request.lock(); request && request->IsRunning())
        request->Finish = [produce = std::move(produce)] { return Outcome(produce()); };
}

void ProvideHandle::Fail(std::string message) const {
    Complete([message = std::move(message)]() -> std::any { throw ContentError(message); });
}

// The other operation is made a prerequisite first, so that its result exists by the time Finish
// copies it.
void ProvideHandle::CompleteAs(Operation other) const {
    if (const Operation request = m_request.lock())
        request->Prerequisites.push_back(other);
    Complete([other] { return other->Result; });
}

void ProvideHandle::Await(std::shared_ptr<void> pending, std::function<std::uint64_t()> bytesReceived) const {
    if (const Operation request = m_request.lock()) {
        request->Pending = std::move(pending);
        request->BytesReceived = std::move(bytesReceived);
    }
}

void AssetBundleProvider::Provide(ProvideHandle handle) {
    // The decoder copies the request, as it runs after this method has returned. The reply limit
    // is the larger of the two sizes: a 1 MiB bundle is allowed 16 MiB, a 40 MiB bundle 40 MiB.
    const std::optional<BundleRequest>& request = handle.GetLocation().Data;
    if (!request)
        return handle.Fail(handle.GetLocation().PrimaryKey + " is not a bundle");
    // An error page may be longer than a small bundle, and its status is what should be reported.
    Fetch(*this, handle, {.MaxReplyBytes = std::max(request->Size, MaxTextBytes)},
          [request](const std::string& bytes) { return BundleCache::Store(*request, bytes); });
}

void TextDataProvider::Provide(ProvideHandle handle) {
    FetchText(*this, handle, [](const std::string& text) { return text; });
}

void JsonAssetProvider::Provide(ProvideHandle handle) {
    FetchText(*this, handle, &ContentCatalog::FromJson);
}

} // namespace Platform

/*
 * Resolves secure ids in two stages: a web service call obtains a signed address, then a standard
 * provider fetches it. Each Provide describes its case in a Resolution and passes it to Resolve,
 * which starts the call and binds FetchSigned as its listener. FetchSigned either fails the handle
 * or completes it with the result of a second Provide on a location rewritten to the signed
 * address. InitWithSettings must come before the first secure request, since it supplies the
 * service address.
 */
#include "content/secure/SecureProviders.h"

#include "content/labels/AddressablesSystemSettings.h"
#include "content/secure/HttpUtils.h"
#include "content/secure/SecureUrlProviderSC.h"
#include "platform/assets/delivery/ResourceManager.h"
#include "platform/device/Log.h"

namespace Orvo::Velmora {
namespace {

// It is copied into the listener and read when the reply arrives, so the text behind FetchedBy
// must outlive the call. The defaults suit a text resource without dependencies.
struct Resolution {
    std::string ServiceUrl;
    std::string EntityToken;
    std::string DeviceId;
    std::string_view FetchedBy; ///< The standard provider's id.
    ResourceType Type = ResourceType::Text;
    Locations Dependencies;
};

// Removes the prefix wherever it occurs, not just at the start: the prefix followed by "a/b"
// becomes "a/b". An id without it comes back unchanged.
std::string ContentPath(std::string internalId) {
    for (size_t at = 0; (at = internalId.find(SecureIdPrefix, at)) != internalId.npos;)
        internalId.erase(at, SecureIdPrefix.size());
    return internalId;
}

void FetchSigned(const ProvideHandle& handle, const Resolution& how, const ServiceCallResult& result) {
    const ResourceLocation& requested = handle.GetLocation();
    // The cast gives null for no reply and for one that was read only as a BaseResponse. The first
    // test below rules out null when there is no error, and the second checks Error first, so
    // response is not dereferenced while null.
    const auto* response = dynamic_cast<const SecureUrlResponse*>(result.ServerResponse.get());
    if (!result.Error && (!response || response->resolvedUrl.empty()))
        return handle.Fail("Missing response resolving " + ContentPath(requested.InternalId));
    // The standard providers would take anything but a web address for a file on this device.
    if (result.Error || !HttpUtils::IsWebAddress(response->resolvedUrl))
        return handle.Fail("Error resolving " + ContentPath(requested.InternalId));

    // The key and data stay those of the request, while the id, provider and type are replaced, so
    // the standard provider sees an ordinary location.
    handle.CompleteAs(Resources().Provide(
        std::make_shared<const ResourceLocation>(ResourceLocation{.PrimaryKey = requested.PrimaryKey,
                                                                  .InternalId = response->resolvedUrl,
                                                                  .ProviderId = std::string(how.FetchedBy),
                                                                  .Type = how.Type,
                                                                  .Dependencies = how.Dependencies,
                                                                  .Data = requested.Data})));
}

void Resolve(const ProvideHandle& handle, const Resolution& how) {
    const auto call = std::make_shared<SecureUrlProviderSC>(how.ServiceUrl);
    // Added before the request is sent, because a reply that finds no listener is dropped without
    // a result.
    call->OnServiceResponse.Add(call.get(), std::bind_front(&FetchSigned, handle, how));
    call->GetSecureUrl(ContentPath(handle.GetLocation().InternalId), how.EntityToken, how.DeviceId);
    // This function's own share of the call ends here, and a destroyed call is an abandoned one,
    // so the handle is given it.
    handle.Await(call);
}

} // namespace

void SecureEdgeAssetBundleProvider::Provide(ProvideHandle handle) {
    Resolve(handle, {.ServiceUrl = m_ServiceUrl,
                     .EntityToken = m_EntityToken,
                     .DeviceId = m_DeviceId,
                     .FetchedBy = AssetBundleProvider::Id,
                     .Type = ResourceType::Locator,
                     .Dependencies = handle.GetLocation().Dependencies});
}

void SecureEdgeAssetBundleProvider::InitWithSettings(const AddressablesSystemSettings& settings) {
    m_ServiceUrl = settings.WebServiceUrl();
}

// Requests copy both values when they begin, so a change reaches only later ones. Until the first
// call both are empty.
void SecureEdgeAssetBundleProvider::SetBackendData(const std::string& userToken, const std::string& deviceId) {
    m_EntityToken = userToken;
    m_DeviceId = deviceId;
}

SecureEdgeHashProvider::SecureEdgeHashProvider() {
    Log::Info("Created Hash Provider!");
}

void SecureEdgeHashProvider::Provide(ProvideHandle handle) {
    Resolve(handle, {.ServiceUrl = m_ServiceUrl, .FetchedBy = TextDataProvider::Id});
}

void SecureEdgeHashProvider::InitWithSettings(const AddressablesSystemSettings& settings) {
    m_ServiceUrl = settings.WebServiceUrl();
}

SecureEdgeJsonAssetProvider::SecureEdgeJsonAssetProvider() {
    Log::Info("Created SecureEdgeJsonAssetProvider");
}

void SecureEdgeJsonAssetProvider::Provide(ProvideHandle handle) {
    // The signed location names the standard JSON id, which this provider answers to. When it
    // comes back here it is a web address without the prefix, so it goes to the base class instead
    // of being resolved again.
    if (handle.GetLocation().InternalId.starts_with(SecureIdPrefix))
        Resolve(handle, {.ServiceUrl = m_ServiceUrl, .FetchedBy = JsonAssetProvider::Id});
    else
        JsonAssetProvider::Provide(std::move(handle));
}

void SecureEdgeJsonAssetProvider::InitWithSettings(const AddressablesSystemSettings& settings) {
    m_ServiceUrl = settings.WebServiceUrl();
}

} // namespace Orvo::Velmora

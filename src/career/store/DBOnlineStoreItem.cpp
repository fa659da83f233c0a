/*
 * Builds a store item from one catalog entry and loads its picture. Initialize copies the entry's
 * data, derives the flags and the unit counts, corrects the picture's address and then waits for
 * the texture cache. A picture that fails to load does not fail the item: it stays without one,
 * and AssignSpriteToImage tries again when a control asks for it. ImageURI holds the corrected
 * address, so that later try needs no second TransformUrl.
 */
#include "career/store/DBOnlineStoreItem.h"

#include "content/cache/CacheSystem.h"
#include "online/backend/BackendService.h"
#include "online/system/OnlineSystem.h"
#include "platform/device/Log.h"
#include "platform/ui/drawing/Image.h"

namespace Orvo::Velmora {
namespace {

/// Empty without a backend service.
std::string ContentBaseUrl() {
    const Ref<OnlineSystem> online = OnlineSystem::Instance();
    const Ref<BackendService> backend = online ? online->GetService<BackendService>() : nullptr;
    return backend ? backend->CDNBaseUrl() : std::string();
}

} // namespace

// The dictionaries, LocalizedPrice and the loaded picture are not registered; Initialize fills the
// dictionaries from the creation data.
REFLECT(DBOnlineStoreItem, DBItem) {
    FIELD(RemoteId);
    FIELD(CatalogVersion);
    FIELD(DisplayName);
    FIELD(Description);
    FIELD(Tags);
    FIELD(SCPrice);
    FIELD(HCPrice);
    FIELD(RMPrice);
    FIELD(CustomData);
    FIELD(IsAdsUnlockable);
    FIELD(IsBundle);
    FIELD(IsCurrencyBundle);
    FIELD(BundleItems);
    FIELD(IsContainer);
    FIELD(ContainerItems);
    FIELD(ImageURI);
}

Step<> DBOnlineStoreItem::Initialize(StoreItemCreationData creationData) {
    SetId(creationData.itemId);
    RemoteId = creationData.itemId;
    // Set before TransformUrl, whose warning names the item by its asset name.
    SetAssetName(creationData.itemId);

    DisplayName = ObjectId(creationData.displayName);
    Description = ObjectId(creationData.description);
    CatalogVersion = std::move(creationData.catalogVersion);
    Tags = std::move(creationData.tags);
    SCPrice = creationData.scPrice;
    HCPrice = creationData.hcPrice;
    RMPrice = creationData.rmPrice;
    // Reads the member Tags, as creationData.tags has been moved from by now.
    IsAdsUnlockable = std::ranges::find(Tags, BackendConstants::AdsTag) != Tags.end();

    IsBundle = creationData.isBundle;
    BundleItems = std::move(creationData.bundleItems);
    IsCurrencyBundle = creationData.bundleCurrencies && !creationData.bundleCurrencies->empty();
    CurrencyBundleDictionary = creationData.bundleCurrencies.value_or(OrderedMap<std::string, uint32_t>());
    // Counts units by id: "a", "a", "b" gives a = 2 and b = 1. The count starts from an empty
    // dictionary, so it relies on a new item.
    for (const std::string& id : BundleItems)
        ++BundleItemsDictionary[id];

    IsContainer = creationData.isContainer;
    ContainerItems = std::move(creationData.containerItems);
    CurrencyContainerDictionary = creationData.containerCurrencies.value_or(OrderedMap<std::string, uint32_t>());
    CustomData = std::move(creationData.customData);

    ImageURI = TransformUrl(std::move(creationData.imageURI));
    co_await SetImage(ImageURI);
}

bool DBOnlineStoreItem::IsSingleItemBundle() const {
    if (!IsBundle && !IsCurrencyBundle)
        return false;
    // Compares kinds, not units: three units of "a" make one key and pass, while "a" and "b" make
    // two and fail.
    return std::max(BundleItemsDictionary.size(), CurrencyBundleDictionary.size()) == 1;
}

std::string DBOnlineStoreItem::TransformUrl(std::string url) const {
    if (url.empty()) {
        Log::Warning("url is null for {0}", AssetName());
        return url;
    }
    // Seven characters become eight, so the search goes on eight further, just past the
    // replacement. This runs before the prefix search, because AuthoredContentPrefix begins with
    // the HTTPS form and would miss a plain HTTP address.
    for (size_t at = 0; (at = url.find("http://", at)) != std::string::npos; at += 8)
        url.replace(at, 7, "https://");
    Log::Info("url=> {0}", url);

    // The base address is asked for only when the prefix is found. Whatever follows the prefix is
    // appended to the base as it stands; an empty base leaves the address unmoved.
    const size_t prefix = url.find(AuthoredContentPrefix);
    if (const std::string base = prefix == std::string::npos ? std::string() : ContentBaseUrl(); !base.empty())
        return base + url.substr(prefix + AuthoredContentPrefix.size());
    Log::Warning("Returning original url=> {0}", url);
    return url;
}

Step<> DBOnlineStoreItem::SetImage(std::string uri) {
    // Also true for an empty string. The unsigned char matters: std::isspace is undefined for
    // negative values other than EOF.
    if (std::ranges::all_of(uri, [](unsigned char c) { return std::isspace(c); })) {
        Log::Warning("Empty URL for item {0}", Id.GetName());
        co_return;
    }
    const Ref<CacheSystem> cache = CacheSystem::Instance();
    if (!cache || !cache->IsInited()) {
        Log::Warning("No texture cache for the picture of {0}", Id.GetName());
        co_return;
    }
    // The callback may come after this item's step has gone; it owns what it writes.
    const auto delivered = std::make_shared<std::optional<Asset<Texture>>>();
    cache->AcquireTexture(uri, CacheSystem::TextureCallback(
                                   this, [delivered](Asset<Texture> texture) { *delivered = std::move(texture); }));
    // An empty texture also ends the wait; the item then keeps the image that it had.
    co_await WaitUntil([delivered] { return delivered->has_value(); });
    if (**delivered) {
        image = **delivered;
        image->SetAssetName(uri);
    }
}

void DBOnlineStoreItem::AssignSpriteToImage(UI::Image& control) {
    // With a picture at hand the control is set at once; otherwise the load runs as a step of the
    // control.
    if (image)
        control.SetSprite(image);
    else
        control.StartStep(DownloadImmediate(control));
}

Step<> DBOnlineStoreItem::DownloadImmediate(Ref<UI::Image> control) {
    co_await SetImage(ImageURI);
    // The control is tested after the wait, not before it. If the load failed, it is given an
    // empty sprite.
    if (control)
        control->SetSprite(image);
}

} // namespace Orvo::Velmora

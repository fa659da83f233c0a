// The backend's catalog, as records that are made at run time: at every catalog refresh each catalog item becomes a
// store item, whose picture comes through the texture cache. The store aspect makes them and fills the table; the
// shop, the garage, the rewards and the purchasing adapter read them.
#pragma once

#include "career/BackendConstants.h"
#include "career/store/StoreItemCreationData.h"
#include "db/DBTable.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Step.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform::UI {
class Image;
}

namespace Orvo::Velmora {

class DBOnlineStoreItem : public DBItem {
public:
    /// Runs `Initialize` on a new T to its end, then announces the item through `OnStoreItemReady`.
    template<std::derived_from<DBOnlineStoreItem> T>
    static Step<> CreateFromData(StoreItemCreationData creationData) {
        const Asset<T> item = MakeAsset<T>();
        co_await item->Initialize(std::move(creationData));
        item->OnCreated();
        OnStoreItemReady.Raise(Asset<DBOnlineStoreItem>(item));
    }
    /// Raised for each item that has finished its initialisation, picture included.
    static inline Signal<Asset<DBOnlineStoreItem>> OnStoreItemReady;

    virtual void OnCreated() {}
    /// Ends when the picture has come or has failed to.
    virtual Step<> Initialize(StoreItemCreationData creationData);

    /// An item without a price costs real money. One with both prices counts as soft currency unless the soft price is
    /// the lower one.
    std::string_view GetCurrencyId() const {
        if (SCPrice == 0 && HCPrice == 0)
            return BackendConstants::RM;
        return SCPrice < HCPrice ? BackendConstants::HC : BackendConstants::SC;
    }
    /// One kind of item or one currency in a bundle, however many units.
    bool IsSingleItemBundle() const;
    void SetId(std::string_view id) { Id = ObjectId(id); }
    /// Plain HTTP becomes HTTPS, and an address of the content network that the catalog was authored with is moved
    /// to the one that the backend names.
    std::string TransformUrl(std::string url) const;
    /// Ends when the texture cache has called back.
    Step<> SetImage(std::string uri);
    /// Shows the picture, loading it first when it is still missing.
    void AssignSpriteToImage(UI::Image& image);
    Step<> DownloadImmediate(Ref<UI::Image> image);
    /// None until it has loaded.
    const Asset<Sprite>& Image() const { return image; }

    /// Where the catalog's pictures were authored. `TransformUrl` moves them from there to the content network's base
    /// address that the backend service is configured with.
    static constexpr std::string_view AuthoredContentPrefix = "https://cdn.vkz.invalid/content";

    std::string RemoteId; ///< The catalog's id, and the name of `Id`.
    std::string CatalogVersion;
    ObjectId DisplayName; ///< Text ids.
    ObjectId Description;
    std::vector<std::string> Tags; ///< Compared as they are stored.
    uint32_t SCPrice = 0;
    uint32_t HCPrice = 0;
    uint32_t RMPrice = 0;
    std::string CustomData;
    bool IsAdsUnlockable = false;

    bool IsBundle = false;
    bool IsCurrencyBundle = false;
    std::vector<std::string> BundleItems; ///< Catalog ids, one for each unit.
    bool IsContainer = false;
    std::vector<std::string> ContainerItems;
    std::string LocalizedPrice;                              ///< The device's store's own text for a real-money price.
    OrderedMap<std::string, uint32_t> BundleItemsDictionary; ///< Units by catalog id.
    OrderedMap<std::string, uint32_t> CurrencyBundleDictionary; ///< Amounts by currency code.
    OrderedMap<std::string, uint32_t> CurrencyContainerDictionary;
    std::string ImageURI; ///< After `TransformUrl`.

private:
    Asset<Sprite> image;
};

} // namespace Orvo::Velmora

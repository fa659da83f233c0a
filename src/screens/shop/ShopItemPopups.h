// The two popups of a purchase in the shop, each filled once as it opens from the menu's player state. The details
// show the selected item with its contents and price, the advert button of an item that an advert earns, and Buy only
// when the player can pay. The alternative stands before an item that the player cannot afford: it offers the
// currency bundle that would make it affordable, to buy with the item or alone.
#pragma once

#include "career/store/ShopItemAlternative.h"
#include "core/events/GameEvent.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

class ShopItemDetailsViewController final : public ViewController {
public:
    /// One product cell: a store item's picture, or a currency's sprite when there is no item.
    struct ItemQuantityBinding {
        Asset<DBOnlineStoreItem> Item;
        Asset<Sprite> CurrencySprite;
        uint32_t Quantity = 0;
    };

    void SetupView();
    void SetPrice();
    void SetProductImages();
    void SetRealMoneyPrice(float price);
    void SetVirtualCurrencyPrice(int price);
    void OnAdSystemAdReady();
    /// Buy when it is offered, else the advert, else the layout's choice.
    Ref<SceneObject> GetFirstFocusableObject() const override;

    /// The cells that the item gets, in order.
    std::vector<ItemQuantityBinding> ProductBindings() const;

    Asset<Template> _ShopTileProductContainerPrefab;
    Asset<Sprite> _SCSprite, _HCSprite;
    Ref<LocalizedTextLabel> Title, Description;
    Ref<SceneObject> MultiProductContainer;
    Ref<UI::Image> CurrencyImage;
    Ref<UI::Label> PriceText;
    Ref<SceneObject> WatchAdsButton;
    Ref<SceneObject> BuyItemButton;
    Asset<DBOnlineStoreItem> _targetItem;

protected:
    void OnInit() override;
    void OnUnInit() override;
};

class ShopItemAlternativeViewController final : public ViewController {
public:
    void SetupView();
    /// The bundle and then the item.
    void OnBuyItemPressed();
    /// The bundle alone, which becomes the selected shop item.
    void OnBuyCurrencyPressed();

    Asset<GameEvent> buyItemEvent, buyCurrencyEvent;
    Ref<SceneObject> titleScIcon, titleHcIcon;
    Ref<UI::Image> singleItemImage;
    std::vector<Ref<UI::Image>> bundleItemsImages;
    Ref<LocalizedTextLabel> itemNameLabel, itemDescriptionLabel;
    Ref<SceneObject> scRoot;
    ObjectId scFormatKey; ///< A pattern with the amount as {0}.
    Ref<UI::Label> scLabel;
    Ref<SceneObject> hcRoot;
    ObjectId hcFormatKey;
    Ref<UI::Label> hcLabel;
    Ref<UI::Label> buyItemValueLabel;
    Ref<SceneObject> buyItemHcIcon;
    Ref<UI::Image> currencyBundleImage;
    Ref<LocalizedTextLabel> currencyBundleLabel, currencyDescriptionLabel;
    Ref<UI::Label> buyCurrencyValueLabel;
    Ref<SceneObject> buyCurrencyHcIcon;
    std::shared_ptr<ShopItemAlternative> _alternative;

protected:
    void OnInit() override;

private:
    std::string PriceText() const;
};

} // namespace Orvo::VKZ

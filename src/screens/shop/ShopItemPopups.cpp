/*
 * Fills two shop popups from the selection held in VKZMainPlayerState.
 * ShopItemDetailsViewController describes one item by its price, its contents as cells, and the
 * buttons that apply. ShopItemAlternativeViewController sets an item beside a currency bundle, and
 * its two buttons write the choice back to the player state before they raise an event. Both take
 * the selection in OnInit, and SetupView relies on it being set. Parts reached through Show,
 * SetText or ShowPicture may be absent from a layout; Title, CurrencyImage, itemNameLabel and
 * others used directly must be there.
 */
#include "screens/shop/ShopItemPopups.h"

#include "career/BackendConstants.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "platform/scene/Template.h"
#include "screens/common/ScreenImages.h"
#include "screens/common/ScreenText.h"
#include "screens/shop/ShopTile.h"

#include <cmath>

namespace Orvo::VKZ {

REFLECT(ShopItemDetailsViewController, ViewController) {
    FIELD(_ShopTileProductContainerPrefab);
    FIELD(_SCSprite);
    FIELD(_HCSprite);
    FIELD(Title);
    FIELD(Description);
    FIELD(MultiProductContainer);
    FIELD(CurrencyImage);
    FIELD(PriceText);
    FIELD(WatchAdsButton);
    FIELD(BuyItemButton);
}

REFLECT(ShopItemAlternativeViewController, ViewController) {
    FIELD(buyItemEvent);
    FIELD(buyCurrencyEvent);
    FIELD(titleScIcon);
    FIELD(titleHcIcon);
    FIELD(singleItemImage);
    FIELD(bundleItemsImages);
    FIELD(itemNameLabel);
    FIELD(itemDescriptionLabel);
    FIELD(scRoot);
    FIELD(scFormatKey);
    FIELD(scLabel);
    FIELD(hcRoot);
    FIELD(hcFormatKey);
    FIELD(hcLabel);
    FIELD(buyItemValueLabel);
    FIELD(buyItemHcIcon);
    FIELD(currencyBundleImage);
    FIELD(currencyBundleLabel);
    FIELD(currencyDescriptionLabel);
    FIELD(buyCurrencyValueLabel);
    FIELD(buyCurrencyHcIcon);
    METHOD(OnBuyItemPressed);
    METHOD(OnBuyCurrencyPressed);
}

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetText(const Ref<UI::Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

void ShowPicture(const Asset<DBOnlineStoreItem>& item, const Ref<UI::Image>& image) {
    if (image)
        ShowStorePicture(item, *image);
}

} // namespace

void ShopItemDetailsViewController::OnInit() {
    ViewController::OnInit();
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        _targetItem = player->CurrentlySelectedShopItem;
    if (_targetItem)
        SetupView();
}

void ShopItemDetailsViewController::OnUnInit() {
    ViewController::OnUnInit();
    // Ends the subscription that SetupView may have made, so that the ads system does not call a
    // closed view.
    if (const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance())
        ads->AdReady.Remove(this, &ShopItemDetailsViewController::OnAdSystemAdReady);
}

void ShopItemDetailsViewController::SetupView() {
    const DBOnlineStoreItem& item = *_targetItem;
    Title->SetTextId(item.DisplayName);
    Description->SetTextId(item.Description);
    SetPrice();
    SetProductImages();

    const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance();
    const bool adReady = ads && ads->IsAdReady();
    // An unlockable item with no ad ready hides the button and waits for AdReady; with an ad ready
    // there is nothing to wait for. An item that is not unlockable does not subscribe.
    Show(WatchAdsButton, item.IsAdsUnlockable && adReady);
    if (item.IsAdsUnlockable && !adReady && ads)
        ads->AdReady.Add(this, &ShopItemDetailsViewController::OnAdSystemAdReady);

    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    const bool affordable = profile && profile->IsItemAffordableWithScOrHc(item);
    // Real money is no balance to check, so an item with an RMPrice of 499 keeps its button even
    // with both balances at 0. With an RMPrice of 0 the button needs a balance that covers the
    // item.
    Show(BuyItemButton, affordable || item.RMPrice != 0);
}

void ShopItemDetailsViewController::OnAdSystemAdReady() {
    if (_targetItem)
        Show(WatchAdsButton, _targetItem->IsAdsUnlockable);
}

Ref<SceneObject> ShopItemDetailsViewController::GetFirstFocusableObject() const {
    // Buying comes before watching an ad. A button that SetupView hid is passed over, so focus
    // does not land on something unseen; with both hidden the base class decides.
    for (const Ref<SceneObject>& button : {BuyItemButton, WatchAdsButton})
        if (button && button->IsActiveSelf())
            return button;
    return ViewController::GetFirstFocusableObject();
}

void ShopItemDetailsViewController::SetPrice() {
    const DBOnlineStoreItem& item = *_targetItem;
    const std::string_view currency = item.GetCurrencyId();
    if (currency == BackendConstants::RM) {
        // LocalizedPrice wins when there is one. Otherwise RMPrice counts in hundredths, so 499 is
        // handed on as 4.99.
        if (item.LocalizedPrice.empty()) {
            SetRealMoneyPrice(static_cast<float>(item.RMPrice) / 100.0f);
        } else {
            CurrencyImage->Owner().SetActive(false);
            SetText(PriceText, item.LocalizedPrice);
        }
        return;
    }
    CurrencyImage->SetSprite(currency == BackendConstants::SC ? _SCSprite : _HCSprite);
    // What is charged: a real-money price beside a virtual one is never shown with the currency's icon.
    SetVirtualCurrencyPrice(static_cast<int>(VirtualPrice(item)));
}

void ShopItemDetailsViewController::SetRealMoneyPrice(float price) {
    CurrencyImage->Owner().SetActive(false);
    // Rounding undoes the error of the float: 4.99f times 100 may fall just under 499, and cutting
    // it off would give 498.
    SetText(PriceText, RealMoneyText(static_cast<uint32_t>(std::lround(price * 100.0f))));
}

void ShopItemDetailsViewController::SetVirtualCurrencyPrice(int price) {
    CurrencyImage->Owner().SetActive(true);
    SetText(PriceText, std::to_string(price));
}

// Lists the cells to show, by the first case that fits: an item with a picture of its own takes
// one cell, a single-item bundle shows that item, and another bundle shows each of its contents.
// An item with no picture that is no bundle gives an empty list, and so no cells.
std::vector<ShopItemDetailsViewController::ItemQuantityBinding> ShopItemDetailsViewController::ProductBindings() const {
    const DBOnlineStoreItem& item = *_targetItem;
    std::vector<ItemQuantityBinding> bindings;
    if (!item.ImageURI.empty()) {
        const bool currencies = item.IsCurrencyBundle && item.IsSingleItemBundle();
        bindings.push_back({.Item = _targetItem, .Quantity = currencies ? CurrencyBundleAmount(item) : 1});
    } else if (item.IsBundle && !item.IsCurrencyBundle && item.IsSingleItemBundle() && !item.BundleItems.empty()) {
        // BundleItems names the item and BundleItemsDictionary counts it: a count of 3 gives one
        // cell with quantity 3, and a missing entry counts as 1.
        const auto count = item.BundleItemsDictionary.find(item.BundleItems.front());
        bindings.push_back({.Item = StoreItemOf(item.BundleItems.front()),
                            .Quantity = count != item.BundleItemsDictionary.end() ? count->second : 1});
    } else if (item.IsBundle || item.IsCurrencyBundle) {
        for (const auto& [id, count] : item.BundleItemsDictionary)
            bindings.push_back({.Item = StoreItemOf(id), .Quantity = count});
        for (const auto& [currency, amount] : item.CurrencyBundleDictionary) {
            // A currency that is neither SC nor HC still gets a cell, with its amount and an empty
            // sprite. The const reference keeps the temporary of that case alive until the binding
            // is made.
            const Asset<Sprite>& sprite = currency == BackendConstants::SC   ? _SCSprite
                                          : currency == BackendConstants::HC ? _HCSprite
                                                                             : Asset<Sprite>();
            bindings.push_back({.CurrencySprite = sprite, .Quantity = amount});
        }
    }
    return bindings;
}

void ShopItemDetailsViewController::SetProductImages() {
    for (const ItemQuantityBinding& binding : ProductBindings()) {
        const Ref<SceneObject> cell = _ShopTileProductContainerPrefab->Instantiate(MultiProductContainer);
        if (const Ref<UI::Image> image = cell->GetComponentInChildren<UI::Image>(true)) {
            if (binding.Item)
                ShowStorePicture(binding.Item, *image);
            else
                image->SetSprite(binding.CurrencySprite);
        }
        if (const Ref<UI::Label> text = cell->GetComponentInChildren<UI::Label>(true))
            text->SetText(QuantityText(binding.Quantity));
    }
}

void ShopItemAlternativeViewController::OnInit() {
    ViewController::OnInit();
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    // Assigned even when it is null, so that a selection from an earlier use is not shown again.
    _alternative = player ? player->CurrentlySelectedAlternative : nullptr;
    if (_alternative)
        SetupView();
    else
        Log::Warning("[ShopItemAlternativeViewController] no alternative found!");
}

void ShopItemAlternativeViewController::SetupView() {
    const ShopItemAlternative& alternative = *_alternative;
    Show(titleScIcon, static_cast<bool>(alternative.SCBundle));
    Show(titleHcIcon, static_cast<bool>(alternative.HCBundle));
    const DBOnlineStoreItem& target = *alternative.TargetItem;
    itemNameLabel->SetTextId(target.DisplayName);
    itemDescriptionLabel->SetTextId(target.Description);

    std::vector<Asset<DBOnlineStoreItem>> contents;
    if (target.IsBundle)
        std::ranges::transform(target.BundleItems, std::back_inserter(contents), StoreItemOf);
    else
        contents.push_back(alternative.TargetItem);
    // The single image and the row exclude each other, and the unused one is disabled. An empty
    // bundle goes the row's way and ends with every image disabled.
    if (contents.size() == 1) {
        for (const Ref<UI::Image>& image : bundleItemsImages)
            if (image)
                image->SetEnabled(false);
        ShowPicture(contents.front(), singleItemImage);
        if (singleItemImage)
            singleItemImage->SetEnabled(true);
    } else {
        if (singleItemImage)
            singleItemImage->SetEnabled(false);
        // With three contents and five images, the first three are filled and enabled; the last
        // two get null and are disabled, so that no earlier picture stays in view.
        for (size_t i = 0; i < bundleItemsImages.size(); ++i) {
            const Ref<UI::Image>& image = bundleItemsImages[i];
            if (!image)
                continue;
            ShowPicture(i < contents.size() ? contents[i] : nullptr, image);
            image->SetEnabled(i < contents.size());
        }
    }

    // The line needs both the bundle and an amount above 0. With RemainingSC at 0 the root is
    // hidden and the label is left alone.
    const bool scLine = alternative.SCBundle && alternative.RemainingSC > 0;
    if (scLine)
        SetText(scLabel, FormatLocalized(scFormatKey, alternative.RemainingSC));
    Show(scRoot, scLine);
    const bool hcLine = alternative.HCBundle && alternative.RemainingHC > 0;
    if (hcLine)
        SetText(hcLabel, FormatLocalized(hcFormatKey, alternative.RemainingHC));
    Show(hcRoot, hcLine);

    // The hard-currency bundle wins when both exist. PriceText and OnBuyCurrencyPressed use the
    // same order, and the three must stay alike for the picture, the price and the purchase to
    // agree.
    const Asset<DBOnlineStoreItem>& offered = alternative.HCBundle ? alternative.HCBundle : alternative.SCBundle;
    if (offered) {
        ShowPicture(offered, currencyBundleImage);
        currencyBundleLabel->SetTextId(offered->DisplayName);
        currencyDescriptionLabel->SetTextId(offered->Description);
    }
    const std::string price = PriceText();
    // The icon belongs to a price in hard currency; with an HCBundle the price is in real money
    // and its text stands alone.
    Show(buyItemHcIcon, !alternative.HCBundle);
    Show(buyCurrencyHcIcon, !alternative.HCBundle);
    SetText(buyItemValueLabel, price);
    SetText(buyCurrencyValueLabel, price);
}

std::string ShopItemAlternativeViewController::PriceText() const {
    const ShopItemAlternative& alternative = *_alternative;
    // A soft-currency bundle is bought with hard currency; a hard-currency one with real money.
    if (!alternative.HCBundle)
        return alternative.SCBundle ? std::to_string(alternative.SCBundle->HCPrice) : std::string();
    if (!alternative.HCBundle->LocalizedPrice.empty())
        return alternative.HCBundle->LocalizedPrice;
    return RealMoneyText(alternative.HCBundle->RMPrice) + "$";
}

void ShopItemAlternativeViewController::OnBuyItemPressed() {
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    if (!player || !_alternative)
        return;
    // The alternative stays the player's selection for the listeners of buyItemEvent, whereas
    // OnBuyCurrencyPressed clears it.
    player->SetCurrentlySelectedAlternative(_alternative);
    GameEvent::RaiseIfSet(buyItemEvent);
}

void ShopItemAlternativeViewController::OnBuyCurrencyPressed() {
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    if (!player || !_alternative)
        return;
    // With the alternative cleared and the bundle made the ordinary selected item, what follows
    // buyCurrencyEvent finds the bundle alone.
    player->SetCurrentlySelectedAlternative(nullptr);
    player->SetSelectedShopItem(_alternative->HCBundle ? _alternative->HCBundle : _alternative->SCBundle);
    GameEvent::RaiseIfSet(buyCurrencyEvent);
}

} // namespace Orvo::VKZ

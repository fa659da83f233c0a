/*
 * Fills a tile from one store item. Setup stores the item and the event dispatcher, chooses
 * between a single picture and a strip of content cells, then sets price, tint and width. The
 * tile's other methods read what it stored, so it has to run before them. The tile's width also
 * carries a result: GetColumnSize derives the columns from it. The free helpers hold the rules for
 * amounts, prices and their texts, and the refresher at the end forces a layout on demand.
 */
#include "screens/shop/ShopTile.h"

#include "career/BackendConstants.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "core/events/EventDispatchers.h"
#include "db/VKZGameDBSystem.h"
#include "platform/math/Format.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "screens/common/ScreenImages.h"

#include <cmath>

namespace Orvo::VKZ {

REFLECT(ShopTile::ProductImages) {
    FIELD(Root);
    FIELD(Image);
    FIELD(QuantityText);
    FIELD(QuantityCurrency);
    FIELD(GraphicsToTint);
}

REFLECT(ShopTile::TagColorBinding) {
    FIELD(Tag);
    FIELD(Color);
}

REFLECT(ShopTile, Component) {
    FIELD(_ShopTileProductContainerPrefab);
    FIELD(_SCSprite);
    FIELD(_HCSprite);
    FIELD(_TagColorBindings);
    FIELD(_WideTileTag);
    FIELD(_SingleTileWidth);
    FIELD(_WideTileWidth);
    FIELD(_ShopItemSelectedUIEvent);
    FIELD(_RectTransform);
    FIELD(_SingleProductContainer);
    FIELD(_MultiProductsContainer);
    FIELD(titleText);
    FIELD(productImage);
    FIELD(CurrencyText);
    FIELD(currencyImage);
    FIELD(costText);
    FIELD(graphicsToTint);
    METHOD(RaiseStoreItemSelectedUIEvent);
}

REFLECT(RefreshContentSizeFitter, Component) {}

namespace {

// Both overloads accept an empty reference, so a tile may lack these parts. titleText,
// currencyImage, costText and _RectTransform are used without such a check and have to be set.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void Show(const Ref<UI::Label>& label, bool shown) {
    if (label)
        label->Owner().SetActive(shown);
}

} // namespace

// Soft currency wins whenever it has an entry: 500 soft and 20 hard give 500. ShowPicture chooses
// its sign by the same precedence, so the two have to change together.
uint32_t CurrencyBundleAmount(const DBOnlineStoreItem& item) {
    const auto& amounts = item.CurrencyBundleDictionary;
    if (const auto sc = amounts.find(std::string(BackendConstants::SC)); sc != amounts.end())
        return sc->second;
    const auto hc = amounts.find(std::string(BackendConstants::HC));
    return hc != amounts.end() ? hc->second : 0;
}

// Also gives none while there is no database instance.
Asset<DBOnlineStoreItem> StoreItemOf(std::string_view id) {
    const Ref<GameDBSystem> database = GameDBSystem::Instance();
    return database ? database->OnlineStoreItemsTable()->GetItemById(ObjectId(id)) : nullptr;
}

uint32_t VirtualPrice(const DBOnlineStoreItem& item) {
    return std::max(item.HCPrice, item.SCPrice);
}

std::string RealMoneyText(uint32_t hundredths) {
    return ToText(static_cast<float>(hundredths) / 100.0f, "N2");
}

std::string QuantityText(uint32_t count) {
    return "x" + std::to_string(count);
}

// The item must not be null, as it is dereferenced at once. The tile has to stand under its view
// already, because the dispatcher is looked up among its parents.
void ShopTile::Setup(Asset<DBOnlineStoreItem> storeItem) {
    _targetItem = std::move(storeItem);
    const DBOnlineStoreItem& item = *_targetItem;
    _viewControllerEventDispatcher = GetComponentInParent<UIEventDispatcher>(true);
    Show(_SingleProductContainer, true);
    Show(_MultiProductsContainer, false);
    titleText->SetTextId(item.DisplayName);
    Show(productImage.QuantityText, false);
    if (productImage.QuantityCurrency)
        productImage.QuantityCurrency->Owner().SetActive(false);

    // The item's own picture comes first, even for a bundle, which then stays a single-picture
    // tile. The later branches handle items without one.
    if (!item.ImageURI.empty()) {
        ShowPicture();
    } else if (!item.IsBundle) {
        if (productImage.Image)
            productImage.Image->SetEnabled(false);
    } else if (!item.IsCurrencyBundle && item.IsSingleItemBundle() && !item.BundleItems.empty()) {
        if (productImage.Image)
            ShowStorePicture(StoreItemOf(item.BundleItems.front()), *productImage.Image);
        // A count below 2 gets no label: 3 of the item shows "x3", 1 shows the picture alone.
        const auto count = item.BundleItemsDictionary.find(item.BundleItems.front());
        if (count != item.BundleItemsDictionary.end() && count->second >= 2 && productImage.QuantityText) {
            productImage.QuantityText->SetText(QuantityText(count->second));
            Show(productImage.QuantityText, true);
        }
    } else {
        // What is left are bundles of several items and currency bundles without a picture of
        // their own.
        ShowBundleContents();
    }
    ShowPrice();
    Tint();
    // The tag widens a tile whatever it shows. A tile that ShowBundleContents has widened already
    // just gets the same width again.
    if (HasTag(_WideTileTag))
        _RectTransform->SetWidth(_WideTileWidth);
}

void ShopTile::ShowPicture() {
    const DBOnlineStoreItem& item = *_targetItem;
    if (productImage.Image)
        ShowStorePicture(_targetItem, *productImage.Image);
    if (!item.IsCurrencyBundle || !item.IsSingleItemBundle())
        return;
    // An amount of 0 or 1 leaves both the label and the currency sign hidden, as Setup left them.
    if (const uint32_t amount = CurrencyBundleAmount(item); amount > 1 && productImage.QuantityText) {
        productImage.QuantityText->SetText(QuantityText(amount));
        Show(productImage.QuantityText, true);
        if (productImage.QuantityCurrency) {
            const bool soft = item.CurrencyBundleDictionary.contains(std::string(BackendConstants::SC));
            productImage.QuantityCurrency->SetSprite(soft ? _SCSprite : _HCSprite);
            productImage.QuantityCurrency->Owner().SetActive(true);
        }
    }
}

void ShopTile::ShowBundleContents() {
    _RectTransform->SetWidth(_WideTileWidth);
    Show(_SingleProductContainer, false);
    Show(_MultiProductsContainer, true);
    // Items come before currencies. An id that the catalog lacks yields a null item, so its cell
    // gets an empty sprite but still shows its count.
    for (const auto& [id, count] : _targetItem->BundleItemsDictionary)
        AddProductCell(StoreItemOf(id), nullptr, count);
    for (const auto& [currency, amount] : _targetItem->CurrencyBundleDictionary) {
        // The conditional yields a temporary copy, which the const reference keeps alive to the
        // end of the iteration. A currency other than these two gets an empty sprite.
        const Asset<Sprite>& sprite = currency == BackendConstants::SC   ? _SCSprite
                                      : currency == BackendConstants::HC ? _HCSprite
                                                                         : Asset<Sprite>();
        AddProductCell(nullptr, sprite, amount);
    }
}

void ShopTile::AddProductCell(const Asset<DBOnlineStoreItem>& item, const Asset<Sprite>& sprite, uint32_t count) {
    const Ref<SceneObject> cell = _ShopTileProductContainerPrefab->Instantiate(_MultiProductsContainer);
    if (const Ref<UI::Image> image = cell->GetComponentInChildren<UI::Image>(true)) {
        if (item)
            ShowStorePicture(item, *image);
        else
            image->SetSprite(sprite);
    }
    if (const Ref<UI::Label> text = cell->GetComponentInChildren<UI::Label>(true))
        text->SetText(QuantityText(count));
}

void ShopTile::ShowPrice() {
    const DBOnlineStoreItem& item = *_targetItem;
    // One virtual price of either kind is enough to leave the real-money price out.
    if (item.HCPrice != 0 || item.SCPrice != 0) {
        currencyImage->Owner().SetActive(true);
        // Has to agree with VirtualPrice, which takes the larger of the two: 300 soft and 20 hard
        // show the soft sign and "300". Equal prices count as soft.
        currencyImage->SetSprite(item.SCPrice >= item.HCPrice ? _SCSprite : _HCSprite);
        Show(CurrencyText, false);
        costText->SetText(std::to_string(VirtualPrice(item)));
        return;
    }
    currencyImage->Owner().SetActive(false);
    // A localized price is shown exactly as it is, so the "$" is hidden. Without one, an RMPrice
    // of 199 reads "$" and "1.99".
    if (item.LocalizedPrice.empty()) {
        Show(CurrencyText, true);
        CurrencyText->SetText("$");
        costText->SetText(RealMoneyText(item.RMPrice));
    } else {
        Show(CurrencyText, false);
        costText->SetText(item.LocalizedPrice);
    }
}

void ShopTile::Tint() {
    for (const TagColorBinding& binding : _TagColorBindings) {
        if (!HasTag(binding.Tag))
            continue;
        for (const Ref<UI::Graphic>& graphic : graphicsToTint)
            if (graphic)
                graphic->SetColor(binding.Color);
        // Stopping here makes the order of the bindings their priority. An item that matches none
        // keeps the colours the graphics had.
        return;
    }
}

bool ShopTile::HasTag(std::string_view tag) const {
    return std::ranges::find(_targetItem->Tags, tag) != _targetItem->Tags.end();
}

int ShopTile::GetColumnSize() {
    // The comparison is exact. It relies on the widening code assigning _WideTileWidth itself; a
    // width merely close to it would count as one column.
    return _RectTransform->Width() == _WideTileWidth ? 2 : 1;
}

void ShopTile::RaiseStoreItemSelectedUIEvent() {
    // The selection is stored before the event goes out, so that whoever handles the event finds
    // this item in the player state.
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        player->SetSelectedShopItem(_targetItem);
    _viewControllerEventDispatcher->Raise(_ShopItemSelectedUIEvent);
}

void RefreshContentSizeFitter::RefreshContentFitters() {
    RefreshContentFitter(UI::Rectangle::Of(Owner()));
}

void RefreshContentSizeFitter::RefreshContentFitter(Ref<UI::Rectangle> node) {
    if (!node || !node->Owner().IsActiveSelf())
        return;
    // The toolkit lays out a whole canvas at a time, children before their parents and only what changed, so one
    // pass places the branch with everything that it holds.
    if (const Ref<UI::Canvas> canvas = UI::Canvas::Of(node->Owner()))
        canvas->LayOut();
}

} // namespace Orvo::VKZ

// One store item on the shop's page: its name, its picture or the pictures of a bundle's contents with their counts,
// its price in soft or hard currency or in real money, and a tint by its tags. A tile is one column of a row of four,
// or two when it is as wide as `_WideTileWidth`. Pressing it selects the item in the menu's player state and raises
// the tile's UI event, which the menu's flow turns into a popup or a purchase.
#pragma once

#include "career/store/DBOnlineStoreItem.h"
#include "core/events/EventDispatchers.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/layout/Rectangle.h"
#include "platform/ui/text/Label.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::VKZ {

/// What a virtual price is shown and charged as: the larger of the hard and the soft price. A real-money price never
/// stands beside the currency icons.
uint32_t VirtualPrice(const DBOnlineStoreItem& item);
/// A real-money price in hundredths, as two decimals with grouping: 199 is "1.99", 123456 is "1,234.56".
std::string RealMoneyText(uint32_t hundredths);
/// "x" and the count, as quantities are shown.
std::string QuantityText(uint32_t count);
/// What a currency bundle holds of soft currency, or else of hard currency; 0 without either.
uint32_t CurrencyBundleAmount(const DBOnlineStoreItem& item);
/// The store item of a catalog id, none when the catalog has no such item.
Asset<DBOnlineStoreItem> StoreItemOf(std::string_view id);

class ShopTile final : public Component {
public:
    struct ProductImages {
        Ref<SceneObject> Root;
        Ref<UI::Image> Image;
        Ref<UI::Label> QuantityText;
        /// Beside the quantity of a currency, that currency's sign: a bundle's picture need not show what it counts.
        Ref<UI::Image> QuantityCurrency;
        std::vector<Ref<UI::Graphic>> GraphicsToTint; ///< Left as they are.
    };
    struct TagColorBinding {
        std::string Tag;
        UI::ThemeColor Color = Platform::Color::White; ///< A colour of the palette or "#RRGGBB".
    };

    void Setup(Asset<DBOnlineStoreItem> storeItem);
    /// 2 for a wide tile, else 1.
    int GetColumnSize();
    void RaiseStoreItemSelectedUIEvent();

    const Asset<DBOnlineStoreItem>& TargetItem() const { return _targetItem; }

    Asset<Template> _ShopTileProductContainerPrefab; ///< An image and a label among its children.
    Asset<Sprite> _SCSprite, _HCSprite;
    std::vector<TagColorBinding> _TagColorBindings; ///< The first that the item's tags hold wins.
    std::string _WideTileTag = "wide_tile";
    float _SingleTileWidth = 400.0f; ///< Units; what a tile is unless it is made wide.
    float _WideTileWidth = 820.0f;   ///< Units.
    Asset<UIEvent> _ShopItemSelectedUIEvent;
    Ref<UI::Rectangle> _RectTransform;
    Ref<SceneObject> _SingleProductContainer;
    Ref<SceneObject> _MultiProductsContainer;
    Ref<LocalizedTextLabel> titleText;
    ProductImages productImage;
    Ref<UI::Label> CurrencyText; ///< The "$" before a real-money price.
    Ref<UI::Image> currencyImage;
    Ref<UI::Label> costText;
    std::vector<Ref<UI::Graphic>> graphicsToTint;

private:
    void ShowPicture();
    void ShowBundleContents();
    void AddProductCell(const Asset<DBOnlineStoreItem>& item, const Asset<Sprite>& sprite, uint32_t count);
    void ShowPrice();
    void Tint();
    bool HasTag(std::string_view tag) const;

    Asset<DBOnlineStoreItem> _targetItem;
    Ref<UIEventDispatcher> _viewControllerEventDispatcher;
};

/// Lays the branch out again at once rather than before the next drawing, so that positions are right at once: after
/// tiles were made or destroyed, and before the page jumps to a section.
class RefreshContentSizeFitter final : public Component {
public:
    void RefreshContentFitters();
    /// Skips a missing node and one whose object is switched off, with its branch.
    void RefreshContentFitter(Ref<UI::Rectangle> node);
};

} // namespace Orvo::VKZ

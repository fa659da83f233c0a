// The garage's popup of kits for one component: those made for it alone and those that fit several, each row with the
// units that are left to plan, an offer of a kit for an advert, and the way to the shop. It reports the player's
// choices through its four signals; the garage screen decides what they do.
#pragma once

#include "career/store/DBOnlineStoreItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

/// One kit of the popup, with its name, the share of wear that a repair kit restores and the units left; at none its
/// picture gives way to the placeholders, and it cannot be chosen.
class GarageInventoryItem final : public Component {
public:
    struct TagColor {
        std::string Tag;
        Color Color;
    };

    /// A kit for several components has no component sprite: its placeholder shows the whole bike.
    void Setup(Asset<DBOnlineStoreItem> item, int quantity, Asset<Sprite> componentSprite);

    const Asset<DBOnlineStoreItem>& StoreItem() const { return storeItem; }

    Ref<UI::Image> image;
    Ref<UI::Image> emptyImage;
    Ref<UI::Image> emptyComponentImage;
    Asset<Sprite> emptyTuningSprite;
    Asset<Sprite> emptyRepairSprite;
    Asset<Sprite> tuneAllSprite;
    Asset<Sprite> repairAllSprite;
    Color defaultColor = Color::White;
    Color emptyColor = Color::Gray;
    Ref<UI::Label> quantityValueLabel;
    Ref<SceneObject> durationRoot;
    Ref<UI::Label> durationLabel;
    ObjectId durationPatternId;      ///< With the kit's minutes as a float.
    std::vector<TagColor> tagColors; ///< The duration's colour by rarity; the first that the kit carries.
    Ref<UI::Button> button;
    Ref<BaseLocalizedLabel> nameLabel; ///< The kit's name.
    Ref<UI::Label> repairShareLabel;   ///< Hidden for a tuning kit.
    ObjectId repairSharePatternId;     ///< With the restored share as a whole percentage ("15%").

private:
    Asset<DBOnlineStoreItem> storeItem;
};

class GarageInventoryView final : public ViewController {
public:
    using ViewSignal = Signal<GarageInventoryView&>;
    using ItemSignal = Signal<GarageInventoryView&, Asset<DBOnlineStoreItem>>;
    using AdSignal = Signal<Asset<DBOnlineStoreItem>>;

    /// The kits are sorted by rarity, those with none first. Rows past the kits are left as they are laid out.
    void Setup(std::string specificTitle, std::vector<Asset<DBOnlineStoreItem>> specificItems, std::string genericTitle,
               std::vector<Asset<DBOnlineStoreItem>> genericItems, Asset<Sprite> componentSprite,
               std::string tutorialText);

    void OnItemButtonPressed(Ref<GarageInventoryItem> item);
    void OnCloseButtonPressed();
    /// Only while a kit is offered for an advert.
    void OnWatchAdButtonPressed();
    void OnShopButtonPressed();

    /// -1 for no rarity, else its place in the rarity order.
    static int RarityIndex(const DBOnlineStoreItem& item);

    ViewSignal CloseButtonPressed;
    ItemSignal ItemButtonPressed;
    AdSignal WatchAdButtonPressed;
    ViewSignal ShopButtonPressed;

    Ref<UI::Label> specificTitleLabel;
    std::vector<Ref<GarageInventoryItem>> specificItemWidgets;
    Ref<UI::Label> genericTitleLabel;
    std::vector<Ref<GarageInventoryItem>> genericItemWidgets;
    Ref<SceneObject> watchAdButtonRoot;
    Ref<UI::Image> watchAdComponentImage;
    Ref<UI::Label> tutorialLabel;
    Ref<UI::Selectable> closeButton; ///< Has the focus when no row can be chosen.
    Asset<DBOnlineStoreItem> watchAdStoreItem;

private:
    /// Answers whether a row can be chosen.
    static bool FillRows(std::span<const Ref<GarageInventoryItem>> rows,
                         std::span<const Asset<DBOnlineStoreItem>> items, const Asset<Sprite>& componentSprite,
                         Ref<UI::Selectable>& firstUsable);
};

} // namespace Orvo::VKZ

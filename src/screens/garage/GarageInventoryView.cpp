/*
 * Fills a popup with two lists of kits and passes the player's presses on as signals, without
 * changing the plan itself. The view's Setup sorts both lists by rarity, and FillRows gives each
 * row its kit with the units owned less those already planned. The first row with a unit left,
 * looked for across both lists in order, takes the initial focus. Rows are filled once per Setup,
 * so a later change to the plan or the inventory shows only after another call.
 */
#include "screens/garage/GarageInventoryView.h"

#include "career/VKZBackendConstants.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {

REFLECT(GarageInventoryItem::TagColor) {
    FIELD(Tag);
    FIELD(Color);
}

REFLECT(GarageInventoryItem, Component) {
    FIELD(image);
    FIELD(emptyImage);
    FIELD(emptyComponentImage);
    FIELD(emptyTuningSprite);
    FIELD(emptyRepairSprite);
    FIELD(tuneAllSprite);
    FIELD(repairAllSprite);
    FIELD(defaultColor);
    FIELD(emptyColor);
    FIELD(quantityValueLabel);
    FIELD(durationRoot);
    FIELD(durationLabel);
    FIELD(durationPatternId);
    FIELD(tagColors);
    FIELD(button);
    FIELD(nameLabel);
    FIELD(repairShareLabel);
    FIELD(repairSharePatternId);
}

REFLECT(GarageInventoryView, ViewController) {
    FIELD(specificTitleLabel);
    FIELD(specificItemWidgets);
    FIELD(genericTitleLabel);
    FIELD(genericItemWidgets);
    FIELD(watchAdButtonRoot);
    FIELD(watchAdComponentImage);
    FIELD(tutorialLabel);
    FIELD(closeButton);
    METHOD(OnItemButtonPressed);
    METHOD(OnCloseButtonPressed);
    METHOD(OnWatchAdButtonPressed);
    METHOD(OnShopButtonPressed);
}

namespace {

bool Carries(const DBOnlineStoreItem& item, std::string_view tag) {
    return std::ranges::find(item.Tags, tag) != item.Tags.end();
}

} // namespace

// Needs a kit, which it dereferences at once. The row can be set up again with another kit, since
// both outcomes of each choice are written.
void GarageInventoryItem::Setup(Asset<DBOnlineStoreItem> item, int quantity, Asset<Sprite> componentSprite) {
    storeItem = std::move(item);
    const bool left = quantity > 0;
    storeItem->AssignSpriteToImage(*image);
    // Picture and placeholders are swapped by colour alone: all three stay active, and with none
    // left the kit's own picture is clear.
    image->SetColor(left ? Color::White : Color::Clear);
    emptyImage->SetColor(left ? Color::Clear : Color::White);
    emptyComponentImage->SetColor(left ? Color::Clear : Color::White);
    if (componentSprite)
        emptyComponentImage->SetSprite(componentSprite);

    std::string pattern;
    const auto tuning = storeItem.As<VKZDBOnlineStoreItemTuningKit>();
    if (tuning && Localized(durationPatternId, pattern)) {
        durationRoot->SetActive(true);
        // The pattern takes minutes: a duration of 5400 is passed as 90.0.
        durationLabel->SetText(FormatPattern(pattern, tuning->KitData().duration / 60.0f));
        Color color = defaultColor;
        // Having none left outranks the rarity colour. Otherwise the first entry of tagColors
        // whose tag the kit carries wins, so the order of that list matters, and defaultColor
        // serves when none matches.
        if (!left) {
            color = emptyColor;
        } else if (const auto tagged = std::ranges::find_if(
                       tagColors, [&](const TagColor& entry) { return Carries(*storeItem, entry.Tag); });
                   tagged != tagColors.end()) {
            color = tagged->Color;
        }
        durationLabel->SetColor(color);
        emptyImage->SetSprite(emptyTuningSprite);
        emptyComponentImage->SetSprite(componentSprite ? componentSprite : tuneAllSprite);
    } else {
        emptyImage->SetSprite(emptyRepairSprite);
        emptyComponentImage->SetSprite(componentSprite ? componentSprite : repairAllSprite);
        if (durationRoot)
            durationRoot->SetActive(false);
    }

    if (nameLabel)
        nameLabel->SetTextId(storeItem->DisplayName);
    if (repairShareLabel) {
        const auto repair = storeItem.As<VKZDBOnlineStoreItemRepairKit>();
        // The label's whole object is switched, and switched back on for a repair kit, as the row
        // may have held a tuning kit before.
        repairShareLabel->Owner().SetActive(repair != nullptr);
        if (repair)
            repairShareLabel->SetText(FormatLocalized(repairSharePatternId, Percent(repair->KitData().integrity)));
    }

    quantityValueLabel->SetText(fmt::format("x{}", quantity));
    // With no unit left the button takes no press, so the row cannot ask for a kit that is used up
    // or wholly planned.
    button->SetInteractable(left);
}

// The order list is searched from its start, so a kit that carries two rarity tags gets the place
// of the one listed earlier.
int GarageInventoryView::RarityIndex(const DBOnlineStoreItem& item) {
    const auto& order = VKZBackendConstants::RarityTagsOrder;
    for (size_t i = 0; i < order.size(); ++i)
        if (Carries(item, order[i]))
            return static_cast<int>(i);
    return -1;
}

// Fills as many rows as both lists allow: with four rows and six kits, the last two kits are not
// shown. firstUsable is written only while it is null, so one variable can be passed through
// several calls and keeps the first hit.
bool GarageInventoryView::FillRows(std::span<const Ref<GarageInventoryItem>> rows,
                                   std::span<const Asset<DBOnlineStoreItem>> items,
                                   const Asset<Sprite>& componentSprite, Ref<UI::Selectable>& firstUsable) {
    const VKZDBOnlineInventoryItemsTable& inventory = *GameDBSystem::Instance()->OnlineInventoryItemsTable();
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    bool any = false;
    for (size_t i = 0; i < std::min(rows.size(), items.size()); ++i) {
        // Planned units are still in the inventory's count and must be taken off: with three owned
        // and one planned the row reads x2. Without a local player nothing is taken off.
        const int planned = player ? player->GetStoreItemSelectedInstanceCount(items[i]) : 0;
        const int left = inventory.GetStoreItemInstanceCount(items[i]) - planned;
        rows[i]->Setup(items[i], left, componentSprite);
        if (left > 0 && !firstUsable)
            firstUsable = rows[i]->button;
        any = any || left > 0;
    }
    return any;
}

void GarageInventoryView::Setup(std::string specificTitle, std::vector<Asset<DBOnlineStoreItem>> specificItems,
                                std::string genericTitle, std::vector<Asset<DBOnlineStoreItem>> genericItems,
                                Asset<Sprite> componentSprite, std::string tutorialText) {
    const auto byRarity = [](const Asset<DBOnlineStoreItem>& a, const Asset<DBOnlineStoreItem>& b) {
        return RarityIndex(*a) < RarityIndex(*b);
    };
    // The sort is stable, so kits of equal rarity keep the caller's order; those of index -1 come
    // before index 0.
    std::ranges::stable_sort(specificItems, byRarity);
    std::ranges::stable_sort(genericItems, byRarity);

    specificTitleLabel->SetText(specificTitle);
    genericTitleLabel->SetText(genericTitle);

    // Keys and pads start on the first kit that can be chosen, or else on the way out.
    Ref<UI::Selectable> firstUsable;
    // The kits made for this component go first, so the focus prefers them. The second call passes
    // no component sprite, which makes its placeholders show the whole bike.
    FillRows(specificItemWidgets, specificItems, componentSprite, firstUsable);
    FillRows(genericItemWidgets, genericItems, nullptr, firstUsable);
    FirstFocusableObject = firstUsable ? firstUsable : closeButton;

    // Searched after the sort, so the offer is the first unlockable kit in rarity order. Kits that
    // fit several components are not considered.
    const auto offered = std::ranges::find_if(specificItems, [](const auto& item) { return item->IsAdsUnlockable; });
    watchAdStoreItem = offered != specificItems.end() ? *offered : nullptr;
    const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance();
    // Whether an advert is ready is asked once, here: one that becomes ready later does not bring
    // the button up until the next Setup.
    watchAdButtonRoot->SetActive(watchAdStoreItem && ads && ads->IsAdReady());
    watchAdComponentImage->SetSprite(componentSprite);
    tutorialLabel->SetText(tutorialText);
}

// A press with no row, from a row that was never set up, or with nobody subscribed is dropped. The
// garage screen unsubscribes before it hides the popup, so a late press does not reach it.
void GarageInventoryView::OnItemButtonPressed(Ref<GarageInventoryItem> item) {
    if (!item || !item->StoreItem() || ItemButtonPressed.IsEmpty())
        return;
    ItemButtonPressed.Raise(*this, Asset<DBOnlineStoreItem>(item->StoreItem()));
}

void GarageInventoryView::OnCloseButtonPressed() {
    if (!CloseButtonPressed.IsEmpty())
        CloseButtonPressed.Raise(*this);
}

void GarageInventoryView::OnWatchAdButtonPressed() {
    if (watchAdStoreItem && !WatchAdButtonPressed.IsEmpty())
        WatchAdButtonPressed.Raise(Asset<DBOnlineStoreItem>(watchAdStoreItem));
}

void GarageInventoryView::OnShopButtonPressed() {
    if (!ShopButtonPressed.IsEmpty())
        ShopButtonPressed.Raise(*this);
}

} // namespace Orvo::VKZ

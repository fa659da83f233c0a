// The shop: the catalog's items in one scrolling page, a section for each store tag, each section a title and rows of
// four columns of tiles, with a sidebar of toggles that jumps to a section and follows the scrolling. The section on
// show is the menu's player state's, which other screens set before they open the shop. A refresh drops the tiles of
// the one-time offers that the player has bought, wherever they are listed.
#pragma once

#include "career/menu/VKZMainPlayerState.h"
#include "core/events/GameEvent.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Toggle.h"
#include "screens/shop/ShopTile.h"
#include "ui/views/ViewController.h"

#include <map>

namespace Orvo::VKZ {

class ShopViewController final : public ViewController {
public:
    struct ShopSection {
        VKZMainPlayerState::ShopState ShopState = VKZMainPlayerState::ShopState::Default;
        Ref<UI::Toggle> Toggle;
        Ref<UI::Rectangle> Title; ///< A child of the items' container.
        std::string BackendTag;
    };

    static constexpr int RowColumns = 4;

    void PopulateView();
    /// Below 0 when `a` comes first: bundles, then by rarity and by component, each in the backend's order, with
    /// items that have no such tag first.
    static int CompareStoreItems(const DBOnlineStoreItem& a, const DBOnlineStoreItem& b);
    /// Moves the page so that the toggle's section title stands at the top; the scrolling then selects it.
    void OnSidebarSectionButtonPressed(Ref<UI::Toggle> toggle);
    void SelectSidebarSection(const ShopSection& section);
    void OnScrollRectValueChanged(Vec2 position);
    void OnRefreshShopRequested();
    void OnBackButtonPressed();

    /// The tile of the selected item, or the one that took its place when it was bought, else the first tile of the
    /// section on show, or its toggle when it has none.
    Ref<SceneObject> GetFirstFocusableObject() const override;
    /// The tiles made for the item, in every section that lists it.
    std::vector<Ref<SceneObject>> TilesOf(const std::string& remoteId) const;

    std::vector<ShopSection> sections; ///< In the order of the page.
    Ref<UI::ScrollView> scrollRect;
    float scrollRectCenterOffsetY = 0.0f; ///< Units added to a jump, so that the jumped-to title has passed the top.
    Ref<SceneObject> sidebarArrow;
    Ref<SceneObject> m_ShopItemsContainer; ///< Titles and rows, in the page's order.
    Asset<Template> m_ShopItemsRowPrefab;
    Asset<Template> m_ShopItemPrefab; ///< With a ShopTile.
    Ref<RefreshContentSizeFitter> _ContentSizeFitterRefresher;
    Asset<GameEvent> goToGarageEvent, goBackEvent;
    Asset<GameEvent> _RefreshShopEvent;
    Ref<VKZMainPlayerState> playerState;

protected:
    void OnInit() override;
    void OnUnInit() override;
    void OnFrame() override;

private:
    Ref<SceneObject> AddRow(int siblingIndex);
    /// The section of the tile that has the focus while it is in view; none when the focus is elsewhere.
    const ShopSection* FocusedSection() const;
    /// The section that a child of the container at that place belongs to.
    const ShopSection* SectionAt(int siblingIndex) const;
    /// The tile of the same section that comes next on the page, else the one before, of those not leaving; the
    /// section's toggle when none stays.
    Ref<SceneObject> PlaceOf(const Ref<SceneObject>& tile, const std::vector<Ref<SceneObject>>& leaving) const;

    /// By remote id: an item listed by two sections has a tile in each.
    std::map<std::string, std::vector<Ref<SceneObject>>> _tilesDictionary;
    std::vector<Ref<SceneObject>> m_firstTiles; ///< Of each section, none for an empty one.
    Ref<SceneObject> m_placeOfBought;           ///< Where the focus returns after the selected offer left the page.
    Ref<SceneObject> m_lastFocused;             ///< The focus as the last frame left it.
};

} // namespace Orvo::VKZ

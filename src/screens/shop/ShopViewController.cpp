/*
 * Builds the shop page and keeps three things in step: the scroll position, the sidebar's toggle
 * and arrow, and the shop state held by the player state. OnInit fills the container, lays it out
 * and jumps to the section that the state names; after that, scrolling and focus changes lead to
 * SelectSidebarSection, which writes the state back. Sibling indices in the container carry the
 * structure: a row belongs to the nearest title before it, and both PopulateView and SectionAt
 * depend on that. A refresh chooses new focus targets before it destroys tiles, since the search
 * needs the old ones in place.
 */
#include "screens/shop/ShopViewController.h"

#include "career/VKZBackendConstants.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "db/VKZGameDBSystem.h"
#include "platform/scene/Template.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "ui/views/UINavigationSystem.h"

namespace Orvo::VKZ {

REFLECT(ShopViewController::ShopSection) {
    FIELD(ShopState);
    FIELD(Toggle);
    FIELD(Title);
    FIELD(BackendTag);
}

REFLECT(ShopViewController, ViewController) {
    FIELD(sections);
    FIELD(scrollRect);
    FIELD(scrollRectCenterOffsetY);
    FIELD(sidebarArrow);
    FIELD(m_ShopItemsContainer);
    FIELD(m_ShopItemsRowPrefab);
    FIELD(m_ShopItemPrefab);
    FIELD(_ContentSizeFitterRefresher);
    FIELD(goToGarageEvent);
    FIELD(goBackEvent);
    FIELD(_RefreshShopEvent);
    METHOD(OnSidebarSectionButtonPressed);
    METHOD(OnBackButtonPressed);
}

namespace {

/// The place in `order` of the first of its tags that the item has; -1 for none.
template<size_t N>
int TagIndex(const DBOnlineStoreItem& item, const std::array<std::string_view, N>& order) {
    for (size_t i = 0; i < N; ++i)
        if (std::ranges::find(item.Tags, order[i]) != item.Tags.end())
            return static_cast<int>(i);
    return -1;
}

int Compare(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

/// The object's origin in the space of `frame`.
Vec2 Within(const SceneObject& frame, const SceneObject& object) {
    return Vec2(frame.GetTransform().InverseTransformPoint(object.GetTransform().Position()));
}

} // namespace

void ShopViewController::OnInit() {
    ViewController::OnInit();
    // PopulateView appends to this map, so entries from an earlier opening would otherwise stay
    // beside the new tiles.
    _tilesDictionary.clear();
    GameEvent::Register(_RefreshShopEvent, this, &ShopViewController::OnRefreshShopRequested);
    scrollRect->Changed.Add(this, &ShopViewController::OnScrollRectValueChanged);
    PopulateView();
    // The jump below reads the positions of titles, which are right only after the new rows have
    // been laid out.
    _ContentSizeFitterRefresher->RefreshContentFitters();

    playerState = VKZMainPlayerState::OfLocalHuman();
    if (!playerState)
        return;
    // Default means that no section was asked for. OnBackButtonPressed leaves this value behind,
    // so the next plain opening starts at the deals.
    if (playerState->ShopCurrentState == VKZMainPlayerState::ShopState::Default)
        playerState->ShopCurrentState = VKZMainPlayerState::ShopState::Deals;
    // A state that no section stands for opens the page at its top.
    const auto current = std::ranges::find(sections, playerState->ShopCurrentState, &ShopSection::ShopState);
    const ShopSection* section = current != sections.end() ? &*current : sections.empty() ? nullptr : &sections[0];
    if (!section)
        return;
    OnSidebarSectionButtonPressed(section->Toggle);
    // Selecting directly does not depend on the jump reporting a scroll change, and it has the
    // last word on the state.
    SelectSidebarSection(*section);
}

void ShopViewController::OnUnInit() {
    ViewController::OnUnInit();
    GameEvent::Unregister(_RefreshShopEvent, this, &ShopViewController::OnRefreshShopRequested);
    if (scrollRect)
        scrollRect->Changed.Remove(this, &ShopViewController::OnScrollRectValueChanged);
}

// Instantiating puts the row into the container; the index then moves it to its place, and the
// siblings from there on shift by one. Callers therefore have to count the new row in their own
// index.
Ref<SceneObject> ShopViewController::AddRow(int siblingIndex) {
    const Ref<SceneObject> row = m_ShopItemsRowPrefab->Instantiate(m_ShopItemsContainer);
    row->SetSiblingIndex(siblingIndex);
    return row;
}

void ShopViewController::PopulateView() {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // Held for the whole method, because the table is handed a pointer into it. Without a profile
    // or its purchases the table gets null.
    const std::shared_ptr<OneTimePurchaseData> bought = profile ? profile->OneTimePurchases() : nullptr;
    const DBOnlineStoreItemsTable& table = *GameDBSystem::Instance()->OnlineStoreItemsTable();
    // Inside the item loop, p and n take turns as the next free index in the container. After each
    // item n is the index behind the current row, and the next section's title goes there.
    int p = 0;
    m_firstTiles.clear();
    for (const ShopSection& section : sections) {
        section.Title->Owner().SetSiblingIndex(p);
        std::vector<Asset<DBOnlineStoreItem>> items =
            table.GetItemsWithTag(section.BackendTag, true, bought ? &bought->PurchasedItems : nullptr, true);
        // Items that compare equal keep the catalog's order, so the page reads the same at every start.
        std::ranges::stable_sort(items, [](const Asset<DBOnlineStoreItem>& a, const Asset<DBOnlineStoreItem>& b) {
            return CompareStoreItems(*a, *b) < 0;
        });

        // One entry for each section, even an empty one, keeps this list parallel to `sections`;
        // GetFirstFocusableObject uses one index for both.
        m_firstTiles.emplace_back();
        // Every section has a first row, even an empty one.
        Ref<SceneObject> row = AddRow(p + 1);
        int n = p + 2;
        int used = 0;
        for (const Asset<DBOnlineStoreItem>& item : items) {
            // A new row waits until another item needs it, so four single tiles make one row and
            // no empty one after it.
            if (used == RowColumns) {
                row = AddRow(n);
                p = n + 1;
                used = 0;
            } else {
                p = n;
            }
            const Ref<SceneObject> tileObject = m_ShopItemPrefab->Instantiate(row);
            ShopTile& tile = *tileObject->GetComponent<ShopTile>();
            tile.Setup(item);
            const int columns = tile.GetColumnSize();
            // A tile's width is known only after Setup, so it is made in the current row and moved
            // if it does not fit. With widths 1, 2 and 2 in a first section, the title is at 0 and
            // the row at 1; the third tile finds 3 columns used, 3 + 2 exceeds 4, and it moves to
            // a new row at 2. The next title then goes to 3. The free column stays empty, as
            // earlier rows are not filled up later.
            if (used + columns > RowColumns) {
                row = AddRow(p);
                n = p + 1;
                tileObject->SetParent(row, false);
                used = 0;
            } else {
                n = p;
            }
            _tilesDictionary[item->RemoteId].push_back(tileObject);
            if (!m_firstTiles.back())
                m_firstTiles.back() = tileObject;
            // For a tile that was moved, this counts from 0, so the new row starts with that
            // tile's own columns.
            used += columns;
        }
        p = n;
    }
}

// The result feeds a stable sort, so 0 means that the catalog's order decides. That is the case
// for any two bundles, whose tags are not looked at.
int ShopViewController::CompareStoreItems(const DBOnlineStoreItem& a, const DBOnlineStoreItem& b) {
    if (a.IsBundle != b.IsBundle)
        return -Compare(a.IsBundle, b.IsBundle);
    if (a.IsBundle)
        return 0;
    // An item without a rarity tag has index -1 and so precedes index 0. The component decides
    // only between equal rarities.
    if (const int rarity = Compare(TagIndex(a, VKZBackendConstants::RarityTagsOrder),
                                   TagIndex(b, VKZBackendConstants::RarityTagsOrder));
        rarity != 0)
        return rarity;
    return Compare(TagIndex(a, VKZBackendConstants::ComponentTagsOrder),
                   TagIndex(b, VKZBackendConstants::ComponentTagsOrder));
}

void ShopViewController::OnSidebarSectionButtonPressed(Ref<UI::Toggle> toggle) {
    const auto section = std::ranges::find(sections, toggle, &ShopSection::Toggle);
    if (section == sections.end() || !scrollRect->Content)
        return;
    // Movement left over from an earlier scroll would otherwise carry the page on past the target.
    scrollRect->StopMovement();
    UI::Rectangle& content = *scrollRect->Content;
    // The distance from the title up to the content's origin. Both move together, so it does not
    // depend on how far the page is scrolled: content at 0 with the title at -600, or content at
    // 200 with the title at -400, both give 600. The titles must have been laid out before.
    const float y =
        Within(scrollRect->Owner(), content.Owner()).y - Within(scrollRect->Owner(), section->Title->Owner()).y;
    content.SetAnchoredPosition({content.AnchoredPosition().x, y + scrollRectCenterOffsetY});
}

void ShopViewController::OnFrame() {
    // A focus moved to a tile that was in view already scrolls nothing, and the sidebar follows it here.
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<SceneObject> focused = events ? events->Selected() : nullptr;
    if (focused == m_lastFocused)
        return;
    // Stored before the section is looked up, so that each change of focus is acted on once, also
    // when it goes to something other than a tile.
    m_lastFocused = focused;
    if (const ShopSection* section = FocusedSection())
        SelectSidebarSection(*section);
}

const ShopViewController::ShopSection* ShopViewController::FocusedSection() const {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<SceneObject> focused = events ? events->Selected() : nullptr;
    // A tile counts only as a grandchild of this page's container, with its row in between. That
    // row's index is what SectionAt needs below.
    if (!focused || !focused->GetComponent<ShopTile>() || !focused->Parent() ||
        focused->Parent()->Parent() != m_ShopItemsContainer)
        return nullptr;
    // Once the page is scrolled away from the focused tile, the focus stops deciding, and
    // OnScrollRectValueChanged goes by the titles instead.
    if (!UI::Rectangle::Of(*focused).ScreenRect().Overlaps(scrollRect->ViewportRectangle().ScreenRect()))
        return nullptr;
    return SectionAt(focused->Parent()->SiblingIndex());
}

void ShopViewController::OnScrollRectValueChanged(Vec2) {
    if (sections.empty())
        return;
    // Keys and a pad scroll the page to the tile that they focus, and the sidebar names that tile's section, though
    // its title may not have reached the top yet.
    if (const ShopSection* section = FocusedSection()) {
        SelectSidebarSection(*section);
        return;
    }
    // Looks for the lowest title that is above the viewport's origin, which is the section being
    // read. With the origin at 500 and titles at 900, 620 and 300, the one at 620 is chosen. If
    // none has passed, the first section stays. A title exactly at the origin does not count,
    // which is why a jump adds scrollRectCenterOffsetY.
    const ShopSection* candidate = &sections[0];
    const float viewport = scrollRect->ViewportRectangle().GetTransform().Position().y;
    for (const ShopSection& section : sections) {
        const float title = section.Title->GetTransform().Position().y;
        if (title > viewport && title < candidate->Title->GetTransform().Position().y)
            candidate = &section;
    }
    SelectSidebarSection(*candidate);
}

void ShopViewController::SelectSidebarSection(const ShopSection& section) {
    section.Toggle->SetIsOn(true);
    if (sidebarArrow) {
        Transform& arrow = sidebarArrow->GetTransform();
        const Vec3 at = arrow.Position();
        // The arrow takes over only the toggle's height and keeps its own x and z.
        arrow.SetPosition({at.x, section.Toggle->GetTransform().Position().y, at.z});
    }
    // GetFirstFocusableObject and the next OnInit read this state, so it has to follow the section
    // on show.
    if (playerState)
        playerState->ShopCurrentState = section.ShopState;
}

void ShopViewController::OnRefreshShopRequested() {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    const std::shared_ptr<OneTimePurchaseData> bought = profile ? profile->OneTimePurchases() : nullptr;
    if (!bought)
        return;
    // Gathered in full before anything is destroyed, so that PlaceOf does not choose a neighbour
    // that is about to go as well.
    std::vector<Ref<SceneObject>> doomed;
    for (const std::string& id : bought->PurchasedItems)
        if (const auto tiles = _tilesDictionary.find(id); tiles != _tilesDictionary.end())
            doomed.insert(doomed.end(), tiles->second.begin(), tiles->second.end());
    // Tiles of earlier purchases have left the map, so a repeated refresh without a new purchase
    // ends here.
    if (doomed.empty())
        return;

    // The tile that has the focus, or that the focus returns to after the purchase, makes way for its neighbour.
    const auto isDoomed = [&](const Ref<SceneObject>& tile) { return std::ranges::find(doomed, tile) != doomed.end(); };
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<SceneObject> focused = events ? events->Selected() : nullptr;
    const Ref<SceneObject> focusedPlace = isDoomed(focused) ? PlaceOf(focused, doomed) : nullptr;
    // While the bought item's tile still stands, this returns it, or the place kept from an
    // earlier purchase. If that place is now leaving too, it is replaced by its own neighbour.
    if (const Ref<SceneObject> returning = GetFirstFocusableObject(); isDoomed(returning))
        m_placeOfBought = PlaceOf(returning, doomed);

    // The rows stay even when they lose their last tile, so the container's indices still tell the
    // sections apart. An id listed twice is skipped the second time, because its entry is gone.
    for (const std::string& id : bought->PurchasedItems) {
        const auto tiles = _tilesDictionary.find(id);
        if (tiles == _tilesDictionary.end())
            continue;
        // Every section's tile goes, not only the last one made.
        for (const Ref<SceneObject>& tile : tiles->second)
            if (tile)
                tile->DestroyNow();
        _tilesDictionary.erase(tiles);
    }
    // Runs after the immediate destruction and before the focus moves, so that the newly focused
    // tile is already at its final position.
    _ContentSizeFitterRefresher->RefreshContentFitters();
    if (focusedPlace && UINavigationSystem::Instance())
        UINavigationSystem::Instance()->SetFocusTo(focusedPlace);
}

Ref<SceneObject> ShopViewController::PlaceOf(const Ref<SceneObject>& tile,
                                             const std::vector<Ref<SceneObject>>& leaving) const {
    // The section is found through the tile's row, so this works only while the tile still has its
    // parent.
    const ShopSection* section = tile && tile->Parent() ? SectionAt(tile->Parent()->SiblingIndex()) : nullptr;
    if (!section)
        return nullptr;
    // The section's tiles in the order of the page: row by row, each from the left.
    std::vector<Ref<SceneObject>> tiles;
    for (SceneObject& row : m_ShopItemsContainer->Children())
        if (SectionAt(row.SiblingIndex()) == section && row.GetComponent<UI::Row>())
            for (SceneObject& each : row.Children())
                tiles.emplace_back(&each);
    const auto at = std::ranges::find(tiles, tile);
    const auto stays = [&](const Ref<SceneObject>& each) {
        return !each->IsDoomed() && std::ranges::find(leaving, each) == leaving.end();
    };
    // The search starts at the tile itself, which is passed over because it is among those
    // leaving. Of A, B, C and D with B and C leaving, B gives D; with C and D leaving, C gives B,
    // since the reverse search starts just before the tile.
    if (const auto after = std::find_if(at, tiles.end(), stays); after != tiles.end())
        return *after;
    if (const auto before = std::find_if(std::make_reverse_iterator(at), tiles.rend(), stays); before != tiles.rend())
        return *before;
    return section->Toggle ? Ref<SceneObject>(&section->Toggle->Owner()) : nullptr;
}

void ShopViewController::OnBackButtonPressed() {
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    // A garage state other than Default marks a visit that came from the garage, and the way back
    // leads there.
    const bool fromGarage = player && player->GarageCurrentState != VKZMainPlayerState::GarageState::Default;
    if (player)
        player->ShopCurrentState = VKZMainPlayerState::ShopState::Default;
    GameEvent::RaiseIfSet(fromGarage ? goToGarageEvent : goBackEvent);
}

Ref<SceneObject> ShopViewController::GetFirstFocusableObject() const {
    // Back from a popup or a purchase, the focus returns to the tile that was pressed, wherever the page has scrolled
    // to: of an item that two sections list, the one in the section on show. A bought one-time offer has left the
    // page, and the tile that came after it takes its place.
    if (playerState && playerState->CurrentlySelectedShopItem) {
        Ref<SceneObject> listed;
        for (const Ref<SceneObject>& tile : TilesOf(playerState->CurrentlySelectedShopItem->RemoteId)) {
            // Tiles already destroyed or detached cannot take the focus, and without a row their
            // section cannot be found.
            if (!tile || tile->IsDoomed() || !tile->Parent())
                continue;
            const ShopSection* section = SectionAt(tile->Parent()->SiblingIndex());
            if (section && section->ShopState == playerState->ShopCurrentState)
                return tile;
            // Kept in case no tile lies in the section on show; the first usable one from another
            // section then gets the focus.
            if (!listed)
                listed = tile;
        }
        if (listed)
            return listed;
        // Reached only when the selected item has no usable tile left on the page.
        if (m_placeOfBought && !m_placeOfBought->IsDoomed())
            return m_placeOfBought;
    }
    // Without a player state the loop does not run, and the base class decides.
    for (size_t i = 0; playerState && i < sections.size() && i < m_firstTiles.size(); ++i) {
        if (sections[i].ShopState != playerState->ShopCurrentState)
            continue;
        if (m_firstTiles[i] && !m_firstTiles[i]->IsDoomed())
            return m_firstTiles[i];
        return sections[i].Toggle ? Ref<SceneObject>(&sections[i].Toggle->Owner()) : nullptr;
    }
    return ViewController::GetFirstFocusableObject();
}

// Picks the last title at or before the index. With titles at 0, 3 and 7, index 5 belongs to the
// title at 3, and so does index 3 itself. An index before the first title gives null.
const ShopViewController::ShopSection* ShopViewController::SectionAt(int siblingIndex) const {
    const ShopSection* found = nullptr;
    for (const ShopSection& section : sections)
        if (section.Title && section.Title->Owner().SiblingIndex() <= siblingIndex &&
            (!found || section.Title->Owner().SiblingIndex() > found->Title->Owner().SiblingIndex()))
            found = &section;
    return found;
}

// Returns a copy, which stays valid when a refresh erases the entry. An unknown id gives an empty
// list.
std::vector<Ref<SceneObject>> ShopViewController::TilesOf(const std::string& remoteId) const {
    const auto tiles = _tilesDictionary.find(remoteId);
    return tiles == _tilesDictionary.end() ? std::vector<Ref<SceneObject>>() : tiles->second;
}

} // namespace Orvo::VKZ

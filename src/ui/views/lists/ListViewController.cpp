/*
 * Builds one row for each record of a data source and remembers which row stands for which record
 * in m_ListItemsBindings. The scrolling code takes the order of these bindings for the order on
 * the screen. Rows come in through AllocateItem and leave through InternalRemoveChild, whose
 * OnRemoveChild hook erases the binding. Selection and lookup turn an id into a record first and
 * then compare records. Centring and focus scrolling run as steps that finish later than the call
 * that starts them.
 */
#include "ui/views/lists/ListViewController.h"

#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "ui/views/HUD.h"

namespace Orvo::Velmora {
namespace {

constexpr int Across = 0, Down = 1;

float LengthOf(UI::Rectangle& rectangle, int axis) {
    return axis == Across ? rectangle.Width() : rectangle.Height();
}

float ScrollableLength(UI::Rectangle& content, const UI::ScrollView& scroll, int axis) {
    // Content of 800 in a viewport of 500 can scroll by 300; content of 300 fits, and the result
    // is 0 rather than -200.
    return std::max(0.0f, LengthOf(content, axis) - LengthOf(scroll.ViewportRectangle(), axis));
}

} // namespace

REFLECT(BaseListItemViewController, ViewController) {
    FIELD(ItemSlectable);
    FIELD(IsSelected);
    FIELD(IsInteractable);
}

REFLECT(ListViewController, ViewContainerController) {
    FIELD(ItemPrefab);
    FIELD(ItemsRoot);
    FIELD(DataSource);
    FIELD(IndexFocus);
    FIELD(ScrollRect);
    FIELD(ScrollRectAutoScrollTime);
    FIELD(TopOrBottomThreshold);
    FIELD(VerticalLayoutGroupReference);
    FIELD(HorizontalLayoutGroupReference);
}

void ListViewController::OnInit() {
    if (DataSource) {
        const auto source = DataSource.As<IDataSource>();
        if (!source)
            Log::Error("{}: its DataSource has no items to list", Describe());
        // Also called with null after the error; AllocateItems then builds no rows.
        SetDataSource(source);
    }
    AllocateItems();
}

void ListViewController::SetDataSource(Asset<IDataSource> inSource) {
    // The rest of the class reads this member, while DataSource follows only when the source is an
    // asset. Rows that exist already are not rebuilt.
    m_DataModelProvider = inSource;
    if (const auto asset = inSource.As<DataAsset>())
        DataSource = asset;
}

void ListViewController::AllocateItems() {
    if (!m_DataModelProvider)
        return;
    for (int index = 0; const Asset<IModel>& record : m_DataModelProvider->GetAllItems())
        AllocateItem(record, index++);
}

void ListViewController::AllocateItem(const Asset<IModel>& record, int index) {
    // The prefab must carry a BaseListItemViewController, since the result is used without a
    // check.
    BaseListItemViewController& item = *ItemPrefab->Instantiate(ItemsRoot)->GetComponent<BaseListItemViewController>();
    // Rows that take no focus (the quests of the day) leave the view's own first control to have it.
    if (index == IndexFocus && item.ItemSlectable)
        FirstFocusableObject = item.ItemSlectable;
    // The index keeps the rows' ids apart, as the HUD would show the view it already holds under a
    // repeated id. A list named Quests gives Quests-Item#0, Quests-Item#1 and so on.
    item.Id = ObjectId(ObjectName() + "-Item#" + std::to_string(index));
    item.Setup(record, index);
    item.SetClickDelegate({this, &ListViewController::InternalOnItemClicked});
    // The row has its record, its click handler and its binding before ShowChild hands it to the
    // HUD.
    m_ListItemsBindings[item] = record;
    ShowChild(item, false);
}

void ListViewController::DestroyAllChildren() {
    // Goes through a copy, because InternalRemoveChild leads to OnRemoveChild, which erases from
    // the bindings themselves.
    for (const Bindings bindings = m_ListItemsBindings; const auto& [item, record] : bindings) {
        if (!item)
            continue;
        InternalRemoveChild(*item);
        // A row that no HUD takes charge of is destroyed directly.
        if (!Hud || !Hud->DestroyView(item))
            item->Owner().Destroy();
        // It lasts until the end of the frame, and must not push its successors aside meanwhile.
        item->Owner().SetActive(false);
    }
    m_ListItemsBindings.clear();
}

void ListViewController::OnRemoveChild(ViewController& child) {
    // Children that are not rows fail the cast and are left as they are.
    if (const auto item = Ref<ViewController>(child).As<BaseListItemViewController>()) {
        item->SetClickDelegate({});
        item->Uninit();
        m_ListItemsBindings.erase(item);
    }
}

void ListViewController::InternalOnItemClicked(BaseListItemViewController& iListClickedItem) {
    // Every row is set, so the row selected before is cleared in the same pass. Observers are told
    // afterwards and find the new selection in place.
    for (const auto& [item, record] : m_ListItemsBindings)
        item->SetSelected(item == &iListClickedItem);
    GenericListItemClickedEvent.Raise(iListClickedItem);
}

Asset<IModel> ListViewController::RecordOf(ObjectId id) const {
    return m_DataModelProvider ? m_DataModelProvider->GetById(id) : nullptr;
}

void ListViewController::SetSelectedId(ObjectId selectedId) {
    const Asset<IModel> selected = RecordOf(selectedId);
    // An unknown id gives a null record and so clears the selection on every row; the test for
    // null also keeps it from matching a row without a record.
    for (const auto& [item, record] : m_ListItemsBindings)
        item->SetSelected(selected && record == selected);
}

Ref<BaseListItemViewController> ListViewController::GetItem(ObjectId modelId) const {
    const Asset<IModel> wanted = RecordOf(modelId);
    for (const auto& [item, record] : m_ListItemsBindings)
        if (wanted && record == wanted)
            return item;
    return nullptr;
}

void ListViewController::CenterSelectedItem() {
    if (ScrollRect->Horizontal && ScrollRect->Vertical) {
        Log::Error("ListViewController has not implemented horizontal+vertical centering.");
    } else if (ScrollRect->Horizontal) {
        // The layout group of the scrolling axis must be set, as its padding and spacing go into
        // the distance.
        const UI::Row& row = *HorizontalLayoutGroupReference;
        StartStep(DelayedHorizontalCenter(FindSelected(Across, row.Padding.Left, row.Padding.Right, row.Spacing)));
    } else if (ScrollRect->Vertical) {
        const UI::Column& column = *VerticalLayoutGroupReference;
        StartStep(DelayedVerticalCenter(FindSelected(Down, column.Padding.Top, column.Padding.Bottom, column.Spacing)));
    }
}

ListViewController::SelectedPlace ListViewController::FindSelected(int axis, float paddingBefore, float paddingAfter,
                                                                   float spacing) const {
    SelectedPlace place;
    for (const auto& [item, record] : m_ListItemsBindings) {
        const bool isFirst = place.Index == 0, isLast = place.Index == ItemCount() - 1;
        place.Distance += (isFirst ? paddingBefore : 0.0f) + (isLast ? paddingAfter : 0.0f);
        if (!isFirst && !isLast)
            place.Distance += spacing;
        const float length = LengthOf(UI::Rectangle::Of(item->Owner()), axis);
        if (item->IsSelected) {
            // Moves from the row's start to the offset that centres it. Take five rows of 100, a
            // padding of 10, a spacing of 5 and a viewport of 200, with the third row selected: it
            // starts at 10 + 100 + 5 + 100 + 5 = 220, and 220 - 50 gives 170. The middle of the
            // viewport is then at 270, as is that of the row.
            place.Distance += 0.5f * (length - LengthOf(ScrollRect->ViewportRectangle(), axis));
            break;
        }
        place.Distance += length;
        ++place.Index;
    }
    return place;
}

float ListViewController::SnapToEnds(SelectedPlace place, float scrollable) const {
    // With ten rows and a threshold of 2, rows 0 and 1 go to the start, rows 8 and 9 to the end,
    // and the others use their own distance. In a short list where both ends apply, the start
    // wins.
    if (place.Index < TopOrBottomThreshold)
        return 0.0f;
    return place.Index >= ItemCount() - TopOrBottomThreshold ? scrollable : place.Distance;
}

Step<> ListViewController::DelayedVerticalCenter(SelectedPlace place) {
    co_await EndOfFrame();
    UI::Rectangle& content = UI::Rectangle::Of(*ItemsRoot);
    // Measured after the wait, so that it includes changes of size made during the frame.
    const float scrollable = ScrollableLength(content, *ScrollRect, Down);
    content.SetAnchoredPosition(
        {content.AnchoredPosition().x, std::clamp(SnapToEnds(place, scrollable), 0.0f, scrollable)});
}

Step<> ListViewController::DelayedHorizontalCenter(SelectedPlace place) {
    co_await EndOfFrame();
    UI::Rectangle& content = UI::Rectangle::Of(*ItemsRoot);
    const float scrollable = ScrollableLength(content, *ScrollRect, Across);
    // Negative because the content moves left to bring later rows into view: a distance of 170
    // becomes an x of -170.
    content.SetAnchoredPosition({-SnapToEnds(place, scrollable), content.AnchoredPosition().y});
}

void ListViewController::ChangedFocus(Ref<SceneObject> go) {
    const auto focused = std::ranges::find_if(m_ListItemsBindings, [&](const auto& binding) {
        return binding.first->ItemSlectable && go == &binding.first->ItemSlectable->Owner();
    });
    if (!ScrollRect || focused == m_ListItemsBindings.end())
        return;
    const auto index = static_cast<float>(focused - m_ListItemsBindings.begin());
    // The third of five rows gives 2 / 4 = 0.5. A single row gives 0, which avoids a division by
    // zero.
    const float share = ItemCount() > 1 ? index / static_cast<float>(ItemCount() - 1) : 0.0f;
    Vec2 target;
    // The vertical position counts from the bottom, so the first row is at 1 and the last at 0. A
    // view that scrolls both ways follows this branch.
    if (ScrollRect->Vertical)
        target.y = 1.0f - share;
    else if (ScrollRect->Horizontal)
        target.x = share;
    StartStep(MoveScrollRectToPosition(target, ScrollRectAutoScrollTime));
}

Step<> ListViewController::MoveScrollRectToPosition(Vec2 target, float duration) {
    const Vec2 start = ScrollRect->NormalizedPosition();
    for (float elapsed = 0.0f; elapsed < duration;) {
        ScrollRect->SetNormalizedPosition(Math::Lerp(start, target, elapsed / duration));
        elapsed += Time::Delta();
        co_await NextFrame();
    }
    // The loop stops short of the target: with a duration of 0.2 and frames of 0.06, its last
    // share is 0.9. A duration of zero skips the loop and jumps straight here.
    ScrollRect->SetNormalizedPosition(target);
}

} // namespace Orvo::Velmora

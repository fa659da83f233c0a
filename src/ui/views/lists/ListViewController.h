// A container that makes one item view for each record of a data source, and keeps the selection among them.
// Items are registered as "<this object's name>-Item#<index>", so that name must be unique within the HUD.
#pragma once

#include "db/DBItem.h"
#include "platform/math/OrderedMap.h"
#include "ui/views/ViewContainerController.h"

namespace Platform::UI {
class Column;
class LayoutGroup;
class Row;
class ScrollView;
} // namespace Platform::UI

namespace Orvo::Velmora {

class BaseListItemViewController;

using OnGenericListItemClicked = Handler<void(BaseListItemViewController&)>;

/// Its OnUnInit runs twice: when the list drops it, and when the HUD destroys it.
class BaseListItemViewController : public ViewController {
public:
    /// Runs before OnInit.
    virtual void Setup(Asset<IModel> model, int index) = 0;
    /// Whom to call, with this item, on a click. An empty one clears it.
    virtual void SetClickDelegate(OnGenericListItemClicked callback) = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual Asset<IModel> GetData() const = 0;

    Ref<UI::Selectable> ItemSlectable;
    bool IsSelected = false;
    bool IsInteractable = false;
};

class ListViewController : public ViewContainerController {
public:
    using Bindings = OrderedMap<Ref<BaseListItemViewController>, Asset<IModel>>;

    void SetDataSource(Asset<IDataSource> inSource);
    /// Adds to the items that are there.
    void AllocateItems();
    /// Frees the items' ids for the next AllocateItems.
    void DestroyAllChildren();

    /// In the source's order.
    const Bindings& ListItemsBindings() const { return m_ListItemsBindings; }
    Bindings& ListItemsBindings() { return m_ListItemsBindings; }
    Ref<BaseListItemViewController> GetItem(ObjectId modelId) const;
    virtual void SetSelectedId(ObjectId selectedId);

    /// Takes effect at the end of the frame. With nothing selected it goes to the end of the list.
    void CenterSelectedItem();
    /// Glides to the item whose control is on that object.
    void ChangedFocus(Ref<SceneObject> go);

    Asset<Template> ItemPrefab;
    Ref<SceneObject> ItemsRoot;
    Asset<DataAsset> DataSource; ///< An IDataSource.
    int IndexFocus = 0;          ///< Of the item that takes the focus first.
    Ref<UI::ScrollView> ScrollRect;
    float ScrollRectAutoScrollTime = 0.2f; ///< Seconds of game time.
    int TopOrBottomThreshold = 0;          ///< So many items at each end are not centred, but snap to that end.
    Ref<UI::Column> VerticalLayoutGroupReference;
    Ref<UI::Row> HorizontalLayoutGroupReference;

    Signal<BaseListItemViewController&> GenericListItemClickedEvent;

protected:
    void OnInit() override;
    void OnRemoveChild(ViewController& child) override;
    virtual void InternalOnItemClicked(BaseListItemViewController& iListClickedItem);

    Asset<IDataSource> m_DataModelProvider;
    Bindings m_ListItemsBindings;

private:
    struct SelectedPlace {
        int Index = 0;         ///< The number of items when none is selected.
        float Distance = 0.0f; ///< To scroll from the start of the list.
    };

    int ItemCount() const { return static_cast<int>(m_ListItemsBindings.size()); }
    void AllocateItem(const Asset<IModel>& record, int index);
    Asset<IModel> RecordOf(ObjectId id) const;
    SelectedPlace FindSelected(int axis, float paddingBefore, float paddingAfter, float spacing) const;
    float SnapToEnds(SelectedPlace place, float scrollable) const;
    Step<> DelayedVerticalCenter(SelectedPlace place);
    Step<> DelayedHorizontalCenter(SelectedPlace place);
    Step<> MoveScrollRectToPosition(Vec2 target, float duration);
};

} // namespace Orvo::Velmora
